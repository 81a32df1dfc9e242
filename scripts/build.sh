#!/usr/bin/env bash
# Configures and builds everything into build/ (the program is build/pixmoor).
# Compiles through ccache when it is installed (scripts/deps.sh installs it),
# so a second build of the same sources, in any clone, is quick.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/launcher.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build build
