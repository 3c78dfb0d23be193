#!/usr/bin/env bash
# Sets up what playing needs, builds the release game (with the generated
# sounds, sheets and levels it loads) and starts it. Arguments go to the game
# (e.g. --frames 600 --log for a headless run; --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh play
BUILD=${BUILD_DIR:-build/release}
cmake --preset release -B "$BUILD"
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" --target hushrun
exec "$BUILD/apps/hushrun" "$@"
