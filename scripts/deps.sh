#!/usr/bin/env bash
# Makes sure what a command needs is installed.
#   scripts/deps.sh play      building and playing the game
#   scripts/deps.sh test      that, plus the tests, fuzzing, benchmarks and the
#                             window tests (Xvfb and Mesa's software GL)
#   scripts/deps.sh display   that, plus a virtual display to watch the game in
# Several sets may be named; none means test. WITH_DISPLAY=1 adds display.
#
# On Debian it installs whatever is missing with apt-get, as root or through
# sudo, and waits up to DEPS_LOCK_TIMEOUT seconds (300) for another package
# manager that holds the lock. Without Debian's package tools it checks for the
# libraries with pkg-config and CMake and names what is missing.
set -euo pipefail

PLAY=(
  g++ cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libpugixml-dev libssl-dev libvorbis-dev libcurl4-openssl-dev
  libfribidi-dev libthai-dev libthai-data fonttools
  fonts-noto-core fonts-noto-cjk
)
TEST=(
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless libcpp-httplib-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth libgl1-mesa-dri libegl-mesa0
)
DISPLAY_TOOLS=(xvfb xauth libgl1-mesa-dri libegl-mesa0 imagemagick)

sets=("$@")
[[ ${#sets[@]} -eq 0 ]] && sets=(test)
[[ "${WITH_DISPLAY:-0}" == 1 ]] && sets+=(display)
packages=("${PLAY[@]}")
want_test=0
want_display=0
for s in "${sets[@]}"; do
  case "$s" in
    play) ;;
    test) packages+=("${TEST[@]}"); want_test=1 ;;
    display) packages+=("${DISPLAY_TOOLS[@]}"); want_display=1 ;;
    *) echo "deps.sh: unknown set '$s' (play, test or display)" >&2; exit 2 ;;
  esac
done

# ---- without Debian's package tools: look for what the build finds
if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  missing=()
  for c in c++ cmake ninja pkg-config git; do
    command -v "$c" >/dev/null 2>&1 || missing+=("program $c")
  done
  # Each library as its pkg-config module and the CMake package the build finds.
  libs=(sdl2:SDL2 SDL2_image:SDL2_image SDL2_ttf:SDL2_ttf box2d:box2d nlohmann_json:nlohmann_json
        pugixml:pugixml libcrypto:OpenSSL vorbisfile: fribidi: libthai: libcurl:CURL)
  if [[ $want_test == 1 ]]; then
    libs+=(gtest:GTest gmock:GTest benchmark:benchmark cpp-httplib:)
    for c in clang++ clang-format Xvfb xauth javac; do
      command -v "$c" >/dev/null 2>&1 || missing+=("program $c")
    done
  fi
  if [[ $want_display == 1 ]]; then
    for c in Xvfb xauth import; do
      command -v "$c" >/dev/null 2>&1 || missing+=("program $c")
    done
  fi
  # What pkg-config does not know is asked of CMake, in one small probe project.
  unknown=()
  for l in "${libs[@]}"; do
    command -v pkg-config >/dev/null 2>&1 && pkg-config --exists "${l%%:*}" && continue
    if [[ -n "${l#*:}" ]] && command -v cmake >/dev/null 2>&1; then unknown+=("$l"); else missing+=("library ${l%%:*}"); fi
  done
  if [[ ${#unknown[@]} -gt 0 ]]; then
    probe=$(mktemp -d)
    trap 'rm -rf "$probe"' EXIT
    cat >"$probe/CMakeLists.txt" <<'PROBE'
cmake_minimum_required(VERSION 3.20)
project(deps_probe CXX)
foreach(p IN LISTS PACKAGES)
  find_package(${p} QUIET)
  if(NOT ${p}_FOUND)
    message(STATUS "not found: ${p}")
  endif()
endforeach()
PROBE
    names=$(printf '%s;' "${unknown[@]#*:}")
    found=$(cmake -S "$probe" -B "$probe/build" "-DPACKAGES=${names%;}" 2>&1 || echo "not found: (cmake failed)")
    for l in "${unknown[@]}"; do
      grep -q "not found: ${l#*:}\$\|cmake failed" <<<"$found" && missing+=("library ${l%%:*}")
    done
  fi
  if ! find /usr/share/fonts /usr/local/share/fonts "$HOME/.local/share/fonts" -name 'NotoSans-Regular.ttf' \
       -print -quit 2>/dev/null | grep -q .; then
    missing+=("font NotoSans-Regular.ttf (Noto Sans)")
  fi
  if [[ ${#missing[@]} -gt 0 ]]; then
    echo "No Debian package tools here, and these are missing:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
  fi
  exit 0
fi

# ---- Debian
missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ "$(id -u)" -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Missing packages, and no sudo. Run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi

# apt-get, waiting while another package manager holds its lock. dpkg's lock
# has a timeout option; the package lists' lock (apt-get update) has none, so
# a failure on any lock is retried until the same deadline.
LOCK_TIMEOUT=${DEPS_LOCK_TIMEOUT:-300}
deadline=$((SECONDS + LOCK_TIMEOUT))
apt_get() {
  local out status
  out=$(mktemp)
  while :; do
    status=0
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout="$((deadline > SECONDS ? deadline - SECONDS : 0))" "$@" 2>&1 |
      tee "$out" || status=$?
    if [[ $status -ne 0 && $SECONDS -lt $deadline ]] &&
       grep -qE "Could not get lock|Unable to (acquire|lock)" "$out"; then
      echo "another package manager holds the lock; waiting ($((deadline - SECONDS)) s left)" >&2
      sleep 5
      continue
    fi
    rm -f "$out"
    return "$status"
  done
}

echo "installing: ${missing[*]}"
apt_get update
apt_get install -y "${missing[@]}"
