#!/usr/bin/env bash
# Runs the fuzz targets (libFuzzer, address and undefined-behaviour
# sanitizers) of a fuzz build, each for a while on a copy of its seed corpus,
# so nothing is written into the repository. The build is made by
#
#   cmake -DSOURCE=. -DBUILD=build-fuzz -P fuzz/build_fuzz.cmake
#
# (a clang build with -DPIXMOOR_FUZZ=ON; the tests make theirs in build/fuzz/clang).
#
#   run_fuzz.sh <fuzz-build-dir> [seconds-per-target, default 15]
#   run_fuzz.sh <fuzz-build-dir> --seconds N     the same
#   run_fuzz.sh <fuzz-build-dir> --minutes N     N minutes per target
#   run_fuzz.sh <fuzz-build-dir> --runs N        N inputs per target (say 5000000)
#   ... --targets a,b                            only these targets (names below)
#
# Exits non-zero when a target crashes, leaks or trips a sanitizer; the
# input that did it is kept in <fuzz-build-dir>/artifacts.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
usage="usage: run_fuzz.sh <fuzz-build-dir> [seconds | --seconds N | --minutes N | --runs N] [--targets a,b]"
out="${1:?$usage}"
shift
seconds=15
runs=""
only=""
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="${2:?$usage}"; shift 2 ;;
        --minutes) seconds=$((60 * ${2:?$usage})); shift 2 ;;
        --runs) runs="${2:?$usage}"; shift 2 ;;
        --targets) only=",${2:?$usage},"; shift 2 ;;
        *[!0-9]*) echo "$usage" >&2; exit 2 ;;
        *) seconds="$1"; shift ;;
    esac
done
if [ -n "$runs" ]; then
    limit=(-runs="$runs")
    amount="$runs runs"
else
    limit=(-max_total_time="$seconds")
    amount="$seconds s"
fi

mkdir -p "$out/artifacts"
out="$(cd "$out" && pwd)"

status=0
# target name : corpus folder : largest input tried
for entry in binary_bank:binary:4200 text_import:text:4096 sheet_layout:layout:4096 \
             png_codec:png:16384 palette_file:palette:16384 recovery:recovery:4096 bmp_header:bmp:512 \
             format_guess:binary:4200 file_kind:kind:512 firmware_reader:binary:4200 \
             link_receiver:binary:4200; do
    IFS=: read -r name corpus max_len <<<"$entry"
    if [ -n "$only" ] && [ "${only#*,"$name",}" = "$only" ]; then continue; fi
    program="$out/fuzz_$name"
    if [ ! -x "$program" ]; then
        echo "run_fuzz.sh: $program is missing; build it with fuzz/build_fuzz.cmake" >&2
        exit 2
    fi

    work="$out/corpus_$name"
    rm -rf "$work"
    mkdir -p "$work"
    cp "$here/corpus/$corpus"/* "$work"/
    log="$out/fuzz_$name.log"
    if "$program" "${limit[@]}" -max_len="$max_len" -print_final_stats=1 \
        -artifact_prefix="$out/artifacts/$name-" "$work" >"$log" 2>&1; then
        executed="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
        echo "fuzz_$name: ${executed:-?} executions ($amount asked), no finding"
    else
        echo "fuzz_$name: FINDING, log in $log" >&2
        tail -n 40 "$log" >&2
        status=1
    fi
done
exit "$status"
