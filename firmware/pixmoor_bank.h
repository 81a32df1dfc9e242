/* pixmoor_bank.h: Pixmoor sprite banks on the firmware side.
 *
 * One header, C99 (also C++), no allocation, nothing beyond <stdint.h> and
 * <stddef.h>. It checks a bank file held in memory (read from an SD card or
 * linked into flash), hands out its sprites, and draws a sprite into a 16-bit
 * frame buffer with clipping, transparency and an optional byte swap. The
 * sprites of a header written by "pixmoor-tool to-c" are drawn the same way.
 *
 * Every function checks its arguments and returns a status. A firmware that
 * would rather stop at a misuse defines PIXMOOR_ASSERT(condition) before the
 * include (to its own assert or a breakpoint); it is called on every check
 * of a caller's mistake (a null pointer, an odd address, an unknown format, a
 * stride below the width) before the status is returned.
 *
 * A bank file is a sequence of little-endian 16-bit words: the count (1..500),
 * then per sprite its width, its height (each 1..32) and its 32 x 32 pixel
 * words row by row. Pixel words are handed out in place, so on a big-endian
 * MCU they read byte-swapped: draw them with PIXMOOR_SPRITE_SWAPPED there.
 * The bank must lie 2-byte aligned in memory that may be read as 16-bit words
 * (a uint16_t array, a buffer filled by DMA or read from a card, flash).
 */
#ifndef PIXMOOR_BANK_READER_H_INCLUDED
#define PIXMOOR_BANK_READER_H_INCLUDED

#include <stddef.h>
#include <stdint.h>

/* This header's release; PIXMOOR_BANK_VERSION is MAJOR * 10000 + MINOR * 100
 * + PATCH (20200 for 2.2.0), for tests such as
 * #if PIXMOOR_BANK_VERSION >= 20200. */
#define PIXMOOR_BANK_VERSION_MAJOR 2
#define PIXMOOR_BANK_VERSION_MINOR 2
#define PIXMOOR_BANK_VERSION_PATCH 0
#define PIXMOOR_BANK_VERSION                                                                       \
    (PIXMOOR_BANK_VERSION_MAJOR * 10000L + PIXMOOR_BANK_VERSION_MINOR * 100L +                     \
     PIXMOOR_BANK_VERSION_PATCH)

#ifndef PIXMOOR_ASSERT
#define PIXMOOR_ASSERT(condition) ((void)0)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The sprite type and format numbers, shared with the headers pixmoor-tool
 * writes (which carry the same text), so that any of them and this one can be
 * included together in any order. */
#include "pixmoor_sprite.h"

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
    PIXMOOR_ERROR_NUMBER,    /* no sprite of that number */
    PIXMOOR_ERROR_FORMAT,    /* a draw format that is neither ARGB1555 nor RGB565 */
    PIXMOOR_ERROR_STRIDE     /* a sprite or frame whose stride is below its width */
} pixmoor_status;

