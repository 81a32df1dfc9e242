/* pixmoor_bank.h: Pixmoor sprite banks on the firmware side.
 *
 * One header, C99 (also C++), no allocation, nothing beyond <stdint.h> and
 * <stddef.h>. It checks a bank file held in memory (read from an SD card or
 * linked into flash), hands out its sprites, and draws a sprite into a 16-bit
 * frame buffer with clipping, transparency and an optional byte swap. The
 * sprites of a header written by "pixmoor-tool to-c" are drawn the same way.
 *
 * A bank file is a sequence of little-endian 16-bit words: the count (1..500),
 * then per sprite its width, its height (each 1..32) and its 32 x 32 pixel
 * words row by row. Pixel words are handed out in place, so on a big-endian
 * MCU they read byte-swapped: draw them with PIXMOOR_SPRITE_SWAPPED there.
 */
#ifndef PIXMOOR_BANK_READER_H_INCLUDED
#define PIXMOOR_BANK_READER_H_INCLUDED

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Shared with the headers pixmoor-tool writes, so that any of them and this
 * one can be included together in any order. */
#ifndef PIXMOOR_SPRITE_DEFINED
#define PIXMOOR_SPRITE_DEFINED
#define PIXMOOR_FORMAT_ARGB1555 1
#define PIXMOOR_FORMAT_RGB565 2
/* One sprite: width x height pixels, row y starting at pixels + y * stride. */
typedef struct pixmoor_sprite {
    uint16_t width;
    uint16_t height;
    uint16_t stride;
    const uint16_t* pixels;
} pixmoor_sprite;
#endif

#define PIXMOOR_BANK_MAX_SPRITES 500u
#define PIXMOOR_BANK_EDGE 32u
#define PIXMOOR_BANK_RECORD_BYTES (4u + 2u * PIXMOOR_BANK_EDGE * PIXMOOR_BANK_EDGE)

typedef enum pixmoor_status {
    PIXMOOR_OK = 0,
    PIXMOOR_ERROR_ARGUMENT,  /* a null pointer, or a bank whose words are not 2-byte aligned */
    PIXMOOR_ERROR_TRUNCATED, /* shorter than its count, or than the count itself */
    PIXMOOR_ERROR_EMPTY,     /* a count of 0 */
    PIXMOOR_ERROR_TOO_MANY,  /* a count above 500 */
    PIXMOOR_ERROR_SIZE,      /* a width or height outside 1..32 */
    PIXMOOR_ERROR_NUMBER     /* no sprite of that number */
} pixmoor_status;

/* A checked bank: only pixmoor_bank_open fills one. */
typedef struct pixmoor_bank {
    const uint8_t* bytes;
    uint16_t count;
} pixmoor_bank;

/* A 16-bit frame buffer: width x height pixels, row y at pixels + y * stride. */
typedef struct pixmoor_frame {
    uint16_t* pixels;
    uint16_t width;
    uint16_t height;
    uint16_t stride;
} pixmoor_frame;

/* Flags of pixmoor_draw_options. */
#define PIXMOOR_SPRITE_SWAPPED 1u /* the sprite's words are stored high byte first */
#define PIXMOOR_FRAME_SWAPPED 2u  /* the frame wants its words high byte first */
#define PIXMOOR_USE_KEY 4u        /* RGB565: pixels equal to key are not drawn */

typedef struct pixmoor_draw_options {
    int format;     /* PIXMOOR_FORMAT_ARGB1555: bit 15 clear is transparent */
    unsigned flags; /* PIXMOOR_SPRITE_SWAPPED | PIXMOOR_FRAME_SWAPPED | PIXMOOR_USE_KEY */
    uint16_t key;   /* RGB565 with PIXMOOR_USE_KEY: the transparent word */
} pixmoor_draw_options;

static inline uint16_t pixmoor_swap16(uint16_t w) {
    return (uint16_t)((uint16_t)(w << 8) | (uint16_t)(w >> 8));
}

/* Byte by byte, so the bank may sit at any address and the MCU's byte order
 * does not matter. */
static inline uint16_t pixmoor_le16(const uint8_t* p) {
    return (uint16_t)(p[0] | (p[1] << 8));
}

/* Checks the length bytes at data and makes *bank refer to them. Nothing
 * outside data[0 .. length) is read, ever, and a refused bank is left zeroed. */
