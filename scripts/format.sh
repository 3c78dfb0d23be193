#!/usr/bin/env bash
# The C++ sources in the house style (.clang-format).
#   scripts/format.sh          rewrites every tracked C++ file in place
#   scripts/format.sh --check  changes nothing; lists the files that differ and fails
set -euo pipefail
cd "$(dirname "$0")/.."
CF=${CLANG_FORMAT:-clang-format}
command -v "$CF" > /dev/null || { echo "clang-format is missing (Debian: apt-get install clang-format)" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.h' '*.hpp' '*.cpp' '*.cc')
if [[ "${1:-}" == --check ]]; then
  mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -n 200 -P "$(nproc)" sh -c \
    'cf=$1; shift; "$cf" --dry-run -Werror "$@" > /dev/null 2>&1 && exit
     for f; do "$cf" --dry-run -Werror "$f" > /dev/null 2>&1 || echo "$f"; done' _ "$CF")
  if [[ ${#bad[@]} -gt 0 ]]; then
    printf 'not in the house style (scripts/format.sh fixes them):\n' >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files in the house style"
else
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$CF" -i
fi
