#!/usr/bin/env bash
# Sets everything up and runs every test (Debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors; the presets are in
# CMakePresets.json). Extra arguments go to ctest (e.g. -R Routine).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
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
  ctest --test-dir "$FUZZ" -L fuzz --output-on-failure
fi
# ThreadSanitizer over the audio mixer's device thread and the engine core
# (only those two test programs build there).
if [[ "${SKIP_TSAN:-0}" != 1 && $# -eq 0 ]]; then
  TSAN=${TSAN_BUILD_DIR:-build/tsan}
  cmake --preset tsan -B "$TSAN" > /dev/null
  cmake --build "$TSAN" -j "$JOBS" --target test_engine_audio test_engine_core
  TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1} \
    ctest --test-dir "$TSAN" -L '^test_engine_(audio|core)$' --output-on-failure -j "$JOBS"
fi
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" "$@"
