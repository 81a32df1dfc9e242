#!/usr/bin/env bash
# Times `pixmoor-tool to-lvgl` of a full bank (500 sprites of 32 x 32, half
# their pixels transparent) against `to-c` of the same bank, in one hyperfine
# run, and LVGL's own converter (scripts/LVGLImage.py of LVGL 9, with
# Debian's python3) on the same 500 sprites as PNG pictures, and prints the
# ratios against the budgets: to-lvgl within 2 times to-c, and at least 50
# times as fast as LVGLImage.py.
#
#   bash bench/to_lvgl_vs_to_c.sh [BUILD_DIR] [LVGL_DIR]
#       (default: build and ../shared/lvgl)
#
# Installs hyperfine, python3-png and python3-lz4 (which LVGLImage.py
# imports) from Debian's packages when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
lvgl=$(cd "${2:-../shared/lvgl}" && pwd)
tool=$build/pixmoor-tool
converter=$lvgl/v9.4.0/scripts/LVGLImage.py
[ -x "$tool" ] || { echo "no $tool: build it first (cmake --build ${1:-build} --target pixmoor-tool)" >&2; exit 1; }
[ -f "$converter" ] || { echo "no $converter" >&2; exit 1; }

bash scripts/deps.sh hyperfine python3-png python3-lz4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Random words with bit 15 random: half the pixels opaque, half transparent.
sprites=500
head -c $((sprites * 2048)) /dev/urandom >pixels.raw
record() { printf '\x20\x00\x20\x00'; dd if=pixels.raw bs=2048 skip="$1" count=1 status=none; }
{
  printf '\xf4\x01'
  for ((k = 0; k < sprites; k++)); do record "$k"; done
} >bank.bin
[ "$(stat -c %s bank.bin)" -eq 1026002 ] || { echo "bank.bin has the wrong size" >&2; exit 1; }

# The same sprites as 500 PNG pictures of 32 x 32, for LVGL's converter.
mkdir pngs
for ((k = 0; k < sprites; k++)); do
  { printf '\x01\x00'; record "$k"; } >one.bin
  "$tool" to-png one.bin "pngs/sprite_$k.png" --format argb1555 2>/dev/null
done

hyperfine -N --warmup 3 --min-runs 20 --export-csv tool.csv \
  -n to-c "$tool to-c bank.bin c/bank --format argb1555 --name bank --format-check off" \
  -n to-lvgl "$tool to-lvgl bank.bin lvgl/bank --format argb1555 --format-check off" \
  -n to-lvgl-indexed "$tool to-lvgl bank.bin indexed/bank --format argb1555 --indexed --format-check off" \
  --prepare "mkdir -p c lvgl indexed"
hyperfine -N --runs 3 --export-csv script.csv \
  -n LVGLImage.py "/usr/bin/python3 $converter --ofmt C --cf RGB565A8 -o script pngs"
[ "$(ls script/*.c | wc -l)" -eq "$sprites" ] || { echo "LVGLImage.py wrote too few files" >&2; exit 1; }

# Columns: command,mean,stddev,median,user,system,min,max (seconds).
awk -F, '
  FNR > 1 { mean[$1] = $2 * 1000 }
  END {
    c = mean["to-c"]; l = mean["to-lvgl"]; i = mean["to-lvgl-indexed"]; p = mean["LVGLImage.py"]
    printf "\nmean: to-c %.1f ms, to-lvgl %.1f ms, to-lvgl --indexed %.1f ms, LVGLImage.py %.0f ms\n", c, l, i, p
    printf "to-lvgl / to-c:            %.2f (budget: at most 2)\n", l / c
    printf "to-lvgl --indexed / to-c:  %.2f\n", i / c
    printf "LVGLImage.py / to-lvgl:    %.0f (budget: at least 50)\n", p / l
  }' tool.csv script.csv
