#!/usr/bin/env python3
"""Kill soak of the save path: the real game, saving in a loop on one data
folder, is SIGKILLed at random moments and started again, many times.

Checks at every restart: the game loads; the record is not older than the
last save that had completed before the kill; no temporary file of an earlier
process is left once the new one has started; no copy is ever found damaged.
Before the soak: a second copy of the game on the same folder is refused, the
save inspector's show works while the game runs and its write is refused.

    scripts/save_soak.py --game build/release/apps/hushrun \
        --save-tool build/release/tools/savetool/save_tool --kills 10000
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMP_NAME = re.compile(r"\.tmp(\d+)_\d+$")


def fail(message):
    print("save_soak: FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def overlay_with_save_loop(where):
    with open(os.path.join(ROOT, "assets", "DevConfig.json")) as f:
        config = json.load(f)
    config["isSaveLoop"] = True
    with open(os.path.join(where, "DevConfig.json"), "w") as f:
        json.dump(config, f)


class Game:
    def __init__(self, args, data, overlay, err_path):
        self.err = open(err_path, "w")
        self.proc = subprocess.Popen(
            [args.game, "--frames", "1", "--data-dir", data, "--assets", overlay],
            stdout=subprocess.PIPE, stderr=self.err, bufsize=0,
            env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
        os.set_blocking(self.proc.stdout.fileno(), False)
        self.buffer = b""
        self.loaded = None
        self.pid = None
        self.saved = []
        self.swept = False

    def poll_lines(self):
        try:
            chunk = self.proc.stdout.read()
        except BlockingIOError:
            chunk = None
        if chunk:
            self.buffer += chunk
        *lines, self.buffer = self.buffer.split(b"\n")
        for line in lines:
            words = line.decode(errors="replace").split()
            if words[:1] == ["removed"]:
                self.swept = True
            if len(words) >= 2 and words[0] == "loaded":
                self.loaded = int(words[1])
                self.pid = int(words[3]) if len(words) >= 4 else None
            elif len(words) == 2 and words[0] == "saved":
                self.saved.append(int(words[1]))

    def wait_loaded(self, timeout):
        end = time.monotonic() + timeout
        while self.loaded is None:
            self.poll_lines()
            if self.proc.poll() is not None and self.loaded is None:
                self.poll_lines()
                return self.loaded is not None
            if time.monotonic() > end:
                return False
            time.sleep(0.0005)
        return True

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        os.set_blocking(self.proc.stdout.fileno(), True)
        self.buffer += self.proc.stdout.read()
        self.buffer += b"\n"
        self.poll_lines()
        self.proc.stdout.close()
        self.err.close()


def check_single_writer(args, data, overlay, work):
    first = Game(args, data, overlay, os.path.join(work, "first.err"))
    if not first.wait_loaded(30):
        fail("the first game did not start")
    second = subprocess.run([args.game, "--frames", "1", "--data-dir", data, "--assets", overlay],
                            capture_output=True, text=True, timeout=30,
                            env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
    if second.returncode == 0 or "already running" not in second.stderr or "loaded" in second.stdout:
        fail("a second game on the same folder was not refused: rc %d, %r" % (second.returncode, second.stderr))
    show = subprocess.run([args.save_tool, data, "show"], capture_output=True, text=True, timeout=30)
    if show.returncode != 0 or "<Data7>" not in show.stdout:
        fail("save_tool show while the game runs: rc %d, %r" % (show.returncode, show.stderr))
    xml = os.path.join(work, "record.xml")
    with open(xml, "w") as f:
        f.write(show.stdout)
    write = subprocess.run([args.save_tool, data, "write", xml], capture_output=True, text=True, timeout=30)
    if write.returncode == 0 or "close it" not in write.stderr:
        fail("save_tool write while the game runs was not refused: %r" % write.stderr)
    first.kill()
    print("single writer: a second game exits with %r" % second.stderr.strip().splitlines()[-1])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--save-tool", required=True)
    ap.add_argument("--kills", type=int, default=10000)
    ap.add_argument("--seed", type=int, default=20261226)
    ap.add_argument("--max-delay-ms", type=float, default=60.0)
    args = ap.parse_args()
    rng = random.Random(args.seed)

    work = tempfile.mkdtemp(prefix="save_soak_")
    data = os.path.join(work, "data")
    overlay = os.path.join(work, "assets")
    os.makedirs(data)
    os.makedirs(overlay)
    overlay_with_save_loop(overlay)
    check_single_writer(args, data, overlay, work)

    last_completed = -1
    stats = dict(kills=0, restarts=0, during_start=0, backup_used=0, temp_left_swept=0, saves=0)
    started = time.monotonic()
    for i in range(args.kills + 1):
        game = Game(args, data, overlay, os.path.join(work, "game.err"))
        early = i < args.kills and rng.random() < 0.1
        if early:
            # Now and then the kill lands during start-up itself.
            time.sleep(rng.uniform(0, 0.05))
            game.poll_lines()
        elif not game.wait_loaded(30):
            game.kill()
            fail("restart %d did not load: %s" % (i, open(os.path.join(work, "game.err")).read()))
        if game.loaded is not None:
            stats["restarts"] += 1
            if game.loaded < last_completed:
                fail("restart %d loaded %d coins, but a save of %d had completed" % (i, game.loaded, last_completed))
            for name in os.listdir(data):
                m = TEMP_NAME.search(name)
                if m and int(m.group(1)) != game.pid:
                    fail("restart %d: %s of an earlier process is still there" % (i, name))
                if ".damaged-" in name:
                    fail("restart %d: a copy was found damaged: %s" % (i, name))
        else:
            stats["during_start"] += 1
        if i == args.kills:
            game.kill()
            break
        if not early:
            time.sleep(rng.uniform(0, args.max_delay_ms / 1000.0))
        game.kill()
        stats["kills"] += 1
        if game.saved:
            stats["saves"] += len(game.saved)
            last_completed = max(last_completed, max(game.saved))
        err = open(os.path.join(work, "game.err")).read()
        stats["backup_used"] += err.count("loaded from the backup")
        stats["temp_left_swept"] += 1 if game.swept else 0
        if (i + 1) % 1000 == 0:
            print("%d kills, %.0f s" % (i + 1, time.monotonic() - started), flush=True)

    print("kills %(kills)d, restarts that loaded %(restarts)d, kills during start-up %(during_start)d, "
          "saves completed %(saves)d, restarts from the backup %(backup_used)d, "
          "restarts that swept a left temporary file %(temp_left_swept)d" % stats)
    print("last completed save %d coins; nothing lost, no damaged copy, no temporary file left" % last_completed)
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
