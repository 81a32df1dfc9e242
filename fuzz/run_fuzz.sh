#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-
# behaviour sanitizers) straight from the sources and runs each for a while
# on a copy of its seed corpus, so nothing is written into the repository.
#
#   run_fuzz.sh <build-dir> [seconds-per-target, default 15]
#   run_fuzz.sh <build-dir> --seconds N     the same
#   run_fuzz.sh <build-dir> --minutes N     N minutes per target
#   run_fuzz.sh <build-dir> --runs N        N inputs per target (say 5000000)
#   ... --targets a,b                       only these targets (names below)
#
# Exits non-zero when a target crashes, leaks or trips a sanitizer; the
# input that did it is kept in <build-dir>/artifacts.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
usage="usage: run_fuzz.sh <build-dir> [seconds | --seconds N | --minutes N | --runs N] [--targets a,b]"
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

mkdir -p "$out/artifacts" "$out/objects"
out="$(cd "$out" && pwd)"
flags=(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -std=c++20 -O1 -g
       -I "$repo/src" -I "$repo/firmware" -I "$repo/tests/firmware")
headers=("$repo"/src/*/*.h "$repo"/firmware/*.h "$repo"/tests/firmware/*.h)

# The library sources each target links: base (files, core, colour), sheet
# (the tool's sheet layout) and png (the tool's libpng codec, with -lpng).
base=("$repo"/src/files/*.cpp "$repo"/src/core/*.cpp "$repo"/src/colour/*.cpp)
sheet=("$repo"/src/tool/sprite_sheet.cpp "$repo"/src/tool/bank_report.cpp)
png=("$repo"/src/tool/png_codec.cpp)

# Compiles a source once for every target, again only when it or a header
# is newer than its object; prints the object's path.
object_of() {
    local source="$1" object
    object="$out/objects/$(echo "${source#"$repo"/}" | tr / _).o"
    if [ ! -f "$object" ] || [ -n "$(find "$source" "${headers[@]}" -newer "$object" | head -n 1)" ]; then
        "$compiler" "${flags[@]}" -c "$source" -o "$object" >&2
    fi
    echo "$object"
}

status=0
# target name : corpus folder : largest input tried : libraries beyond base
for entry in binary_bank:binary:4200: text_import:text:4096: \
             sheet_layout:layout:4096:sheet png_codec:png:16384:png \
             recovery:recovery:4096: bmp_header:bmp:512: format_guess:binary:4200: \
             file_kind:kind:512: firmware_reader:binary:4200:; do
    IFS=: read -r name corpus max_len extra <<<"$entry"
    if [ -n "$only" ] && [ "${only#*,"$name",}" = "$only" ]; then continue; fi
    program="$out/fuzz_$name"
    sources=("${base[@]}")
    libraries=()
    case "$extra" in
        sheet) sources+=("${sheet[@]}") ;;
        png) sources+=("${png[@]}"); libraries=(-lpng) ;;
    esac
    objects=()
    for source in "${sources[@]}"; do
        objects+=("$(object_of "$source")")
    done
    target_source="$here/fuzz_$name.cpp"
    if [ ! -x "$program" ] || [ -n "$(find "$target_source" "${objects[@]}" "${headers[@]}" -newer "$program" | head -n 1)" ]; then
        echo "building $program with $compiler"
        "$compiler" "${flags[@]}" -fsanitize=fuzzer "$target_source" "${objects[@]}" \
            "${libraries[@]}" -o "$program"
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
