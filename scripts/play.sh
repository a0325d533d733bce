#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it in a window.
# Extra arguments go to the game, e.g. scripts/play.sh --size 1600x900
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF -DQV_BENCH=OFF >/dev/null
cmake --build build/release --target quorvane
exec build/release/quorvane "$@"
