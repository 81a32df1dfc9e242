#!/usr/bin/env bash
# Runs the monkey at the real window, in an X server of its own, for as long
# as asked (one minute unless told otherwise), after building what it needs.
#
#   bash tests/e2e/run_monkey.sh [--minutes N | --seconds N] [--seed S] [--build DIR]
#
# On a failure it prints the seed and the last actions; the same seed and
# duration replay the same actions.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="$repo/build"
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --minutes|--seconds|--seed) args+=("$1" "$2"); shift 2 ;;
    *) echo "usage: run_monkey.sh [--minutes N | --seconds N] [--seed S] [--build DIR]" >&2; exit 2 ;;
  esac
done
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target e2e_monkey
exec bash "$here/run_under_xvfb.sh" "$build/tests/e2e_monkey" "${args[@]}"
