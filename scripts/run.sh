#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in the folder of
# its palette picture (it reads "palette.bmp" from the current folder).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
cd assets
exec ../build/pixmoor
