#!/usr/bin/env bash
# Builds the release benchmarks and runs them all (or those matching $1).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
BUILD=${BUILD_DIR:-build/bench}
cmake --preset bench -B "$BUILD"
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for b in "$BUILD"/bench/bench_*; do
  [[ -x "$b" ]] || continue
  if [[ -n "${1:-}" && "$b" != *"$1"* ]]; then continue; fi
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
