#!/usr/bin/env bash
# Runs the fuzz targets (libFuzzer, address and undefined-behaviour
# sanitizers) of a fuzz build, each from its seeds in fuzz/corpus/<name>
# with its dictionary. The build is made by
#
#   cmake -DSOURCE=. -DBUILD=build-fuzz -P fuzz/build_fuzz.cmake
#
# (a clang build with -DPIXMOOR_FUZZ=ON; the tests make theirs in build/fuzz/clang).
#
#   run_fuzz.sh <fuzz-build-dir> [seconds-per-target, default 15]
#   run_fuzz.sh <fuzz-build-dir> --seconds N     the same
#   run_fuzz.sh <fuzz-build-dir> --minutes N     N minutes per target
#   run_fuzz.sh <fuzz-build-dir> --runs N        N inputs per target (say 10000000),
#                                                unattended
#   ... --targets a,b                            only these targets (names below)
#   ... --skip a,b                               all but these
#
# Nothing is written into the repository. What a run finds stays in the
# build: inputs that reach new code in <fuzz-build-dir>/corpus/<name>, where
# the next run starts from them too (delete the folder to start over), and
# an input that crashes, leaks, hangs or trips a sanitizer in
# <fuzz-build-dir>/artifacts/<name>-...; the script then exits non-zero.
#
# To take new finds into the seeds, add only those that reach code the
# seeds do not, counting code reached, not how often (the seeds stay small:
# tens of files a folder); -set_cover_merge=1 instead of -merge=1 picks
# fewer files for the same code:
#
#   <fuzz-build-dir>/fuzz_<name> -merge=1 -use_counters=0 -max_len=<its max_len> \
#       fuzz/corpus/<name> <fuzz-build-dir>/corpus/<name>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Each target: its name (fuzz_<name>, seeds in corpus/<name>), the largest
# input tried, bounded to what the format can use, and its dictionaries
# (dict/<d>.dict, joined by +; - for none). A new target is a line here and
# one in CMakeLists.txt, with a folder of seeds.
targets=(
    "binary_bank      4200   -"             # two full records and some bytes after them
    "text_import      2200   text"          # two 32 x 32 sprites with their headers
    "sheet_layout     4096   layout"        # 500 sizes of 32x32 and the other keys
    "png_codec        17408  png+layout"    # a layout chunk just above its 16 KB limit
    "palette_file     8192   palette+png"   # 1025 lines of hex or GIMP colours
    "recovery         512    recovery"      # a copy's fields; sprites come two at most
    "bmp_header       512    -"             # the 154-byte head, the rest sets the size
    "format_guess     4200   -"             # as the bank
    "file_kind        256    kind"          # the head that is looked at
    "firmware_reader  4200   -"             # the bank, and the drawing's choices
    "link_receiver    4200   link"          # frames: two of a whole sprite's payload
)

usage="usage: run_fuzz.sh <fuzz-build-dir> [seconds | --seconds N | --minutes N | --runs N] [--targets a,b | --skip a,b]"
out="${1:?$usage}"
shift
seconds=15
runs=""
only=""
skip=""
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="${2:?$usage}"; shift 2 ;;
        --minutes) seconds=$((60 * ${2:?$usage})); shift 2 ;;
        --runs) runs="${2:?$usage}"; shift 2 ;;
        --targets) only=",${2:?$usage},"; shift 2 ;;
        --skip) skip=",${2:?$usage},"; shift 2 ;;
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

# A freed block waits in a quarantine of 64 MB, not 256, before it is used
# again: a use after free within an input, and well beyond (no input
# allocates more than a few MB), is still caught, and the memory stays
# mapped instead of being touched new (the bank's rate grows by half).
export ASAN_OPTIONS="quarantine_size_mb=64${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

mkdir -p "$out/artifacts" "$out/corpus" "$out/dict"
out="$(cd "$out" && pwd)"

status=0
for entry in "${targets[@]}"; do
    read -r name max_len dicts <<<"$entry"
    if [ -n "$only" ] && [ "${only#*,"$name",}" = "$only" ]; then continue; fi
    if [ -n "$skip" ] && [ "${skip#*,"$name",}" != "$skip" ]; then continue; fi
    program="$out/fuzz_$name"
    if [ ! -x "$program" ]; then
        echo "run_fuzz.sh: $program is missing; build it with fuzz/build_fuzz.cmake" >&2
        exit 2
    fi

    # libFuzzer takes one dictionary: the target's are joined in the build.
    dict=()
    if [ "$dicts" != "-" ]; then
        joined="$out/dict/$name.dict"
        : >"$joined"
        for d in ${dicts//+/ }; do
            cat "$here/dict/$d.dict" >>"$joined"
        done
        dict=(-dict="$joined")
    fi
    # New finds go to the first folder; the seeds are only read.
    kept="$out/corpus/$name"
    mkdir -p "$kept"
    log="$out/fuzz_$name.log"
    start=$(date +%s%N)
    # Inputs that run long (a text file of 500 sprites) are mutated less
    # often than quick ones, not dropped: the text import's rate grows
    # fourfold. A hang of 25 s is a finding.
    if "$program" "${limit[@]}" -max_len="$max_len" "${dict[@]}" -timeout=25 \
        -entropic_scale_per_exec_time=1 -print_final_stats=1 -artifact_prefix="$out/artifacts/$name-" \
        "$kept" "$here/corpus/$name" >"$log" 2>&1; then
        ms=$((($(date +%s%N) - start) / 1000000))
        executed="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
        rate="?"
        if [ -n "$executed" ] && [ "$ms" -gt 0 ]; then rate=$((executed * 1000 / ms)); fi
        echo "fuzz_$name: ${executed:-?} inputs in $((ms / 1000)) s ($rate a second; $amount" \
             "asked), $(find "$kept" -type f | wc -l) kept, no finding"
    else
        echo "fuzz_$name: FINDING, log in $log" >&2
        tail -n 40 "$log" >&2
        status=1
    fi
done
exit "$status"
