/* sprite_demo: every sprite of the demo's banks drawn into a frame buffer,
 * clipped at its edges, from the headers pixmoor-tool wrote and from the
 * bank files through the reader; a checksum of the frame for each. */
#include "board.h"
#include "frame.h"

/* The reader as an installed library's header, through Pixmoor::bank_reader;
 * frame.h includes it in the other form, and one guard serves both. */
#include <pixmoor/pixmoor_bank.h>

#include "coins_be_packed.h"
#include "coins_be_padded.h"
#include "coins_le_packed.h"
#include "coins_le_padded.h"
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
    DEMO_BANK(coins_le_padded, COINS_LE_PADDED), DEMO_BANK(coins_le_packed, COINS_LE_PACKED),
    DEMO_BANK(coins_be_padded, COINS_BE_PADDED), DEMO_BANK(coins_be_packed, COINS_BE_PACKED),
};

extern const uint8_t hero_bank[], hero_bank_end[], tiles_bank[], tiles_bank_end[];
/* The bank from-png cut from coins.png, linked into the QSPI flash. */
extern const uint8_t coins_bank[], coins_bank_end[];

/* RGB565 banks mark nothing; they are drawn with the key their headers name. */
static int draw_bank_file(const char* name, const uint8_t* start, const uint8_t* end, int format,
                          uint16_t key) {
    const pixmoor_draw_options options = {
        format, format == PIXMOOR_FORMAT_RGB565 ? PIXMOOR_USE_KEY : 0u, key};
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
        if (draw_everywhere(&sprite, &options) != 0) return 1;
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
            if (draw_everywhere(&bank->sprites[k], &options) != 0) return 1;
            print_sum(bank->name, k);
        }
    }
    if (draw_bank_file("hero_file", hero_bank, hero_bank_end, PIXMOOR_FORMAT_ARGB1555, 0u) ||
        draw_bank_file("tiles_file", tiles_bank, tiles_bank_end, PIXMOOR_FORMAT_RGB565,
                       (uint16_t)TILES_LE_PADDED_TRANSPARENT_WORD) ||
        draw_bank_file("coins_file", coins_bank, coins_bank_end, PIXMOOR_FORMAT_RGB565,
                       (uint16_t)COINS_LE_PADDED_TRANSPARENT_WORD))
        return 1;

    board_print("flash for the hero pixels: padded ");
    board_print_number((uint32_t)sizeof hero_le_padded_pixels);
    board_print(" bytes, packed ");
    board_print_number((uint32_t)sizeof hero_le_packed_pixels);
    board_print(" bytes\ndone\n");
    return 0;
}
