#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests, widget
# tests on Qt's offscreen platform, end-to-end tests under Xvfb and the
# fuzzing runs; before them, the build without Qt (the tool, the firmware's
# reader and the CMake package, with Qt hidden from CMake) and its tests.
# Ends with CTest's summary of the full build and its exit status.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/launcher.sh
# LVGL's sources beside the project, for the tests that draw with LVGL.
if [ -d ../shared/lvgl ]; then
  cmake -S . -B build -G Ninja -DPIXMOOR_LVGL_DIR="$(cd ../shared/lvgl && pwd)"
fi
bash scripts/build.sh
cmake -S . -B build-noqt -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo --no-warn-unused-cli \
  -DPIXMOOR_WITH_UI=OFF -DPIXMOOR_BUILD_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON "${launcher[@]}"
cmake --build build-noqt
ctest --test-dir build-noqt --output-on-failure -j2 -E fuzz
ctest --test-dir build --output-on-failure -j2
