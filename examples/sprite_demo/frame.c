/* The frame buffer the demo draws into, and its checksum. */
#include "frame.h"

#include "board.h"

#include <stddef.h>
#include <stdint.h>

#define FRAME_WIDTH 64
#define FRAME_HEIGHT 48
#define FRAME_FILL 0x0421u

/* Shared by the two functions: draw_everywhere writes all 64 x 48 = 3072 words, then print_sum's
   checksum reads what it left. */
static uint16_t frame_pixels[FRAME_WIDTH * FRAME_HEIGHT];

/* Where each sprite goes: across every edge and corner, and once inside. */
static const int places[][2] = {
    {-5, -4}, {FRAME_WIDTH - 6, FRAME_HEIGHT - 5}, {FRAME_WIDTH - 10, -7}, {-9, FRAME_HEIGHT - 8},
    {20, 12},
};

/* FNV-1a over the frame's words, low byte first. */
static uint32_t frame_checksum(void) {
    uint32_t h = 2166136261u;
    size_t i;
    for (i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i) {
        /* Bytes are taken from the word's value, not from memory, so the sum is the same on a
           little- or big-endian MCU. */
        h = (h ^ (frame_pixels[i] & 0xFFu)) * 16777619u;
        h = (h ^ (uint32_t)(frame_pixels[i] >> 8)) * 16777619u;
    }
    return h;
}

int draw_everywhere(const pixmoor_sprite* sprite, const pixmoor_draw_options* options) {
    const pixmoor_frame frame = {frame_pixels, FRAME_WIDTH, FRAME_HEIGHT, FRAME_WIDTH};
    /* A swapped frame stores its words high byte first, so the background is swapped too and
       matches the sprite words drawn over it. */
    const uint16_t fill = (options->flags & PIXMOOR_FRAME_SWAPPED) != 0u
                              ? pixmoor_swap16((uint16_t)FRAME_FILL)
                              : (uint16_t)FRAME_FILL;
    size_t i;
    /* The frame is refilled for every sprite, so each checksum covers one sprite's five placements
       only. */
    for (i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i)
        frame_pixels[i] = fill;
    for (i = 0; i < sizeof places / sizeof places[0]; ++i) {
        const pixmoor_status status =
            pixmoor_draw(&frame, sprite, places[i][0], places[i][1], options);
        /* The first refused placement stops the loop, leaving the frame partly drawn. */
        if (status != PIXMOOR_OK) {
            board_print("draw refused, status ");
            board_print_number((uint32_t)status);
            board_print("\n");
            return 1;
        }
    }
    return 0;
}

/* Call only after draw_everywhere returned 0; the sum covers the frame as that call left it. */
void print_sum(const char* name, unsigned k) {
    board_print("sum ");
    board_print(name);
    board_print(" ");
    board_print_number(k);
    board_print(" ");
    board_print_hex(frame_checksum());
    board_print("\n");
}
