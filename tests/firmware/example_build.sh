# Sourced by the scripts that run the example firmware: builds it as a
# firmware developer would, with Pixmoor's tool and firmware package (the
# components pixmoor-tool and pixmoor-dev) installed into a temporary prefix
# and the example configured against it with the arm toolchain file.
#
#   example_build <build-dir> <work-dir> <art-dir> [target ...]
# leaves the firmware in <work-dir>/demo and the prefix in <work-dir>/prefix.

example_build() {
    local build="$1" work="$2" art="$3"
    shift 3
    local here repo example
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
    repo="$(cd "$here/../.." && pwd)"
    example="$repo/examples/sprite_demo"
    local component
    for component in tool dev; do
        cmake --install "$build" --prefix "$work/prefix" --component "$component" >/dev/null
    done
    # With LVGL's sources beside the project, the sprites as LVGL images too.
    local lvgl=()
    if [ -f "$repo/../shared/lvgl/v9.4.0/lvgl.h" ]; then
        lvgl=(-DDEMO_LVGL="$(cd "$repo/../shared/lvgl/v9.4.0" && pwd)")
    fi
    cmake -S "$example" -B "$work/demo" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$example/cmake/arm-cortex-m7.cmake" \
        -DCMAKE_PREFIX_PATH="$work/prefix" -DDEMO_ART="$art" "${lvgl[@]}" >"$work/configure.log" ||
        { cat "$work/configure.log"; return 1; }
    local targets=()
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build "$work/demo" "${targets[@]}" >"$work/build.log" || { cat "$work/build.log"; return 1; }
}
