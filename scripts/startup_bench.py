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

--memory instead follows peak resident memory, headless and in an Xvfb window
at the default size and at --window-size 1080x2400: Home drawn and a level-50
run, each beside the bare program at the same size presenting as many frames.
At each run's peak it reads /proc/PID/smaps and splits the resident memory by
what holds it (our heap, other anonymous memory, Mesa's and LLVM's libraries,
other code, shared images), so the game's surplus over the bare window shows
where it goes. --census adds one more run of each game case with
bench/startup/alloc_census.c preloaded: the live large heap blocks at their
peak, by the library that made them and the game's function that asked.

--window-size WxH opens every window (the bare program's too) and draws the
offscreen picture at that size.

  scripts/startup_bench.py [--rounds 15] [--build build/bench] [--before OTHER/hushrun] [--window-size 1080x2400]
  scripts/startup_bench.py --memory [--census] [--rounds 3] [--before OTHER/hushrun]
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
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", os.path.join(ROOT, "bench/startup/alloc_census.c"), "-o",
                    os.path.join(build_dir, "alloc_census.so"), "-ldl", "-lpthread"], check=True)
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


def smaps_split(pid):
    """Resident KiB of /proc/PID/smaps by what holds it."""
    parts = {}
    name = None
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                first = line.split(None, 1)[0]
                if "-" in first and not first.endswith(":"):
                    fields = line.split()
                    path = fields[5] if len(fields) > 5 else ""
                    base = os.path.basename(path)
                    if path == "[heap]":
                        name = "heap (brk)"
                    elif path == "":
                        name = "anonymous"
                    elif path.startswith("[stack"):
                        name = "stacks"
                    elif "LLVM" in base:
                        name = "libLLVM"
                    elif "dri" in path or "gallium" in base or "swrast" in base or "libGL" in base:
                        name = "Mesa"
                    elif path.startswith("/SYSV") or "memfd" in path or path.startswith("/dev/shm"):
                        name = "shared images"
                    elif path.startswith("["):
                        name = "other"
                    else:
                        name = "other files"
                elif first == "Rss:" and name:
                    parts[name] = parts.get(name, 0) + int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError, PermissionError):
        return None
    return parts


def proc_status(pid, key):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return None


