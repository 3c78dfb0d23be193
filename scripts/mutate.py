#!/usr/bin/env python3
"""Mutation check: plants each small fault of tools/mutate/mutations.txt in
turn, builds the tests it names, runs them and reports whether some test
failed (killed) or all passed (survived). The source is always restored.

    scripts/mutate.py                 # every mutation
    scripts/mutate.py coin light      # those whose id contains a word
    scripts/mutate.py --list          # ids only

Builds in build/mutate (Debug, no sanitizers, one file at a time, for speed); the first run
builds the whole tree once. Exit status: 0 when every mutation was killed.
"""
import os
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIST = os.path.join(ROOT, "tools", "mutate", "mutations.txt")
BUILD = os.environ.get("MUTATE_BUILD_DIR", os.path.join(ROOT, "build", "mutate"))
JOBS = os.environ.get("JOBS", str(os.cpu_count() or 2))
TEST_TIMEOUT = int(os.environ.get("MUTATE_TEST_TIMEOUT", "300"))


def parse(path):
    """Blocks of `[id]` then `key: value` lines; a value goes on over the
    following lines until the next key, so `from`/`to` may span lines."""
    mutations, cur, key = [], None, None
    keys = ("file", "from", "to", "target", "tests")
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if cur is None and (not line.strip() or line.startswith("#")):
                continue
            m = re.match(r"^\[([\w.-]+)\]\s*$", line)
            if m:
                cur = {"id": m.group(1)}
                mutations.append(cur)
                key = None
                continue
            m = re.match(r"^(%s):\s?(.*)$" % "|".join(keys), line)
            if m and cur is not None:
                key = m.group(1)
                cur[key] = m.group(2)
                continue
            if cur is not None and key in ("from", "to") and line.strip():
                cur[key] += "\n" + line
    for mu in mutations:
        missing = [k for k in keys if k not in mu]
        if missing:
            sys.exit("mutation %s lacks %s" % (mu["id"], ", ".join(missing)))
    return mutations


def run(cmd, timeout=None):
    p = subprocess.run(cmd, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=timeout)
    return p.returncode, p.stdout


def configure():
    env_cmd = ["cmake", "-S", ROOT, "-B", BUILD, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
               "-DGAME_SANITIZE=OFF", "-DGAME_BUILD_BENCH=OFF", "-DGAME_UNITY_BUILD=OFF"]
    rc, out = run(env_cmd)
    if rc != 0:
        sys.exit("configure failed:\n" + out[-3000:])
    print("building the unmutated tree once ...", flush=True)
    rc, out = run(["cmake", "--build", BUILD, "-j", JOBS])
    if rc != 0:
        sys.exit("the unmutated tree does not build:\n" + out[-3000:])


def tests_pass(mu):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    cmd = ["ctest", "--test-dir", BUILD, "-j", JOBS, "-R", mu["tests"], "--timeout", str(TEST_TIMEOUT)]
    p = subprocess.run(cmd, cwd=ROOT, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    ran = re.search(r"tests passed, (\d+) tests failed out of (\d+)", p.stdout)
    if not ran or ran.group(2) == "0":
        return None, "no test matched '%s'" % mu["tests"]
    return p.returncode == 0, "%s of %s failed" % (ran.group(1), ran.group(2))


def try_one(mu):
    path = os.path.join(ROOT, mu["file"])
    with open(path, encoding="utf-8") as f:
        original = f.read()
    n = original.count(mu["from"])
    if n != 1:
        return "stale", "the text to change is found %d times" % n
    try:
        with open(path, "w", encoding="utf-8") as f:
            f.write(original.replace(mu["from"], mu["to"], 1))
        rc, out = run(["cmake", "--build", BUILD, "-j", JOBS, "--target"] + mu["target"].split())
        if rc != 0:
            return "killed", "does not compile"
        passed, detail = tests_pass(mu)
        if passed is None:
            return "stale", detail
        return ("survived" if passed else "killed"), detail
    finally:
        with open(path, "w", encoding="utf-8") as f:
            f.write(original)


def main(argv):
    mutations = parse(LIST)
    if "--list" in argv:
        for mu in mutations:
            print(mu["id"])
        return 0
    words = [a for a in argv if not a.startswith("-")]
    chosen = [mu for mu in mutations if not words or any(w in mu["id"] for w in words)]
    configure()
    rows = []
    for mu in chosen:
        t0 = time.time()
        verdict, detail = try_one(mu)
        rows.append((mu["id"], verdict, detail, time.time() - t0))
        print("%-52s %-9s %s (%.0f s)" % rows[-1], flush=True)
    # Put the tree's own objects back so a later build starts clean.
    run(["cmake", "--build", BUILD, "-j", JOBS])
    judged = [r for r in rows if r[1] in ("killed", "survived")]
    killed = sum(r[1] == "killed" for r in judged)
    print()
    print("| mutation | result | detail |")
    print("|---|---|---|")
    for r in rows:
        print("| %s | %s | %s |" % r[:3])
    rate = 100.0 * killed / len(judged) if judged else 0.0
    print("\nkilled %d of %d (%.0f%%); %d stale" % (killed, len(judged), rate, len(rows) - len(judged)))
    return 0 if killed == len(judged) and len(judged) == len(rows) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
