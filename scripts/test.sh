#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit tests, the
# whole-game (e2e) tests and the window tests under a virtual X display, first in a
# Release build, then again in a Debug build with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# Keep tests away from the player's own settings and progress.
export XDG_DATA_HOME="$PWD/build/test-data"
# Sounds go nowhere in tests.
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
run_suite() {
  local name=$1 type=$2
  local dir="build/$name"
  echo "== $name: configure and build ($type)"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DQV_WERROR=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $name: tests"
  if ! xvfb-run -a -s "-screen 0 1920x1080x24" \
      ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600; then
    status=1
  fi
}

run_suite release Release
run_suite sanitize Sanitize

if [ "$status" -ne 0 ]; then
  echo "== some tests failed"
fi
exit "$status"