class MemoryCase:
    """Peak resident memory of a command, with its parts at the peak."""

    def __init__(self, name, cmd, env):
        self.name, self.cmd, self.env = name, cmd, env
        self.peaks, self.parts, self.threads = [], {}, 0

    def once(self):
        proc = subprocess.Popen(self.cmd, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        best, best_parts, threads = 0, {}, 0
        while True:
            pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
            if pid:
                break
            rss = proc_status(proc.pid, "VmRSS") or 0
            threads = max(threads, proc_status(proc.pid, "Threads") or 0)
            if rss > best + 512:  # a new peak: what holds it
                parts = smaps_split(proc.pid)
                if parts:
                    best, best_parts = rss, parts
            time.sleep(0.005)
        err = proc.stderr.read().decode(errors="replace")
        proc.stderr.close()
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{' '.join(self.cmd)} failed:\n{err}")
        self.peaks.append(usage.ru_maxrss)
        if sum(best_parts.values()) >= sum(self.parts.values()):
            self.parts = best_parts
        self.threads = max(self.threads, threads)


def census(case, preload, top=8):
    env = dict(case.env, LD_PRELOAD=preload)
    err = subprocess.run(case.cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr
    lines = [l[len("census:"):] for l in err.splitlines() if l.startswith("census:")]
    head, rows = lines[:1], sorted(lines[1:], key=lambda l: -float(l.split()[0]))[:top]
    print(f"  {case.name}:{head[0] if head else ' (no census)'}")
    for r in rows:
        print(f"    {r.strip()}")


def memory_report(title, cases, rounds, preload=None):
    for _ in range(rounds):
        for c in cases:
            c.once()
    kinds = sorted({k for c in cases for k in c.parts}, key=lambda k: -max(c.parts.get(k, 0) for c in cases))
    print(f"== peak resident memory, {title} ({rounds} rounds, interleaved; MiB, parts at the sampled peak)")
    print(f"  {'':40} {'peak':>6} {'x bare':>6} {'threads':>7} " + " ".join(f"{k[:13]:>13}" for k in kinds))
    base = statistics.median(cases[0].peaks)
    for c in cases:
        peak = statistics.median(c.peaks)
        cols = " ".join(f"{c.parts.get(k, 0) / 1024:13.1f}" for k in kinds)
        print(f"  {c.name:40} {peak / 1024:6.1f} {peak / base:6.2f} {c.threads:7d} {cols}")
    if preload:
        for c in cases:
            census(c, preload)


def memory_cases(game, bare, work, env, window, size=None, label="game"):
    data = os.path.join(work, label + (size or ""))
    subprocess.run([game, "--frames", "1", "--screenshot", os.path.join(work, "warm.png"), "--data-dir", data],
                   env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    sized = ["--window-size", size] if size else []
    frames = 120
    if window:
        home = [game, "--window-frames", str(frames), "--data-dir", data] + sized
        level = [game, "--level", "50", "--window-frames", "400", "--data-dir", data] + sized
    else:
        home = [game, "--frames", str(frames), "--screenshot", os.path.join(work, "home.png"), "--data-dir", data]
        level = [game, "--level", "50", "--frames", "400", "--screenshot", os.path.join(work, "l50.png"),
                 "--data-dir", data]
    return [MemoryCase(f"{label} Home, {frames} frames", home, env),
            MemoryCase(f"{label} level 50, 400 frames", level, env)]


def memory_main(args, game, bare, work):
    preload = os.path.join(args.build, "alloc_census.so") if args.census else None
    if not args.window_only:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        cases = [MemoryCase("bare SDL (dummy video)", [bare], env)]
        cases += memory_cases(game, bare, work, env, window=False)
        if args.before:
            cases += memory_cases(args.before, bare, work, env, window=False, label="before")
        memory_report("headless", cases, args.rounds, preload)
        if shutil.which("xvfb-run"):
            cmd = ["xvfb-run", "-a", "-s", "-screen 0 1080x2400x24", sys.executable, os.path.abspath(__file__),
                   "--window-only", "--memory", "--rounds", str(args.rounds), "--build", args.build]
            if args.before:
                cmd += ["--before", args.before]
            if args.census:
                cmd += ["--census"]
            sys.stdout.flush()
            subprocess.run(cmd, check=True)
        return
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    for size in (None, "1080x2400"):
        shape = size or "750x1334"
        cases = [MemoryCase(f"bare SDL window {shape}, 120 frames", [bare, shape, "120"], env)]
        cases += memory_cases(game, bare, work, env, window=True, size=size)
        if args.before:
            cases += memory_cases(args.before, bare, work, env, window=True, size=size, label="before")
        memory_report(f"window {shape} (Xvfb)", cases, args.rounds, preload)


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
    ap.add_argument("--memory", action="store_true", help="peak resident memory and where it goes")
    ap.add_argument("--census", action="store_true", help="with --memory: who holds the large heap blocks")
    ap.add_argument("--window-size", help="WxH of the windows and the offscreen picture (default the game's own)")
    ap.add_argument("--window-only", action="store_true", help=argparse.SUPPRESS)  # the run under Xvfb
    args = ap.parse_args()
    game, bare = build(args.build) if not args.window_only else (os.path.join(args.build, "apps/hushrun"),
                                                                 os.path.join(args.build, "bare_sdl"))
    size = args.window_size
    bare_cmd = [bare] + ([size] if size else [])
    work = tempfile.mkdtemp(prefix="startup_bench_")
    try:
        if args.memory:
            memory_main(args, game, bare, work)
            return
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
