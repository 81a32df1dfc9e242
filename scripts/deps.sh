#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and
# this machine lacks, plus any package named on the command line. Safe to run
# again: it only installs what is missing.
#
#   bash scripts/deps.sh [EXTRA_PACKAGE ...]
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-qpa-plugins
  libgtest-dev libbenchmark-dev libpng-dev libgif-dev libcli11-dev
  xvfb xdotool xclip imagemagick x11-utils libx11-dev libxcb1-dev
  fonts-liberation fonts-dejavu-core
  clang libclang-rt-14-dev
  gcc-arm-none-eabi qemu-system-arm
  dpkg-dev lintian man-db  # the Debian packages: dependencies, checks, manual pages
  angband-data  # real sprite art (a game's tile sheet) for the sheet tests
  git  # the tests of the tool as git's diff and merge driver
  gimp-data  # GIMP's own palettes, read as a user would open them
  libserialport-dev zlib1g-dev  # the live link: serial ports, and the CRC-32 of its frames
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
