#!/usr/bin/env bash
# Sets everything up, builds the release game and starts it. Arguments go to
# the game (e.g. --frames 600 --log for a headless run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
BUILD=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" --target hushrun
exec "$BUILD/apps/hushrun" "$@"
