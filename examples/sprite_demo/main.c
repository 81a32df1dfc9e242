/* sprite_demo: every sprite of the demo's banks drawn into a frame buffer,
 * clipped at its edges, from the headers pixmoor-tool wrote and from the
 * bank files through the reader; a checksum of the frame for each. */
#include "board.h"
#include "pixmoor_bank.h"

#include "hero_be_packed.h"
#include "hero_be_padded.h"
#include "hero_le_packed.h"
#include "hero_le_padded.h"
#include "tiles_be_packed.h"
#include "tiles_be_padded.h"
#include "tiles_le_packed.h"
#include "tiles_le_padded.h"

#include <stddef.h>
#include <stdint.h>

#define FRAME_WIDTH 64
#define FRAME_HEIGHT 48
#define FRAME_FILL 0x0421u

static uint16_t frame_pixels[FRAME_WIDTH * FRAME_HEIGHT];

/* Where each sprite goes: across every edge and corner, and once inside. */
static const int places[][2] = {
    {-5, -4}, {FRAME_WIDTH - 6, FRAME_HEIGHT - 5}, {FRAME_WIDTH - 10, -7}, {-9, FRAME_HEIGHT - 8},
    {20, 12},
};

/* A bank as the headers describe it; byte-swapped words go to a frame that
 * wants them swapped too, as for a display that takes the high byte first. */
typedef struct demo_bank {
    const char* name;
    const pixmoor_sprite* sprites;
    unsigned count;
    int format;
    int swapped;
    uint16_t transparent_word;
} demo_bank;

#define DEMO_BANK(name, NAME)                                                                      \
    {                                                                                              \
#name, name##_sprites, NAME##_COUNT, NAME##_FORMAT, NAME##_BYTES_SWAPPED,                  \
            NAME##_TRANSPARENT_WORD                                                                \
    }

static const demo_bank banks[] = {
    DEMO_BANK(hero_le_padded, HERO_LE_PADDED),   DEMO_BANK(hero_le_packed, HERO_LE_PACKED),
    DEMO_BANK(hero_be_padded, HERO_BE_PADDED),   DEMO_BANK(hero_be_packed, HERO_BE_PACKED),
    DEMO_BANK(tiles_le_padded, TILES_LE_PADDED), DEMO_BANK(tiles_le_packed, TILES_LE_PACKED),
    DEMO_BANK(tiles_be_padded, TILES_BE_PADDED), DEMO_BANK(tiles_be_packed, TILES_BE_PACKED),
};

extern const uint8_t hero_bank[], hero_bank_end[], tiles_bank[], tiles_bank_end[];

/* FNV-1a over the frame's words, low byte first. */
static uint32_t frame_checksum(void) {
    uint32_t h = 2166136261u;
    size_t i;
    for (i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i) {
        h = (h ^ (frame_pixels[i] & 0xFFu)) * 16777619u;
        h = (h ^ (uint32_t)(frame_pixels[i] >> 8)) * 16777619u;
    }
    return h;
}

static void draw_everywhere(const pixmoor_sprite* sprite, const pixmoor_draw_options* options) {
    const pixmoor_frame frame = {frame_pixels, FRAME_WIDTH, FRAME_HEIGHT, FRAME_WIDTH};
    const uint16_t fill = (options->flags & PIXMOOR_FRAME_SWAPPED)
                              ? pixmoor_swap16((uint16_t)FRAME_FILL)
                              : (uint16_t)FRAME_FILL;
    size_t i;
    for (i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i)
        frame_pixels[i] = fill;
    for (i = 0; i < sizeof places / sizeof places[0]; ++i)
        pixmoor_draw(&frame, sprite, places[i][0], places[i][1], options);
}

static void print_sum(const char* name, unsigned k) {
    board_print("sum ");
    board_print(name);
    board_print(" ");
    board_print_number(k);
    board_print(" ");
    board_print_hex(frame_checksum());
    board_print("\n");
}

static int draw_bank_file(const char* name, const uint8_t* start, const uint8_t* end, int format) {
    /* RGB565 banks mark nothing; black is their key, as in the headers. */
    const pixmoor_draw_options options = {
        format, format == PIXMOOR_FORMAT_RGB565 ? PIXMOOR_USE_KEY : 0u, 0};
    pixmoor_bank bank;
    unsigned k;
    pixmoor_status status = pixmoor_bank_open(&bank, start, (size_t)(end - start) - 1);
    if (status != PIXMOOR_ERROR_TRUNCATED) {
        board_print("a bank one byte short was not refused\n");
        return 1;
    }
    status = pixmoor_bank_open(&bank, start, (size_t)(end - start));
    if (status != PIXMOOR_OK) {
        board_print("refused: ");
        board_print(name);
        board_print("\n");
        return 1;
    }
    for (k = 0; k < bank.count; ++k) {
        pixmoor_sprite sprite;
        if (pixmoor_bank_sprite(&bank, k, &sprite) != PIXMOOR_OK) return 1;
        draw_everywhere(&sprite, &options);
        print_sum(name, k);
    }
    return 0;
}

int main(void) {
    size_t b;
    unsigned k;
    for (b = 0; b < sizeof banks / sizeof banks[0]; ++b) {
        const demo_bank* bank = &banks[b];
        pixmoor_draw_options options;
        options.format = bank->format;
        options.flags = bank->swapped ? PIXMOOR_SPRITE_SWAPPED | PIXMOOR_FRAME_SWAPPED : 0u;
        if (bank->format == PIXMOOR_FORMAT_RGB565) options.flags |= PIXMOOR_USE_KEY;
        options.key = bank->transparent_word;
        for (k = 0; k < bank->count; ++k) {
            draw_everywhere(&bank->sprites[k], &options);
            print_sum(bank->name, k);
        }
    }
    if (draw_bank_file("hero_file", hero_bank, hero_bank_end, PIXMOOR_FORMAT_ARGB1555) ||
        draw_bank_file("tiles_file", tiles_bank, tiles_bank_end, PIXMOOR_FORMAT_RGB565))
        return 1;

    board_print("flash for the hero pixels: padded ");
    board_print_number((uint32_t)sizeof hero_le_padded_pixels);
    board_print(" bytes, packed ");
    board_print_number((uint32_t)sizeof hero_le_packed_pixels);
    board_print(" bytes\ndone\n");
    return 0;
}
