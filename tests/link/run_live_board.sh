#!/usr/bin/env bash
# The example firmware's live view on the emulated board: sprite_live built
# against the installed package, then the live board tests run against it
# under qemu-system-arm -M mps2-an500, whose UART is a TCP port. Skipped
# (status 77) where the arm compiler or the emulator is missing.
#
#   run_live_board.sh <build-dir> <live_board_tests> [gtest options]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="$(cd "${1:?usage: run_live_board.sh <build-dir> <live_board_tests>}" && pwd)"
tests="${2:?usage: run_live_board.sh <build-dir> <live_board_tests>}"
shift 2

for tool in arm-none-eabi-gcc qemu-system-arm; do
    command -v "$tool" >/dev/null ||
        { echo "run_live_board.sh: $tool is missing (scripts/deps.sh installs it): skipped"; exit 77; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$repo/tests/firmware/example_build.sh"
example_build "$build" "$work" "$repo/examples/sprite_demo/art" sprite_live

PIXMOOR_LIVE_ELF="$work/demo/sprite_live.elf" PIXMOOR_LIVE_ART="$repo/examples/sprite_demo/art" \
    "$tests" "$@"
