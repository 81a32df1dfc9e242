#!/usr/bin/env bash
# The Debian packages as a user meets them: made by CPack from the build's
# install rules, looked into (dpkg-deb -I and -c), checked by lintian (no
# errors), unpacked for a cross build that finds the reader in the target's
# root and the tool on the build machine, then, as root, installed with
# apt-get from the files alone, used (the programs' --version, the window
# started, the manual pages, the bash completion, find_package(Pixmoor) in a
# fresh CMake project) and removed.
#
#   check_packages.sh <build-dir>
set -euo pipefail

build="$(cd "${1:?usage: check_packages.sh <build-dir>}" && pwd)"
work="$(mktemp -d)"
installed=()
cleanup() {
    if [ ${#installed[@]} -gt 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y "${installed[@]}" >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check_packages: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/debs" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
version="$(sed -n 's/^CPACK_PACKAGE_VERSION:STRING=//p;s/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" | head -1)"
window="$work/debs/pixmoor_${version}_amd64.deb"
tool="$work/debs/pixmoor-tool_${version}_amd64.deb"
dev="$work/debs/pixmoor-dev_${version}_all.deb"

# What each package holds and what it depends on.
expect_files() {
    local deb="$1"; shift
    dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/list"
    for f in "$@"; do grep -qx "$f" "$work/list" || fail "$(basename "$deb") lacks $f"; done
}
expect_files "$tool" /usr/bin/pixmoor-tool /usr/share/man/man1/pixmoor-tool.1.gz \
    /usr/share/bash-completion/completions/pixmoor-tool /usr/share/doc/pixmoor-tool/copyright
expect_files "$dev" /usr/include/pixmoor/pixmoor_bank.h /usr/include/pixmoor/pixmoor_sprite.h \
    /usr/include/pixmoor/pixmoor_link.h \
    /usr/share/cmake/Pixmoor/PixmoorConfig.cmake /usr/share/cmake/PixmoorBank/PixmoorBankConfig.cmake \
    /usr/share/cmake/PixmoorTool/PixmoorToolConfig.cmake \
    /usr/share/cmake/PixmoorTool/PixmoorSprites.cmake /usr/share/doc/pixmoor-dev/copyright
expect_files "$window" /usr/bin/pixmoor /usr/share/pixmoor/palette.bmp \
    /usr/share/applications/pixmoor.desktop /usr/share/icons/hicolor/64x64/apps/pixmoor.png \
    /usr/share/man/man1/pixmoor.1.gz /usr/share/doc/pixmoor/copyright
dpkg-deb -f "$tool" Depends | grep -q libpng || fail "pixmoor-tool does not depend on libpng"
dpkg-deb -f "$window" Depends | grep -q libqt6widgets6 || fail "pixmoor does not depend on Qt's widgets"
dpkg-deb -f "$dev" Depends | grep -q "pixmoor-tool (= $version)" || fail "pixmoor-dev does not depend on its tool"
if dpkg-deb -c "$tool" | grep -q Qt || dpkg-deb -f "$tool" Depends | grep -qi qt; then
    fail "pixmoor-tool brings in Qt"
fi

# The manual pages render without a warning.
for page in pixmoor pixmoor-tool; do
    warnings="$(MANWIDTH=80 man --warnings -l "$build/man/$page.1.gz" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "man $page: $warnings"
done

if command -v lintian >/dev/null; then
    lintian --allow-root "$window" "$tool" "$dev" >"$work/lintian.txt" 2>&1 || true
    if grep -q '^E:' "$work/lintian.txt"; then cat "$work/lintian.txt"; fail "lintian reports errors"; fi
fi

# A cross build whose toolchain confines packages to the target's root
# (which holds pixmoor-dev alone) finds the reader there and the tool on the
# build machine, whether it asks for both packages or for Pixmoor.
dpkg-deb -x "$dev" "$work/root"
dpkg-deb -x "$tool" "$work/host"
dpkg-deb -x "$dev" "$work/host"
printf '2,2,0,0\nX \n X\n' >"$work/tiny.spr"
"$work/host/usr/bin/pixmoor-tool" import-text "$work/tiny.spr" --colours 2 "$work/tiny.bin" \
    --format argb1555 >/dev/null
for asks in "PixmoorBank PixmoorTool" "Pixmoor"; do
    project="$work/cross_${asks// /_}"
    mkdir -p "$project"
    {
        echo "cmake_minimum_required(VERSION 3.25)"
        echo "project(cross C)"
        if [ "$asks" = Pixmoor ]; then
            echo "find_package(Pixmoor 2 REQUIRED)"
        else
            echo "find_package(PixmoorBank 2 REQUIRED)"
            echo "find_package(PixmoorTool 2 REQUIRED NO_CMAKE_FIND_ROOT_PATH)"
        fi
        echo 'message(STATUS "reader: ${PixmoorBank_DIR}")'
        echo 'message(STATUS "tool: ${PixmoorTool_DIR}")'
        echo "add_library(uses STATIC uses.c)"
        echo "target_link_libraries(uses PRIVATE Pixmoor::bank_reader)"
        echo "pixmoor_add_sprites(TARGET uses BANK $work/tiny.bin FORMAT argb1555 NAME tiny)"
    } >"$project/CMakeLists.txt"
    printf '#include <pixmoor/pixmoor_bank.h>\n#include "tiny.h"\nint uses(void) { return tiny_sprites[0].width; }\n' \
        >"$project/uses.c"
    cmake -S "$project" -B "$project/build" -DCMAKE_FIND_ROOT_PATH="$work/root" \
        -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY -DCMAKE_PREFIX_PATH="$work/host/usr" \
        >"$project/log" 2>&1 && cmake --build "$project/build" >>"$project/log" 2>&1 ||
        { cat "$project/log"; fail "a cross build asking for $asks cannot use the packages"; }
    grep -qx -- "-- reader: $work/root/usr/share/cmake/PixmoorBank" "$project/log" &&
        grep -qx -- "-- tool: $work/host/usr/share/cmake/PixmoorTool" "$project/log" ||
        { cat "$project/log"; fail "a cross build asking for $asks took a package from the wrong side"; }
done

if [ "$(id -u)" -ne 0 ]; then
    echo "check_packages: not root, so the packages were not installed"
    exit 0
fi
for p in pixmoor pixmoor-tool pixmoor-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" &&
        fail "$p is installed already; remove it first (apt-get remove $p)"
done
installed=(pixmoor pixmoor-tool pixmoor-dev)
DEBIAN_FRONTEND=noninteractive apt-get install -y "$window" "$tool" "$dev" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install failed"; }

[ "$(/usr/bin/pixmoor-tool --version)" = "pixmoor-tool $version" ] || fail "pixmoor-tool --version"
[ "$(/usr/bin/pixmoor --version)" = "pixmoor $version" ] || fail "pixmoor --version"
man -w pixmoor-tool >/dev/null && man -w pixmoor >/dev/null || fail "man cannot find the pages"
# The tool at work: a text sprite made into a bank, and the bank reported.
printf '2,2,0,0\nX \n X\n' >"$work/tiny.spr"
/usr/bin/pixmoor-tool import-text "$work/tiny.spr" --colours 2 "$work/tiny.bin" --format argb1555
/usr/bin/pixmoor-tool info "$work/tiny.bin" --format argb1555 | grep -q "1 sprite" ||
    fail "pixmoor-tool info does not report the bank"
# The completion offers the commands.
completion="$(bash -c 'source /usr/share/bash-completion/completions/pixmoor-tool
    COMP_WORDS=(pixmoor-tool to-); COMP_CWORD=1; _pixmoor_tool; echo "${COMPREPLY[*]}"')"
[[ "$completion" == *to-png* && "$completion" == *to-c* ]] || fail "completion offers: $completion"
# The window starts in any folder (it finds the palette installed with it)
# and keeps running.
status=0
(cd "$work" && QT_QPA_PLATFORM=offscreen XDG_STATE_HOME="$work/state" \
    timeout 3 /usr/bin/pixmoor) >"$work/window.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/window.log"; fail "the installed window ended with $status"; }
# A firmware project finds the package where the system keeps it.
mkdir -p "$work/project"
cat >"$work/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(uses_pixmoor C)
find_package(Pixmoor 2 REQUIRED)
add_library(uses_pixmoor STATIC uses.c)
target_link_libraries(uses_pixmoor PRIVATE Pixmoor::bank_reader)
CMAKE
printf '#include <pixmoor/pixmoor_bank.h>\n#include "pixmoor_bank.h"\nint uses(void) { return 0; }\n' \
    >"$work/project/uses.c"
cmake -S "$work/project" -B "$work/project/build" >"$work/project.log" 2>&1 &&
    cmake --build "$work/project/build" >>"$work/project.log" 2>&1 ||
    { cat "$work/project.log"; fail "a project cannot use the installed package"; }
echo "check_packages: pixmoor, pixmoor-tool and pixmoor-dev $version made, installed, used and removed"
