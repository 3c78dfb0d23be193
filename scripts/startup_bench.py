#!/usr/bin/env python3
"""Start-up against a bare SDL program, side by side.

Builds the game (release) and bench/startup/bare_sdl.c, then runs them in
turns, round after round, so that the machine's noise falls on both alike:

  headless  bare SDL (dummy video) | the game to Home, warm and cold raster cache
            | the game drawing Home offscreen (a screenshot)
  window    (under Xvfb, when xvfb-run is there) bare SDL | the game's first
            Home frame in a window, warm and cold

Prints the median wall time of each, its ratio to the bare program and the
peak resident memory. --before BIN adds another build of the game (the same
headless runs) to compare with. A cold run starts with the raster cache removed.

--window-size WxH opens every window (the bare program's too) and draws the
offscreen picture at that size.

  scripts/startup_bench.py [--rounds 15] [--build build/bench] [--before OTHER/hushrun] [--window-size 1080x2400]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def build(build_dir):
    if not os.path.exists(os.path.join(build_dir, "build.ninja")):
        subprocess.run(["cmake", "--preset", "bench", "-B", build_dir], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--target", "hushrun"], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    bare = os.path.join(build_dir, "bare_sdl")
    flags = subprocess.run(["sdl2-config", "--cflags", "--libs"], check=True, capture_output=True,
                           text=True).stdout.split()
    subprocess.run(["cc", "-O2", os.path.join(ROOT, "bench/startup/bare_sdl.c"), "-o", bare] + flags, check=True)
    return os.path.join(build_dir, "apps/hushrun"), bare


def run(cmd, env):
    """Wall seconds and peak resident KiB of one run."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(cmd)} failed:\n{err}")
    return wall, usage.ru_maxrss


class Case:
    def __init__(self, name, cmd, env, cache=None, cold=False):
        self.name, self.cmd, self.env, self.cache, self.cold = name, cmd, env, cache, cold
        self.walls, self.rss = [], []

    def once(self):
        if self.cold and self.cache:
            shutil.rmtree(self.cache, ignore_errors=True)
        wall, rss = run(self.cmd, self.env)
        self.walls.append(wall)
        self.rss.append(rss)


def game_cases(label, game, work, env, window, size=None):
    data = os.path.join(work, label)
    sized = ["--window-size", size] if size else []
    cache = data + "-cache"  # beside the data folder
    # A warm-up run fills the raster cache for the warm case.
    subprocess.run([game, "--frames", "1", "--screenshot", os.path.join(work, "warm.png"), "--data-dir", data] + sized,
                   env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if window:
        cmd = [game, "--window-frames", "1", "--data-dir", data] + sized
        return [Case(f"{label} first Home frame, warm", cmd, env, cache),
                Case(f"{label} first Home frame, cold", cmd, env, cache, cold=True)]
    to_home = [game, "--frames", "1", "--data-dir", data]
    drawn = [game, "--frames", "1", "--screenshot", os.path.join(work, label + ".png"), "--data-dir", data] + sized
    return [Case(f"{label} to Home, warm", to_home, env, cache),
            Case(f"{label} to Home, cold", to_home, env, cache, cold=True),
            Case(f"{label} Home drawn offscreen, warm", drawn, env, cache)]


def report(title, cases, rounds):
    for _ in range(rounds):
        for c in cases:
            c.once()
    base = statistics.median(cases[0].walls)
    print(f"== {title} ({rounds} rounds, interleaved)")
    print(f"  {'':44} {'median ms':>10} {'x bare':>7} {'peak MiB':>9}")
    for c in cases:
        m = statistics.median(c.walls)
        print(f"  {c.name:44} {m * 1000:10.1f} {m / base:7.2f} {max(c.rss) / 1024:9.1f}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--rounds", type=int, default=15)
    ap.add_argument("--build", default=os.path.join(ROOT, "build/bench"))
    ap.add_argument("--before", help="another build's hushrun, run the same way")
    ap.add_argument("--window-size", help="WxH of the windows and the offscreen picture (default the game's own)")
    ap.add_argument("--window-only", action="store_true", help=argparse.SUPPRESS)  # the run under Xvfb
    args = ap.parse_args()
    game, bare = build(args.build) if not args.window_only else (os.path.join(args.build, "apps/hushrun"),
                                                                 os.path.join(args.build, "bare_sdl"))
    size = args.window_size
    bare_cmd = [bare] + (size.split("x") if size else [])
    work = tempfile.mkdtemp(prefix="startup_bench_")
    try:
        if not args.window_only:
            env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
            cases = [Case("bare SDL (dummy video)", bare_cmd, env)]
            cases += game_cases("game", game, work, env, window=False, size=size)
            if args.before:
                cases += game_cases("before", args.before, work, env, window=False, size=size)
            report("headless", cases, args.rounds)
            if shutil.which("xvfb-run"):
                w, h = (int(v) for v in size.split("x")) if size else (1080, 1920)
                screen = f"-screen 0 {max(w, 1080)}x{max(h, 1920)}x24"  # room for the whole window
                cmd = ["xvfb-run", "-a", "-s", screen, sys.executable, os.path.abspath(__file__), "--window-only",
                       "--rounds", str(args.rounds), "--build", args.build] + (["--window-size", size] if size else [])
                sys.stdout.flush()
                subprocess.run(cmd, check=True)
            return
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        cases = [Case("bare SDL (window)", bare_cmd, env)]
        cases += game_cases("game", game, work, env, window=True, size=size)
        report("window (Xvfb)", cases, args.rounds)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
