#!/usr/bin/env bash
# The example firmware on the emulated Cortex-M7, built as a firmware
# developer would: Pixmoor installed into a temporary prefix, the example
# configured against it with find_package(PixmoorBank) and
# find_package(PixmoorTool) and the arm toolchain file, built, and run under qemu-system-arm -M mps2-an500 with semihosting
# and a time limit. The checksums it prints must equal the host's; a change
# of a bank file or of a PNG sheet must make the build write its C files
# again; the placed data must lie in the QSPI flash.
#
#   run_sprite_demo.sh <build-dir> <sprite_checksums>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="$(cd "${1:?usage: run_sprite_demo.sh <build-dir> <sprite_checksums>}" && pwd)"
checksums="${2:?usage: run_sprite_demo.sh <build-dir> <sprite_checksums>}"
example="$repo/examples/sprite_demo"

for tool in arm-none-eabi-gcc qemu-system-arm; do
    command -v "$tool" >/dev/null || { echo "run_sprite_demo.sh: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$example/art" "$work/art"

source "$here/example_build.sh"
example_build "$build" "$work" "$work/art"

# Semihosting writes to qemu's error output; a hang ends at the time limit.
status=0
timeout 60 qemu-system-arm -M mps2-an500 -nographic -monitor none -serial none \
    -semihosting-config enable=on,target=native -kernel "$work/demo/sprite_demo.elf" \
    >"$work/board.txt" 2>&1 || status=$?
cat "$work/board.txt" | grep -v '^sum ' || true
if [ "$status" -ne 0 ]; then
    echo "the firmware ended with status $status (124: the time limit)" >&2
    exit 1
fi
grep -qx done "$work/board.txt" || { echo "the firmware did not finish" >&2; exit 1; }

# The coins as from-png cuts them on the host, drawn with magenta as the key.
"$work/prefix/bin/pixmoor-tool" from-png "$work/art/coins.png" "$work/coins.bin" \
    --format rgb565 --cell 16x16 --transparent FF00FF
"$checksums" hero argb1555 "$work/art/hero.bin" tiles rgb565 "$work/art/tiles.bin" \
    coins rgb565=F81F "$work/coins.bin" | sort >"$work/host.txt"
grep '^sum ' "$work/board.txt" | sort >"$work/target.txt"
if ! diff "$work/host.txt" "$work/target.txt"; then
    echo "the checksums drawn on the board differ from the host's (< host, > board)" >&2
    exit 1
fi
echo "$(wc -l <"$work/host.txt") sprite checksums agree"

# A changed bank makes the build write the C files made from it again.
ninja -C "$work/demo" -n | grep -q "no work to do" || { echo "the build is not up to date" >&2; exit 1; }
touch "$work/art/tiles.bin"
ninja -C "$work/demo" -n >"$work/again.txt"
for name in tiles_le_padded tiles_be_packed; do
    grep -q "Sprites $name from" "$work/again.txt" ||
        { echo "a changed tiles.bin does not remake $name" >&2; cat "$work/again.txt"; exit 1; }
done
if grep -q "Sprites hero" "$work/again.txt"; then
    echo "a changed tiles.bin remakes the hero sprites" >&2
    exit 1
fi

# A changed sheet makes the build cut it again and write its C files again.
touch "$work/art/coins.png"
ninja -C "$work/demo" -n >"$work/again.txt"
for name in coins_le_padded coins_be_packed; do
    grep -q "Bank $name from" "$work/again.txt" && grep -q "Sprites $name from" "$work/again.txt" ||
        { echo "a changed coins.png does not remake $name" >&2; cat "$work/again.txt"; exit 1; }
done

# The packed pixel words and the coins bank lie in the QSPI flash, the
# descriptors in the internal flash.
arm-none-eabi-nm "$work/demo/sprite_demo.elf" >"$work/symbols.txt"
for symbol in hero_le_packed_pixels coins_be_packed_pixels coins_bank; do
    grep -Eq "^6[0-9a-f]{7} . $symbol\$" "$work/symbols.txt" ||
        { echo "$symbol is not in the QSPI flash" >&2; grep " $symbol\$" "$work/symbols.txt" >&2; exit 1; }
done
grep -Eq "^00[0-9a-f]{6} . hero_le_packed_sprites\$" "$work/symbols.txt" ||
    { echo "the descriptors are not in the internal flash" >&2; exit 1; }
