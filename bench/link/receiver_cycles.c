/* The live link's receiver on the Cortex-M7 of the emulated board, counted:
 * a whole bank's frames (a hello, 500 sprites of 32 x 32, Last Sprite and a
 * checksum query) made in RAM, then fed to the receiver in pieces of 256
 * bytes as a UART's ring buffer hands them over, timed by the board's timer.
 * Beside it, the least the same bytes need: each copied once and taken into
 * a CRC-32 once. Run under qemu-system-arm -icount shift=0, one instruction
 * takes one nanosecond of the board's time, so the timer (25 MHz) counts an
 * instruction every 40 ns / 40 instructions a tick. */
#include "board.h"

#include "pixmoor_link.h"

#include <stddef.h>
#include <stdint.h>

#define SPRITES 500u
#define FRAME_BYTES (PIXMOOR_LINK_HEAD_BYTES + PIXMOOR_LINK_WHOLE_SPRITE + PIXMOOR_LINK_CRC_BYTES)
#define STREAM_BYTES ((SPRITES + 3u) * FRAME_BYTES)

static uint16_t ram_bank[(2u + SPRITES * PIXMOOR_BANK_RECORD_BYTES) / 2u];
static uint8_t stream[STREAM_BYTES];
static uint8_t copy[STREAM_BYTES];
static pixmoor_link link;
static uint32_t answers;

/* The CMSDK timer 0 of the mps2 boards, counting down at 25 MHz. */
#define TIMER_CTRL (*(volatile uint32_t*)0x40000000u)
#define TIMER_VALUE (*(volatile uint32_t*)0x40000004u)
#define TIMER_RELOAD (*(volatile uint32_t*)0x40000008u)

static uint32_t now(void) {
    return TIMER_VALUE;
}

static void count_answer(void* context, const uint8_t* bytes, size_t count) {
    (void)context;
    (void)bytes;
    (void)count;
    ++answers;
}

static size_t put_frame(size_t at, unsigned type, unsigned sequence, const uint8_t* payload,
                        unsigned length) {
    uint8_t* f = stream + at;
    unsigned k;
    f[0] = (uint8_t)PIXMOOR_LINK_MARK_0;
    f[1] = (uint8_t)PIXMOOR_LINK_MARK_1;
    pixmoor_priv_put16(f + 2, length);
    f[4] = (uint8_t)type;
    f[5] = (uint8_t)(sequence & 0xFFu);
    for (k = 0; k < length; ++k)
        f[6 + k] = payload[k];
    pixmoor_priv_put32(f + 6 + length, pixmoor_crc32(0u, f + 2, 4u + length));
    return at + 10u + length;
}

static void report(const char* what, uint32_t ticks, uint32_t bytes) {
    board_print(what);
    board_print(" ");
    board_print_number(ticks);
    board_print(" ticks ");
    board_print_number(bytes);
    board_print(" bytes\n");
}

int main(void) {
    static uint8_t payload[PIXMOOR_LINK_WHOLE_SPRITE];
    size_t at = 0, k, query;
    uint32_t start, fed, copied, crc = 0;
    unsigned sprite, sequence = 0;
    const uint8_t hello[1] = {PIXMOOR_LINK_PROTOCOL};
    uint8_t last[2];

    at = put_frame(at, PIXMOOR_LINK_HELLO, sequence++, hello, 1u);
    for (sprite = 0; sprite < SPRITES; ++sprite) {
        pixmoor_priv_put16(payload, sprite);
        payload[2] = 32u;
        payload[3] = 32u;
        payload[4] = 0u;
        payload[5] = 0u;
        payload[6] = 32u;
        payload[7] = 32u;
        for (k = PIXMOOR_LINK_PIXELS_HEAD; k < sizeof payload; ++k)
            payload[k] = (uint8_t)((k * 7u + sprite) & 0xFFu);
        at = put_frame(at, PIXMOOR_LINK_PIXELS, sequence++, payload, sizeof payload);
    }
    pixmoor_priv_put16(last, SPRITES - 1u);
    at = put_frame(at, PIXMOOR_LINK_LAST_SPRITE, sequence++, last, 2u);
    query = at;
    at = put_frame(at, PIXMOOR_LINK_CHECKSUM, sequence, NULL, 0u);

    if (pixmoor_link_init(&link, ram_bank, sizeof ram_bank, SPRITES, PIXMOOR_FORMAT_RGB565,
                          count_answer, NULL) != PIXMOOR_OK)
        return 1;
    TIMER_RELOAD = 0xFFFFFFFFu;
    TIMER_VALUE = 0xFFFFFFFFu;
    TIMER_CTRL = 1u;

    /* Without the checksum query, whose answer is a CRC of the whole bank. */
    start = now();
    for (k = 0; k < query; k += 256u) {
        const size_t n = query - k < 256u ? query - k : 256u;
        pixmoor_link_feed(&link, stream + k, n, NULL);
    }
    fed = start - now();
    report("feed", fed, (uint32_t)query);

    start = now();
    pixmoor_link_feed(&link, stream + query, at - query, NULL);
    report("checksum", start - now(), (uint32_t)(2u + SPRITES * PIXMOOR_BANK_RECORD_BYTES));

    /* The least work on the same bytes: one copy and one CRC each. */
    start = now();
    for (k = 0; k < query; ++k) {
        copy[k] = stream[k];
        crc = pixmoor_priv_crc_step(crc, stream[k]);
    }
    copied = start - now();
    report("copy_and_crc", copied, (uint32_t)query);

    if (answers != SPRITES + 3u || ram_bank[0] != SPRITES ||
        copy[query / 2u] != stream[query / 2u] || crc == 0u) {
        board_print("the receiver did not take every frame\n");
        return 1;
    }
    board_print("done\n");
    return 0;
}
