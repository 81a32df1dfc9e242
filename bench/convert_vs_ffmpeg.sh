#!/usr/bin/env bash
# Times `pixmoor-tool convert` (a 500-sprite bank from RGB565 to ARGB1555)
# against ffmpeg converting the same pixels (raw rgb565le to rgb555le) and
# against cp of the bank, in one hyperfine run, and prints the ratios. The
# tool, like cp, leaves flushing to the system (it syncs neither the file nor
# its folder), so cp is the copy of the same durability. The start-up of both
# programs (--help) is timed too, so the work and the start-up are seen apart.
#
#   bash bench/convert_vs_ffmpeg.sh [BUILD_DIR]     (default: build)
#
# Installs hyperfine and ffmpeg from Debian's packages when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/random_bank.sh
build=$(cd "${1:-build}" && pwd)
tool=$build/pixmoor-tool
if [ ! -x "$tool" ]; then
  echo "no $tool: build it first (cmake --build ${1:-build} --target pixmoor-tool)" >&2
  exit 1
fi

bash scripts/deps.sh hyperfine ffmpeg

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# 500 sprites of 32 x 32 random pixel words: alone for ffmpeg (one picture 32
# wide, the sprites stacked), and as a bank.
sprites=500
random_bank bank.bin

hyperfine -N --warmup 5 --min-runs 40 --export-csv times.csv \
  -n pixmoor-tool "$tool convert bank.bin tool.bin --from rgb565 --to argb1555" \
  -n ffmpeg "ffmpeg -v error -y -f rawvideo -pix_fmt rgb565le -s 32x$((sprites * 32)) -i pixels.raw -f rawvideo -pix_fmt rgb555le ffmpeg.raw" \
  -n cp "cp bank.bin copy.bin" \
  -n tool-help "$tool --help" \
  -n cp-help "cp --help"

[ "$(stat -c %s ffmpeg.raw)" -eq $((sprites * 2048)) ] || { echo "ffmpeg wrote the wrong size" >&2; exit 1; }

# Columns: command,mean,stddev,median,user,system,min,max (seconds).
awk -F, '
  NR > 1 { mean[$1] = $2 * 1000 }
  END {
    t = mean["pixmoor-tool"]; f = mean["ffmpeg"]; c = mean["cp"]
    th = mean["tool-help"]; ch = mean["cp-help"]
    printf "\nmean: pixmoor-tool convert %.2f ms, ffmpeg %.2f ms, cp %.2f ms\n", t, f, c
    printf "start-up (--help): pixmoor-tool %.2f ms, cp %.2f ms\n", th, ch
    printf "beyond start-up: pixmoor-tool %.2f ms, cp %.2f ms\n", t - th, c - ch
    printf "ffmpeg / pixmoor-tool: %.2f (pixmoor-tool is %.2f times as fast as ffmpeg)\n", f / t, f / t
    printf "pixmoor-tool / cp:     %.2f (budget: at most 1.3)\n", t / c
  }' times.csv
