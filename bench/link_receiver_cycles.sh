#!/usr/bin/env bash
# The live link's receiver on the board's CPU: instructions a byte, counted
# on the emulated Cortex-M7 (qemu -icount shift=0: one instruction, one
# nanosecond of the board's time), for a whole bank's frames fed as a UART's
# ring buffer hands them over, beside one copy and one CRC of the same bytes;
# then the instructions of the loop that takes a frame's payload, as the
# compiler made it. The budget is 20 cycles a byte; a Cortex-M7 issues up to
# two instructions a cycle, so instructions a byte bound its cycles a byte
# from above while the table and the bytes sit in its tightly coupled memory.
#
#   bash bench/link_receiver_cycles.sh
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
board="$repo/examples/sprite_demo/board"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

arm-none-eabi-gcc -mcpu=cortex-m7 -mthumb -mfpu=fpv5-sp-d16 -mfloat-abi=hard -ffreestanding \
    -ffunction-sections -fdata-sections -O2 -std=c99 -Wall -Wextra -Werror \
    -nostdlib -nostartfiles -Wl,--gc-sections -T "$board/mps2_an500.ld" \
    -I "$repo/firmware" -I "$board" \
    "$repo/bench/link/receiver_cycles.c" "$board/startup.c" -lgcc -o "$work/cycles.elf"

timeout 300 qemu-system-arm -M mps2-an500 -nographic -monitor none -serial none -icount shift=0 \
    -semihosting-config enable=on,target=native -kernel "$work/cycles.elf" >"$work/out.txt" 2>&1 ||
    { cat "$work/out.txt"; exit 1; }
grep -qx done "$work/out.txt" || { cat "$work/out.txt"; exit 1; }

# A tick of the 25 MHz timer is 40 ns, 40 instructions.
awk '$2 ~ /^[0-9]+$/ {
        per_byte = $2 * 40 / $4
        printf "%-13s %10d instructions for %8d bytes: %6.2f a byte\n", $1, $2 * 40, $4, per_byte
        if ($1 == "feed") feed = per_byte
        if ($1 == "copy_and_crc") least = per_byte
     }
     END {
        printf "the receiver: %.2f instructions a byte (budget 20 cycles), %.2fx one copy and one CRC\n",
               feed, feed / least
     }' "$work/out.txt"

# The loop over a frame's payload: the backward branch whose body holds
# the CRC table's look-up (an index shifted by 2) and the CRC's shift by 8.
printf '#include "pixmoor_link.h"\npixmoor_status feed(pixmoor_link*, const void*, size_t);\n%s\n' \
    'pixmoor_status feed(pixmoor_link* l, const void* d, size_t n) { return pixmoor_link_feed(l, d, n, NULL); }' \
    >"$work/feed.c"
arm-none-eabi-gcc -mcpu=cortex-m7 -mthumb -mfpu=fpv5-sp-d16 -mfloat-abi=hard -ffreestanding -O2 \
    -std=c99 -I "$repo/firmware" -c "$work/feed.c" -o "$work/feed.o"
arm-none-eabi-objdump -d --no-show-raw-insn "$work/feed.o" | awk '
    function hex(s,    v, k) {
        v = 0
        for (k = 1; k <= length(s); k++) v = 16 * v + index("0123456789abcdef", substr(s, k, 1)) - 1
        return v
    }
    /^ *[0-9a-f]+:\t/ {
        split($0, part, ":"); gsub(/ /, "", part[1]); address = hex(part[1]); n++
        at[n] = address; text[n] = $0
        if ($2 ~ /^b(ne|cc|cs|lo|hs|lt|gt|le|ge)?(\.n|\.w)?$/ && $3 ~ /^[0-9a-f]+$/) {
            target = hex($3)
            if (target < address) {
                body = ""; count = 0
                for (k = 1; k <= n; k++) if (at[k] >= target) { body = body text[k] "\n"; count++ }
                if (body ~ /lsl #2\]/ && body ~ /lsr #8/ && !shown) {
                    printf "the loop over a payload, as compiled (%d instructions a byte):\n%s", count, body
                    shown = 1
                }
            }
        }
    }'
