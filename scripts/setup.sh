#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing the game need.
# Only what is missing is installed; nothing else on the machine is touched.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential g++ cmake ninja-build ccache pkg-config git
  # engine libraries
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libbullet-dev libfreetype-dev
  libstb-dev nlohmann-json3-dev libtweeny-dev
  # fonts the text renderer uses
  fonts-dejavu-core fonts-wqy-microhei
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # window tests: a virtual X server with software OpenGL
  xvfb xauth libgl1-mesa-dri libglx-mesa0 mesa-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
