#!/usr/bin/env bash
# The window's start-up against a bare Qt window with a label and a button:
# both started alternately in one private Xvfb server, RUNS times each, each
# run measured by map_timer (time from the start to the map of the window,
# and peak resident memory until a moment after it). Prints the medians and
# the budget lines: start-up within 1.1x of the bare window, peak memory
# within 5 MB of it.
#
#   bash bench/startup_vs_bare.sh [BUILD_DIR] [RUNS]     (defaults: build 30)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
build=$(cd "${1:-build}" && pwd)
runs=${2:-30}
for f in pixmoor bench/bench_bare_window bench/bench_map_timer; do
  [ -x "$build/$f" ] || { echo "no $build/$f: build it first" >&2; exit 1; }
done

# Everything below runs in a private X server of its own.
if [ -z "${PIXMOOR_STARTUP_UNDER_XVFB:-}" ]; then
  PIXMOOR_STARTUP_UNDER_XVFB=1 exec bash tests/e2e/run_under_xvfb.sh bash "$0" "$build" "$runs"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"

# The window reads its palette from the current folder.
cd "$repo/assets"
settle=300
: >"$work/pixmoor.txt"
: >"$work/bare.txt"
for _ in $(seq "$runs"); do
  "$build/bench/bench_map_timer" "$settle" "$build/pixmoor" >>"$work/pixmoor.txt"
  "$build/bench/bench_map_timer" "$settle" "$build/bench/bench_bare_window" >>"$work/bare.txt"
done

median() { # field file
  sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$2" | sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
}
pm=$(median map_ms "$work/pixmoor.txt"); bm=$(median map_ms "$work/bare.txt")
pk=$(median peak_kb "$work/pixmoor.txt"); bk=$(median peak_kb "$work/bare.txt")
echo "runs: $runs each, alternating; medians"
echo "start-up to a mapped window: pixmoor $pm ms, bare window $bm ms"
echo "peak memory: pixmoor $pk kB, bare window $bk kB"
awk -v p="$pm" -v b="$bm" 'BEGIN {printf "budget: start-up at most 1.1x the bare window: %.2fx\n", p / b}'
awk -v p="$pk" -v b="$bk" 'BEGIN {printf "budget: peak memory at most 5 MB above the bare window: %+.1f MB\n", (p - b) / 1024}'
