#!/usr/bin/env bash
# Sets everything up and runs every test (Debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors; the presets are in
# CMakePresets.json). Extra arguments go to ctest (e.g. -R Routine).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# The house style (.clang-format) before anything builds: a slip fails in seconds.
scripts/format.sh --check
BUILD=${BUILD_DIR:-build/debug}
JOBS=${JOBS:-$(nproc)}
cmake --preset debug -B "$BUILD"
cmake --build "$BUILD" -j "$JOBS"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Short fuzz runs of the data readers (clang + libFuzzer; only those targets build).
if [[ "${SKIP_FUZZ:-0}" != 1 && $# -eq 0 ]]; then
  FUZZ=${FUZZ_BUILD_DIR:-build/fuzz}
  cmake --preset fuzz -B "$FUZZ" > /dev/null
  cmake --build "$FUZZ" -j "$JOBS" --target fuzz_save_file_reader fuzz_record_xml_reader fuzz_pref_value_decrypt
  ctest --test-dir "$FUZZ" -L fuzz --output-on-failure -j "$JOBS"
fi
# ThreadSanitizer over the audio mixer's device thread and the engine core
# (only those two test programs build there).
if [[ "${SKIP_TSAN:-0}" != 1 && $# -eq 0 ]]; then
  TSAN=${TSAN_BUILD_DIR:-build/tsan}
  cmake --preset tsan -B "$TSAN" > /dev/null
  cmake --build "$TSAN" -j "$JOBS" --target test_engine_audio test_engine_core
  for t in test_engine_audio test_engine_core; do
    (cd "$TSAN" && GAME_TEST_TMP="$PWD/test_tmp" TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1} "tests/$t" --gtest_brief=1)
  done
fi
# TEST_JOBS (JOBS unless set) tests at a time; CI sets more than its cores, as
# a test starting up or waiting on its own threads leaves its core idle.
ctest --test-dir "$BUILD" --output-on-failure -j "${TEST_JOBS:-$JOBS}" -LE "window|slow" "$@"

# The window tests (ctest -L window) draw through a real SDL window: on our own
# virtual display (Xvfb picks a free one), with Mesa's software GL. Only they
# see DISPLAY; the display stops when the script ends.
command -v Xvfb > /dev/null || { echo "Xvfb is missing (Debian: apt-get install xvfb)" >&2; exit 1; }
XVFB_FD=$(mktemp)
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3> "$XVFB_FD" 2> /dev/null &
XVFB_PID=$!
trap 'kill "$XVFB_PID" 2> /dev/null; rm -f "$XVFB_FD"' EXIT
for _ in $(seq 100); do [[ -s "$XVFB_FD" ]] && break; sleep 0.1; done
[[ -s "$XVFB_FD" ]] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$XVFB_FD")" LIBGL_ALWAYS_SOFTWARE=1 \
  ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" -L window "$@"
