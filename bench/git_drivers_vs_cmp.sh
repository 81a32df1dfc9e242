#!/usr/bin/env bash
# Times the tool's git drivers on full banks (500 sprites of 32 x 32 random
# words) against the programs git would otherwise run, in hyperfine runs,
# start-up included, and prints the ratios against the budgets:
#
#   diff A B        within 1.5 times `cmp A B` (B: A with one pixel of the
#                   last sprite changed, so both read the whole files)
#   textconv A      at least twice as fast as `xxd A`
#   merge O A B     within 2 times `cp` of one bank (the sides changed
#                   different sprites, so the merge is clean)
#
# The tool, like cp, leaves flushing to the system, so cp is a write of the
# same durability.
#
#   bash bench/git_drivers_vs_cmp.sh [BUILD_DIR]     (default: build)
#
# Installs hyperfine and xxd from Debian's packages when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/random_bank.sh
build=$(cd "${1:-build}" && pwd)
tool=$build/pixmoor-tool
[ -x "$tool" ] || { echo "no $tool: build it first (cmake --build ${1:-build} --target pixmoor-tool)" >&2; exit 1; }

bash scripts/deps.sh hyperfine xxd

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

random_bank base.bin

# One word changed at byte offset off of a copy of base.bin.
changed() { cp base.bin "$2"; printf '\x5a\x5a' | dd of="$2" bs=1 seek="$1" conv=notrunc status=none; }
record_start() { echo $((2 + $1 * 2052 + 4)); }
changed "$(record_start 499)" last.bin
changed "$(record_start 10)" ours.bin
changed "$(record_start 400)" theirs.bin

hyperfine -N --warmup 5 --min-runs 40 --export-csv times.csv -i \
  -n diff "$tool diff base.bin last.bin --format rgb565" \
  -n cmp "cmp base.bin last.bin" \
  -n textconv "$tool textconv base.bin --format rgb565" \
  -n xxd "xxd base.bin" \
  -n merge "$tool merge base.bin ours.bin theirs.bin --format rgb565" \
  -n cp "cp base.bin copy.bin"
"$tool" diff base.bin ours.bin --format rgb565 >/dev/null && { echo "diff found no change" >&2; exit 1; } || true

# Columns: command,mean,stddev,median,user,system,min,max (seconds).
awk -F, '
  NR > 1 { mean[$1] = $2 * 1000 }
  END {
    printf "\nmean: diff %.2f ms, cmp %.2f ms, textconv %.2f ms, xxd %.2f ms, merge %.2f ms, cp %.2f ms\n",
           mean["diff"], mean["cmp"], mean["textconv"], mean["xxd"], mean["merge"], mean["cp"]
    printf "diff / cmp:      %.2f (budget: at most 1.5)\n", mean["diff"] / mean["cmp"]
    printf "xxd / textconv:  %.2f (budget: at least 2)\n", mean["xxd"] / mean["textconv"]
    printf "merge / cp:      %.2f (budget: at most 2)\n", mean["merge"] / mean["cp"]
  }' times.csv