static inline pixmoor_status pixmoor_bank_open(pixmoor_bank* bank, const void* data,
                                               size_t length) {
    const uint8_t* bytes = (const uint8_t*)data;
    uint16_t count;
    uint16_t k;
    if (bank == NULL) return PIXMOOR_ERROR_ARGUMENT;
    bank->bytes = NULL;
    bank->count = 0;
    /* The pixel words are handed out as uint16_t pointers. */
    if (bytes == NULL || ((uintptr_t)bytes & 1u) != 0) return PIXMOOR_ERROR_ARGUMENT;
    if (length < 2) return PIXMOOR_ERROR_TRUNCATED;
    count = pixmoor_le16(bytes);
    if (count == 0) return PIXMOOR_ERROR_EMPTY;
    if (count > PIXMOOR_BANK_MAX_SPRITES) return PIXMOOR_ERROR_TOO_MANY;
    /* At most 2 + 500 * 2052 bytes: no overflow even with a 32-bit size_t. */
    if ((length - 2) / PIXMOOR_BANK_RECORD_BYTES < count) return PIXMOOR_ERROR_TRUNCATED;
    for (k = 0; k < count; ++k) {
        const uint8_t* record = bytes + 2 + (size_t)k * PIXMOOR_BANK_RECORD_BYTES;
        const uint16_t width = pixmoor_le16(record);
        const uint16_t height = pixmoor_le16(record + 2);
        if (width < 1 || width > PIXMOOR_BANK_EDGE || height < 1 || height > PIXMOOR_BANK_EDGE)
            return PIXMOOR_ERROR_SIZE;
    }
    bank->bytes = bytes;
    bank->count = count;
    return PIXMOOR_OK;
}

/* Sprite number k of an opened bank: its size, stride 32 and its words. */
static inline pixmoor_status pixmoor_bank_sprite(const pixmoor_bank* bank, unsigned k,
                                                 pixmoor_sprite* sprite) {
    const uint8_t* record;
    if (bank == NULL || sprite == NULL || bank->bytes == NULL) return PIXMOOR_ERROR_ARGUMENT;
    if (k >= bank->count) return PIXMOOR_ERROR_NUMBER;
    record = bank->bytes + 2 + (size_t)k * PIXMOOR_BANK_RECORD_BYTES;
    sprite->width = pixmoor_le16(record);
    sprite->height = pixmoor_le16(record + 2);
    sprite->stride = (uint16_t)PIXMOOR_BANK_EDGE;
    /* Aligned: the bank is, and every record starts at an even offset. */
    sprite->pixels = (const uint16_t*)(const void*)(record + 4);
    return PIXMOOR_OK;
}

/* Draws sprite with its top-left pixel at (x, y) of frame. Only the part
 * inside the frame is written; transparent pixels leave the frame as it was.
 * ARGB1555 words are transparent when bit 15 is clear, RGB565 words when
 * PIXMOOR_USE_KEY is set and they equal key; the test is made on the word as
 * the bank holds it, before the frame's byte order is applied. Words are
 * copied, not converted: the frame has the sprite's format. */
static inline void pixmoor_draw(const pixmoor_frame* frame, const pixmoor_sprite* sprite, int x,
                                int y, const pixmoor_draw_options* options) {
    int left, top, right, bottom, column, row;
    int argb;
    unsigned flags;
    uint16_t key;
    if (frame == NULL || frame->pixels == NULL || sprite == NULL || sprite->pixels == NULL ||
        options == NULL)
        return;
    /* Comparisons first: x and y may be anywhere in int's range, and only
     * then are they small enough to negate or subtract. */
    if (x >= (int)frame->width || y >= (int)frame->height || x <= -(int)sprite->width ||
        y <= -(int)sprite->height)
        return;
    left = x < 0 ? -x : 0;
    top = y < 0 ? -y : 0;
    right = (int)frame->width - x < (int)sprite->width ? (int)frame->width - x : sprite->width;
    bottom = (int)frame->height - y < (int)sprite->height ? (int)frame->height - y : sprite->height;
    argb = options->format == PIXMOOR_FORMAT_ARGB1555;
    flags = options->flags;
    key = options->key;
    for (row = top; row < bottom; ++row) {
        const uint16_t* from = sprite->pixels + (size_t)row * sprite->stride;
        /* Indexed from the row's start: x may be negative, x + column is not. */
        uint16_t* to = frame->pixels + (size_t)(y + row) * frame->stride;
        for (column = left; column < right; ++column) {
            uint16_t w = from[column];
            if (flags & PIXMOOR_SPRITE_SWAPPED) w = pixmoor_swap16(w);
            if (argb ? (w & 0x8000u) == 0 : (flags & PIXMOOR_USE_KEY) && w == key) continue;
            to[x + column] = (flags & PIXMOOR_FRAME_SWAPPED) ? pixmoor_swap16(w) : w;
        }
    }
}

#ifdef __cplusplus
}
#endif

#endif /* PIXMOOR_BANK_READER_H_INCLUDED */
