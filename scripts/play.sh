#!/usr/bin/env bash
# Sets everything up, builds the release game and starts it. Arguments go to
# the game (e.g. --frames 600 --log for a headless run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
BUILD=${BUILD_DIR:-build/release}
cmake --preset release -B "$BUILD"
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" --target hushrun
exec "$BUILD/apps/hushrun" "$@"