/* A checked bank: only pixmoor_bank_open fills one. */
typedef struct pixmoor_bank {
    const void* data;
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

/* A word with its two bytes exchanged: for a frame fill in the order of
 * PIXMOOR_FRAME_SWAPPED, say. Shifts are made on unsigned values only: a
 * uint16_t or uint8_t operand would be promoted to int first. */
static inline uint16_t pixmoor_swap16(uint16_t w) {
    const unsigned u = w;
    return (uint16_t)(((u << 8u) | (u >> 8u)) & 0xFFFFu);
}

/* Names that begin with pixmoor_priv_ are this header's own helpers, not
 * part of its interface: they may change or go in any release. */

/* Byte by byte, so the MCU's byte order does not matter. */
static inline uint16_t pixmoor_priv_le16(const uint8_t* p) {
    const unsigned low = p[0];
    const unsigned high = p[1];
    return (uint16_t)((low | (high << 8u)) & 0xFFFFu);
}

static inline int pixmoor_priv_flag_set(unsigned flags, unsigned flag) {
    return (flags & flag) != 0u;
}

/* Byte offset of record k in a bank. */
static inline size_t pixmoor_priv_record_offset(unsigned k) {
    return 2u + (size_t)k * PIXMOOR_BANK_RECORD_BYTES;
}

/* Checks the length bytes at data and makes *bank refer to them. Nothing
 * outside data[0 .. length) is read, ever, and a refused bank is left zeroed. */
static inline pixmoor_status pixmoor_bank_open(pixmoor_bank* bank, const void* data,
                                               size_t length) {
    const uint8_t* bytes = (const uint8_t*)data;
    uint16_t count;
    unsigned k;
    PIXMOOR_ASSERT(bank != NULL);
    if (bank == NULL) return PIXMOOR_ERROR_ARGUMENT;
    bank->data = NULL;
    bank->count = 0;
    /* The pixel words are handed out as uint16_t pointers. */
    PIXMOOR_ASSERT(data != NULL && ((uintptr_t)data & 1u) == 0u);
    if (data == NULL || ((uintptr_t)data & 1u) != 0u) return PIXMOOR_ERROR_ARGUMENT;
    if (length < 2) return PIXMOOR_ERROR_TRUNCATED;
    count = pixmoor_priv_le16(bytes);
    if (count == 0) return PIXMOOR_ERROR_EMPTY;
    if (count > PIXMOOR_BANK_MAX_SPRITES) return PIXMOOR_ERROR_TOO_MANY;
    /* At most 2 + 500 * 2052 bytes: no overflow even with a 32-bit size_t. */
    if ((length - 2u) / PIXMOOR_BANK_RECORD_BYTES < count) return PIXMOOR_ERROR_TRUNCATED;
    for (k = 0; k < count; ++k) {
        const uint8_t* record = bytes + pixmoor_priv_record_offset(k);
        const uint16_t width = pixmoor_priv_le16(record);
        const uint16_t height = pixmoor_priv_le16(record + 2);
        if (width < 1 || width > PIXMOOR_BANK_EDGE || height < 1 || height > PIXMOOR_BANK_EDGE)
            return PIXMOOR_ERROR_SIZE;
    }
    bank->data = data;
    bank->count = count;
    return PIXMOOR_OK;
}

/* Sprite number k of an opened bank: its size, stride 32 and its words. */
static inline pixmoor_status pixmoor_bank_sprite(const pixmoor_bank* bank, unsigned k,
                                                 pixmoor_sprite* sprite) {
    const uint8_t* record;
    size_t offset;
    PIXMOOR_ASSERT(bank != NULL && sprite != NULL && bank->data != NULL);
    if (bank == NULL || sprite == NULL || bank->data == NULL) return PIXMOOR_ERROR_ARGUMENT;
    PIXMOOR_ASSERT(k < bank->count);
    if (k >= bank->count) return PIXMOOR_ERROR_NUMBER;
    offset = pixmoor_priv_record_offset(k);
    record = (const uint8_t*)bank->data + offset;
    sprite->width = pixmoor_priv_le16(record);
    sprite->height = pixmoor_priv_le16(record + 2);
    sprite->stride = (uint16_t)PIXMOOR_BANK_EDGE;
    /* The bank is 2-byte aligned and every record starts at an even offset,
     * so the words are counted from the bank's first word. */
    sprite->pixels = (const uint16_t*)bank->data + (offset + 4u) / 2u;
    return PIXMOOR_OK;
}

/* The copies of one row of a draw, one per way the options ask for, so that
 * the pixel loop tests no option: count words from `from` to `to`, as they
 * are or with their bytes swapped, all of them or (masked) those whose
 * stored word w has (w & mask) != match. */
typedef void (*pixmoor_priv_row_copy)(uint16_t* to, const uint16_t* from, size_t count,
                                      unsigned mask, unsigned match);

static inline void pixmoor_priv_copy(uint16_t* to, const uint16_t* from, size_t count,
                                     unsigned mask, unsigned match) {
    size_t i;
    (void)mask;
    (void)match;
    for (i = 0u; i < count; ++i)
        to[i] = from[i];
}

static inline void pixmoor_priv_copy_swapped(uint16_t* to, const uint16_t* from, size_t count,
                                             unsigned mask, unsigned match) {
    size_t i;
    (void)mask;
    (void)match;
    for (i = 0u; i < count; ++i)
        to[i] = pixmoor_swap16(from[i]);
}

static inline void pixmoor_priv_copy_masked(uint16_t* to, const uint16_t* from, size_t count,
                                            unsigned mask, unsigned match) {
    size_t i;
    for (i = 0u; i < count; ++i)
        if (((unsigned)from[i] & mask) != match) to[i] = from[i];
}

static inline void pixmoor_priv_copy_masked_swapped(uint16_t* to, const uint16_t* from,
                                                    size_t count, unsigned mask, unsigned match) {
    size_t i;
    for (i = 0u; i < count; ++i)
        if (((unsigned)from[i] & mask) != match) to[i] = pixmoor_swap16(from[i]);
}

/* Draws sprite with its top-left pixel at (x, y) of frame. Only the part
 * inside the frame is written; transparent pixels leave the frame as it was.
 * ARGB1555 words are transparent when bit 15 is clear, RGB565 words when
 * PIXMOOR_USE_KEY is set and they equal key; the test is made on the word in
 * the MCU's order (after PIXMOOR_SPRITE_SWAPPED), before the frame's byte
 * order is applied. Words are copied, not converted: the frame has the
 * sprite's format. A sprite wholly outside the frame draws nothing and is
 * PIXMOOR_OK; an argument refused (a null pointer, an unknown format, a
 * stride below the width) draws nothing either. */
static inline pixmoor_status pixmoor_draw(const pixmoor_frame* frame, const pixmoor_sprite* sprite,
                                          int x, int y, const pixmoor_draw_options* options) {
    int left, top, right, bottom, row;
    int sprite_swapped, masked;
    unsigned mask, match;
    pixmoor_priv_row_copy copy;
    PIXMOOR_ASSERT(frame != NULL && frame->pixels != NULL && sprite != NULL &&
                   sprite->pixels != NULL && options != NULL);
    if (frame == NULL || frame->pixels == NULL || sprite == NULL || sprite->pixels == NULL ||
        options == NULL)
        return PIXMOOR_ERROR_ARGUMENT;
    PIXMOOR_ASSERT(options->format == PIXMOOR_FORMAT_ARGB1555 ||
                   options->format == PIXMOOR_FORMAT_RGB565);
    if (options->format != PIXMOOR_FORMAT_ARGB1555 && options->format != PIXMOOR_FORMAT_RGB565)
        return PIXMOOR_ERROR_FORMAT;
    PIXMOOR_ASSERT(sprite->stride >= sprite->width && frame->stride >= frame->width);
    if (sprite->stride < sprite->width || frame->stride < frame->width) return PIXMOOR_ERROR_STRIDE;
    /* Comparisons first: x and y may be anywhere in int's range, and only
     * then are they small enough to negate or subtract. */
    if (x >= (int)frame->width || y >= (int)frame->height || x <= -(int)sprite->width ||
        y <= -(int)sprite->height)
        return PIXMOOR_OK;
    left = x < 0 ? -x : 0;
    top = y < 0 ? -y : 0;
    right = (int)frame->width - x < (int)sprite->width ? (int)frame->width - x : sprite->width;
    bottom = (int)frame->height - y < (int)sprite->height ? (int)frame->height - y : sprite->height;

    /* The transparency test is made on the words as stored: a swapped
     * sprite's bit 15 is its bit 7, its key the key swapped. */
    sprite_swapped = pixmoor_priv_flag_set(options->flags, PIXMOOR_SPRITE_SWAPPED);
    masked = 1;
    if (options->format == PIXMOOR_FORMAT_ARGB1555) {
        mask = sprite_swapped ? 0x0080u : 0x8000u;
        match = 0u;
    } else if (pixmoor_priv_flag_set(options->flags, PIXMOOR_USE_KEY)) {
        mask = 0xFFFFu;
        match = sprite_swapped ? pixmoor_swap16(options->key) : options->key;
    } else {
        masked = 0;
        mask = 0u;
        match = 0u;
    }
    /* A word read swapped and written swapped is copied as it is. */
    if (sprite_swapped == pixmoor_priv_flag_set(options->flags, PIXMOOR_FRAME_SWAPPED))
        copy = masked ? pixmoor_priv_copy_masked : pixmoor_priv_copy;
    else
        copy = masked ? pixmoor_priv_copy_masked_swapped : pixmoor_priv_copy_swapped;

    for (row = top; row < bottom; ++row) {
        const uint16_t* from = sprite->pixels + (size_t)row * sprite->stride;
        /* Indexed from the row's start: x may be negative, x + left is not. */
        uint16_t* to = frame->pixels + (size_t)(y + row) * frame->stride;
        copy(to + (x + left), from + left, (size_t)(right - left), mask, match);
    }
    return PIXMOOR_OK;
}

#ifdef __cplusplus
}
#endif

#endif /* PIXMOOR_BANK_READER_H_INCLUDED */
