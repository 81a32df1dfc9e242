#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-
# behaviour sanitizers) straight from the sources and runs each for a while
# on a copy of its seed corpus, so nothing is written into the repository.
#
#   run_fuzz.sh <build-dir> [seconds-per-target, default 15]
#   run_fuzz.sh <build-dir> --seconds N     the same
#   run_fuzz.sh <build-dir> --minutes N     N minutes per target
#   run_fuzz.sh <build-dir> --runs N        N inputs per target (say 5000000)
#
# Exits non-zero when a target crashes, leaks or trips a sanitizer; the
# input that did it is kept in <build-dir>/artifacts.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
usage="usage: run_fuzz.sh <build-dir> [seconds | --seconds N | --minutes N | --runs N]"
out="${1:?$usage}"
shift
seconds=15
runs=""
case "${1:-}" in
    "") ;;
    --seconds) seconds="${2:?$usage}" ;;
    --minutes) seconds=$((60 * ${2:?$usage})) ;;
    --runs) runs="${2:?$usage}" ;;
    *[!0-9]*) echo "$usage" >&2; exit 2 ;;
    *) seconds="$1" ;;
esac
if [ -n "$runs" ]; then
    limit=(-runs="$runs")
    amount="$runs runs"
else
    limit=(-max_total_time="$seconds")
    amount="$seconds s"
fi

compiler=""
for candidate in clang++-14 clang++; do
    if command -v "$candidate" >/dev/null 2>&1; then
        compiler="$candidate"
        break
    fi
done
if [ -z "$compiler" ]; then
    echo "run_fuzz.sh: no clang++ (needs clang-14 and libclang-rt-14-dev)" >&2
    exit 2
fi

mkdir -p "$out/artifacts"
out="$(cd "$out" && pwd)"
sources=("$repo"/src/files/*.cpp "$repo"/src/core/*.cpp "$repo"/src/colour/*.cpp)
headers=("$repo"/src/files/*.h "$repo"/src/core/*.h "$repo"/src/colour/*.h)
flags=(-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -std=c++20 -O1 -g
       -I "$repo/src")

status=0
# target name : corpus folder : largest input tried (two bank records fit)
for entry in binary_bank:binary:4200 text_import:text:4096; do
    IFS=: read -r name corpus max_len <<<"$entry"
    program="$out/fuzz_$name"
    target_source="$here/fuzz_$name.cpp"
    newer=""
    if [ -x "$program" ]; then
        newer="$(find "$target_source" "${sources[@]}" "${headers[@]}" -newer "$program" | head -n 1)"
    fi
    if [ ! -x "$program" ] || [ -n "$newer" ]; then
        echo "building $program with $compiler"
        "$compiler" "${flags[@]}" "$target_source" "${sources[@]}" -o "$program"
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
