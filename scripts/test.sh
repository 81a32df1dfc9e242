#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests, widget
# tests on Qt's offscreen platform, end-to-end tests under Xvfb and the
# fuzzing runs. Ends with CTest's summary and its exit status.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j2
