/* pixmoor_link.h: the live link's receiver on the firmware side.
 *
 * One header, C99 (also C++), no allocation, nothing beyond <stdint.h> and
 * <stddef.h> and the bank reader it goes with. The firmware feeds it the
 * bytes that arrive from the host (a UART interrupt's ring buffer, a USB CDC
 * callback) and gives it a RAM bank in the bank file's layout, so that
 * pixmoor_bank.h reads it unchanged, and a function that writes bytes back.
 * It finds the frames in the bytes, checks each one's CRC-32, applies it to
 * the RAM bank, answers it, and tells the firmware what changed (a sprite's
 * rectangle, Last Sprite, the current sprite), so that only that is drawn
 * again.
 *
 * A frame, every number little-endian:
 *     0xA5 0x5A   start marker
 *     length      2 bytes: the payload's bytes, at most PIXMOOR_LINK_MAX_PAYLOAD
 *     type        1 byte
 *     sequence    1 byte
 *     payload     length bytes
 *     CRC-32      4 bytes: of length, type, sequence and payload (zlib's crc32)
 * Bytes outside frames are skipped and the next marker looked for, also
 * after a frame whose CRC is wrong or whose length is too large. The README
 * ("Live view on the board") describes the frames and their answers.
 *
 * Like the reader, every function checks its arguments and returns a status,
 * and PIXMOOR_ASSERT(condition), when defined before the include, is called
 * on every check of a caller's mistake. Bytes from the line are never a
 * caller's mistake: whatever they hold, nothing outside the RAM bank is
 * written and nothing outside the bytes given is read.
 *
 * Receive buffer: a frame is applied only once its CRC has been checked, so
 * the receiver holds its payload (PIXMOOR_LINK_MAX_PAYLOAD bytes, 2056 by
 * default: a whole 32 x 32 sprite). A firmware short of RAM may define it
 * smaller before the include, down to 72 (one row of 32 pixels); it tells
 * the host in its hello, and the host sends smaller rectangles.
 */
#ifndef PIXMOOR_LINK_RECEIVER_H_INCLUDED
#define PIXMOOR_LINK_RECEIVER_H_INCLUDED

#include "pixmoor_bank.h"

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The protocol's version, sent in both hellos. */
#define PIXMOOR_LINK_PROTOCOL 1u

#define PIXMOOR_LINK_MARK_0 0xA5u
#define PIXMOOR_LINK_MARK_1 0x5Au
/* Marker, length, type and sequence; then the payload and the CRC. */
#define PIXMOOR_LINK_HEAD_BYTES 6u
#define PIXMOOR_LINK_CRC_BYTES 4u

/* A pixels frame's payload: sprite (2), width, height, x, y, w, h (1 each),
 * then w * h words, row by row. */
#define PIXMOOR_LINK_PIXELS_HEAD 8u
#define PIXMOOR_LINK_WHOLE_SPRITE                                                                  \
    (PIXMOOR_LINK_PIXELS_HEAD + 2u * PIXMOOR_BANK_EDGE * PIXMOOR_BANK_EDGE)
#ifndef PIXMOOR_LINK_MAX_PAYLOAD
#define PIXMOOR_LINK_MAX_PAYLOAD PIXMOOR_LINK_WHOLE_SPRITE
#endif

/* Frame types from the host. */
#define PIXMOOR_LINK_HELLO 0x01u          /* version (1): answered with the board's hello */
#define PIXMOOR_LINK_PIXELS 0x02u         /* a rectangle of one sprite, and its size */
#define PIXMOOR_LINK_LAST_SPRITE 0x03u    /* Last Sprite (2): the bank's count is one more */
#define PIXMOOR_LINK_CURRENT_SPRITE 0x04u /* the sprite being edited (2) */
#define PIXMOOR_LINK_CHECKSUM 0x05u       /* empty: answered with count (2) and CRC-32 (4) */
/* Frame types from the board: the answers, under the sequence number of the
 * frame answered, and a hello (sequence 0) when it starts. */
#define PIXMOOR_LINK_ACK 0x80u    /* applied (or applied before: a retry) */
#define PIXMOOR_LINK_REFUSE 0x81u /* reason (1), the sequence number expected next (1) */

/* The board's hello, as its own hello and as the answer to the host's:
 * protocol (1), format (1), capacity (2), largest payload (2), count (2),
 * CRC-32 of the bank (4), flags (1). */
#define PIXMOOR_LINK_BOARD_HELLO_BYTES 13u
#define PIXMOOR_LINK_FRESH 1u /* flag: no hello came since the board started */

/* Reasons of a refusal. Nothing of a refused frame is applied. */
#define PIXMOOR_LINK_REFUSE_CRC 1u       /* its CRC is wrong (its sequence number may be too) */
#define PIXMOOR_LINK_REFUSE_ORDER 2u     /* not the sequence number expected next */
#define PIXMOOR_LINK_REFUSE_NO_HELLO 3u  /* no hello since the board started */
#define PIXMOOR_LINK_REFUSE_VERSION 4u   /* a hello of a protocol the board does not speak */
#define PIXMOOR_LINK_REFUSE_TYPE 5u      /* a type the board does not know */
#define PIXMOOR_LINK_REFUSE_LENGTH 6u    /* a payload length that does not fit its type */
#define PIXMOOR_LINK_REFUSE_SPRITE 7u    /* a sprite number at or above the capacity */
#define PIXMOOR_LINK_REFUSE_SIZE 8u      /* a sprite width or height outside 1..32 */
#define PIXMOOR_LINK_REFUSE_RECTANGLE 9u /* a rectangle reaching outside 32 x 32 */

/* What a frame changed, for the firmware to draw again. */
typedef enum pixmoor_link_event {
    PIXMOOR_LINK_SPRITE_CHANGED = 1, /* sprite: its rectangle x, y, width x height */
    PIXMOOR_LINK_LAST_CHANGED,       /* sprite: the new Last Sprite */
    PIXMOOR_LINK_CURRENT_CHANGED     /* sprite: the new current sprite */
} pixmoor_link_event;

typedef struct pixmoor_link_change {
    pixmoor_link_event event;
    uint16_t sprite;
    /* SPRITE_CHANGED: the cells written (width or height 0 when only the
     * size was sent), and whether the sprite's size changed. */
    uint8_t x, y, width, height;
    uint8_t resized;
} pixmoor_link_change;

/* Writes count bytes to the host (a blocking UART write will do: the
 * answers are short). */
typedef void (*pixmoor_link_write)(void* context, const uint8_t* bytes, size_t count);
/* Called once for each change, after the RAM bank holds it. */
typedef void (*pixmoor_link_on_change)(void* context, const pixmoor_link_change* change);

/* The receiver. Fill it with pixmoor_link_init only; the firmware may read
 * current, and Last Sprite from the bank's count. Names that begin with
 * priv_ are the receiver's own. */
typedef struct pixmoor_link {
    uint8_t* bank;
    size_t bank_bytes;
    uint16_t capacity;
    uint8_t format;
    pixmoor_link_write write;
    void* context;
    uint16_t current;

    uint8_t priv_state;
    uint8_t priv_session;  /* a hello came since the start */
    uint8_t priv_expected; /* the sequence number applied next */
    uint8_t priv_type;
    uint8_t priv_sequence;
    uint8_t priv_crc_got;
    uint16_t priv_length;
    uint16_t priv_got;
    uint32_t priv_crc;      /* running, over length, type, sequence, payload */
    uint32_t priv_received; /* the frame's own CRC field */
    uint8_t priv_payload[PIXMOOR_LINK_MAX_PAYLOAD];
    uint8_t priv_answer[PIXMOOR_LINK_HEAD_BYTES + PIXMOOR_LINK_BOARD_HELLO_BYTES +
                        PIXMOOR_LINK_CRC_BYTES];
} pixmoor_link;

/* A compile-time check of PIXMOOR_LINK_MAX_PAYLOAD: an array of negative
 * size otherwise. */
typedef char
    pixmoor_priv_link_payload_check[(PIXMOOR_LINK_MAX_PAYLOAD >=
                                         PIXMOOR_LINK_PIXELS_HEAD + 2u * PIXMOOR_BANK_EDGE &&
                                     PIXMOOR_LINK_MAX_PAYLOAD <= PIXMOOR_LINK_WHOLE_SPRITE)
                                        ? 1
                                        : -1];

/* CRC-32 as zlib's crc32 computes it (reflected, polynomial 0xEDB88320): a
 * table of 1 KB, one look-up a byte. */
static const uint32_t pixmoor_priv_crc_table[256] = {
    0x00000000u, 0x77073096u, 0xEE0E612Cu, 0x990951BAu, 0x076DC419u, 0x706AF48Fu, 0xE963A535u,
    0x9E6495A3u, 0x0EDB8832u, 0x79DCB8A4u, 0xE0D5E91Eu, 0x97D2D988u, 0x09B64C2Bu, 0x7EB17CBDu,
    0xE7B82D07u, 0x90BF1D91u, 0x1DB71064u, 0x6AB020F2u, 0xF3B97148u, 0x84BE41DEu, 0x1ADAD47Du,
    0x6DDDE4EBu, 0xF4D4B551u, 0x83D385C7u, 0x136C9856u, 0x646BA8C0u, 0xFD62F97Au, 0x8A65C9ECu,
    0x14015C4Fu, 0x63066CD9u, 0xFA0F3D63u, 0x8D080DF5u, 0x3B6E20C8u, 0x4C69105Eu, 0xD56041E4u,
    0xA2677172u, 0x3C03E4D1u, 0x4B04D447u, 0xD20D85FDu, 0xA50AB56Bu, 0x35B5A8FAu, 0x42B2986Cu,
    0xDBBBC9D6u, 0xACBCF940u, 0x32D86CE3u, 0x45DF5C75u, 0xDCD60DCFu, 0xABD13D59u, 0x26D930ACu,
    0x51DE003Au, 0xC8D75180u, 0xBFD06116u, 0x21B4F4B5u, 0x56B3C423u, 0xCFBA9599u, 0xB8BDA50Fu,
    0x2802B89Eu, 0x5F058808u, 0xC60CD9B2u, 0xB10BE924u, 0x2F6F7C87u, 0x58684C11u, 0xC1611DABu,
    0xB6662D3Du, 0x76DC4190u, 0x01DB7106u, 0x98D220BCu, 0xEFD5102Au, 0x71B18589u, 0x06B6B51Fu,
    0x9FBFE4A5u, 0xE8B8D433u, 0x7807C9A2u, 0x0F00F934u, 0x9609A88Eu, 0xE10E9818u, 0x7F6A0DBBu,
    0x086D3D2Du, 0x91646C97u, 0xE6635C01u, 0x6B6B51F4u, 0x1C6C6162u, 0x856530D8u, 0xF262004Eu,
    0x6C0695EDu, 0x1B01A57Bu, 0x8208F4C1u, 0xF50FC457u, 0x65B0D9C6u, 0x12B7E950u, 0x8BBEB8EAu,
    0xFCB9887Cu, 0x62DD1DDFu, 0x15DA2D49u, 0x8CD37CF3u, 0xFBD44C65u, 0x4DB26158u, 0x3AB551CEu,
    0xA3BC0074u, 0xD4BB30E2u, 0x4ADFA541u, 0x3DD895D7u, 0xA4D1C46Du, 0xD3D6F4FBu, 0x4369E96Au,
    0x346ED9FCu, 0xAD678846u, 0xDA60B8D0u, 0x44042D73u, 0x33031DE5u, 0xAA0A4C5Fu, 0xDD0D7CC9u,
    0x5005713Cu, 0x270241AAu, 0xBE0B1010u, 0xC90C2086u, 0x5768B525u, 0x206F85B3u, 0xB966D409u,
    0xCE61E49Fu, 0x5EDEF90Eu, 0x29D9C998u, 0xB0D09822u, 0xC7D7A8B4u, 0x59B33D17u, 0x2EB40D81u,
    0xB7BD5C3Bu, 0xC0BA6CADu, 0xEDB88320u, 0x9ABFB3B6u, 0x03B6E20Cu, 0x74B1D29Au, 0xEAD54739u,
    0x9DD277AFu, 0x04DB2615u, 0x73DC1683u, 0xE3630B12u, 0x94643B84u, 0x0D6D6A3Eu, 0x7A6A5AA8u,
    0xE40ECF0Bu, 0x9309FF9Du, 0x0A00AE27u, 0x7D079EB1u, 0xF00F9344u, 0x8708A3D2u, 0x1E01F268u,
    0x6906C2FEu, 0xF762575Du, 0x806567CBu, 0x196C3671u, 0x6E6B06E7u, 0xFED41B76u, 0x89D32BE0u,
    0x10DA7A5Au, 0x67DD4ACCu, 0xF9B9DF6Fu, 0x8EBEEFF9u, 0x17B7BE43u, 0x60B08ED5u, 0xD6D6A3E8u,
    0xA1D1937Eu, 0x38D8C2C4u, 0x4FDFF252u, 0xD1BB67F1u, 0xA6BC5767u, 0x3FB506DDu, 0x48B2364Bu,
    0xD80D2BDAu, 0xAF0A1B4Cu, 0x36034AF6u, 0x41047A60u, 0xDF60EFC3u, 0xA867DF55u, 0x316E8EEFu,
    0x4669BE79u, 0xCB61B38Cu, 0xBC66831Au, 0x256FD2A0u, 0x5268E236u, 0xCC0C7795u, 0xBB0B4703u,
    0x220216B9u, 0x5505262Fu, 0xC5BA3BBEu, 0xB2BD0B28u, 0x2BB45A92u, 0x5CB36A04u, 0xC2D7FFA7u,
    0xB5D0CF31u, 0x2CD99E8Bu, 0x5BDEAE1Du, 0x9B64C2B0u, 0xEC63F226u, 0x756AA39Cu, 0x026D930Au,
    0x9C0906A9u, 0xEB0E363Fu, 0x72076785u, 0x05005713u, 0x95BF4A82u, 0xE2B87A14u, 0x7BB12BAEu,
    0x0CB61B38u, 0x92D28E9Bu, 0xE5D5BE0Du, 0x7CDCEFB7u, 0x0BDBDF21u, 0x86D3D2D4u, 0xF1D4E242u,
    0x68DDB3F8u, 0x1FDA836Eu, 0x81BE16CDu, 0xF6B9265Bu, 0x6FB077E1u, 0x18B74777u, 0x88085AE6u,
    0xFF0F6A70u, 0x66063BCAu, 0x11010B5Cu, 0x8F659EFFu, 0xF862AE69u, 0x616BFFD3u, 0x166CCF45u,
    0xA00AE278u, 0xD70DD2EEu, 0x4E048354u, 0x3903B3C2u, 0xA7672661u, 0xD06016F7u, 0x4969474Du,
    0x3E6E77DBu, 0xAED16A4Au, 0xD9D65ADCu, 0x40DF0B66u, 0x37D83BF0u, 0xA9BCAE53u, 0xDEBB9EC5u,
    0x47B2CF7Fu, 0x30B5FFE9u, 0xBDBDF21Cu, 0xCABAC28Au, 0x53B39330u, 0x24B4A3A6u, 0xBAD03605u,
    0xCDD70693u, 0x54DE5729u, 0x23D967BFu, 0xB3667A2Eu, 0xC4614AB8u, 0x5D681B02u, 0x2A6F2B94u,
    0xB40BBE37u, 0xC30C8EA1u, 0x5A05DF1Bu, 0x2D02EF8Du,
};

/* Names that begin with pixmoor_priv_ are this header's own helpers. */

static inline uint32_t pixmoor_priv_crc_step(uint32_t c, uint8_t byte) {
    return pixmoor_priv_crc_table[(c ^ byte) & 0xFFu] ^ (c >> 8u);
}

/* The CRC-32 of count bytes, continued from crc, the CRC of what came
 * before them (0 to begin), as zlib's crc32(crc, data, count). */
static inline uint32_t pixmoor_crc32(uint32_t crc, const void* data, size_t count) {
    const uint8_t* bytes = (const uint8_t*)data;
    uint32_t c = crc ^ 0xFFFFFFFFu;
    size_t i;
    PIXMOOR_ASSERT(data != NULL || count == 0u);
    if (data == NULL) return crc;
    for (i = 0u; i < count; ++i)
        c = pixmoor_priv_crc_step(c, bytes[i]);
    return c ^ 0xFFFFFFFFu;
}

static inline void pixmoor_priv_put16(uint8_t* p, unsigned value) {
    p[0] = (uint8_t)(value & 0xFFu);
    p[1] = (uint8_t)((value >> 8u) & 0xFFu);
}

static inline void pixmoor_priv_put32(uint8_t* p, uint32_t value) {
    pixmoor_priv_put16(p, (unsigned)(value & 0xFFFFu));
    pixmoor_priv_put16(p + 2, (unsigned)(value >> 16u));
}

/* The number of records the RAM bank counts, within its capacity. */
static inline unsigned pixmoor_priv_link_records(const pixmoor_link* link) {
    const unsigned count = pixmoor_priv_le16(link->bank);
    return count < link->capacity ? count : link->capacity;
}

/* The CRC-32 of the bank file the RAM bank holds: its count word and the
 * records it counts (no more than the capacity). The same as zlib's crc32
 * of a file saved with those sprites. 0 for a link not initialised. */
static inline uint32_t pixmoor_link_bank_crc(const pixmoor_link* link) {
    PIXMOOR_ASSERT(link != NULL && link->bank != NULL);
    if (link == NULL || link->bank == NULL) return 0u;
    return pixmoor_crc32(0u, link->bank,
                         pixmoor_priv_record_offset(pixmoor_priv_link_records(link)));
}

/* States of the frame search. */
#define PIXMOOR_PRIV_SEEK 0u     /* looking for the marker's first byte */
#define PIXMOOR_PRIV_MARK 1u     /* its second byte */
#define PIXMOOR_PRIV_LENGTH_0 2u /* the length's low byte */
#define PIXMOOR_PRIV_LENGTH_1 3u
#define PIXMOOR_PRIV_TYPE 4u
#define PIXMOOR_PRIV_SEQUENCE 5u
#define PIXMOOR_PRIV_PAYLOAD 6u
#define PIXMOOR_PRIV_CHECK 7u /* the CRC's four bytes */

/* Makes link a receiver of frames into ram_bank, bank_bytes long, which
 * holds up to capacity sprites (1..500) in the bank file's layout: a count
 * word, then per sprite a width, a height and 32 x 32 words. The bank is
 * not changed: it holds what the firmware put there (zeros, or a bank
 * copied from flash) until the host sends more. format is the board's
 * (PIXMOOR_FORMAT_ARGB1555 or PIXMOOR_FORMAT_RGB565): the host converts its
 * colours to it. write sends the answers; context goes to it and to the
 * change callback. A refused call leaves the link unusable (feed refuses it). */
static inline pixmoor_status pixmoor_link_init(pixmoor_link* link, void* ram_bank,
                                               size_t bank_bytes, unsigned capacity, int format,
                                               pixmoor_link_write write, void* context) {
    PIXMOOR_ASSERT(link != NULL);
    if (link == NULL) return PIXMOOR_ERROR_ARGUMENT;
    link->bank = NULL;
    PIXMOOR_ASSERT(ram_bank != NULL && ((uintptr_t)ram_bank & 1u) == 0u && write != NULL);
    if (ram_bank == NULL || ((uintptr_t)ram_bank & 1u) != 0u || write == NULL)
        return PIXMOOR_ERROR_ARGUMENT;
    PIXMOOR_ASSERT(format == PIXMOOR_FORMAT_ARGB1555 || format == PIXMOOR_FORMAT_RGB565);
    if (format != PIXMOOR_FORMAT_ARGB1555 && format != PIXMOOR_FORMAT_RGB565)
        return PIXMOOR_ERROR_FORMAT;
    PIXMOOR_ASSERT(capacity >= 1u && capacity <= PIXMOOR_BANK_MAX_SPRITES);
    if (capacity == 0u) return PIXMOOR_ERROR_EMPTY;
    if (capacity > PIXMOOR_BANK_MAX_SPRITES) return PIXMOOR_ERROR_TOO_MANY;
    PIXMOOR_ASSERT(bank_bytes >= pixmoor_priv_record_offset(capacity));
    if (bank_bytes < pixmoor_priv_record_offset(capacity)) return PIXMOOR_ERROR_TRUNCATED;
    link->bank_bytes = bank_bytes;
    link->capacity = (uint16_t)capacity;
    link->format = (uint8_t)format;
    link->write = write;
    link->context = context;
    link->current = 0u;
    link->priv_state = (uint8_t)PIXMOOR_PRIV_SEEK;
    link->priv_session = 0u;
    link->priv_expected = 0u;
    link->priv_type = 0u;
    link->priv_sequence = 0u;
    link->priv_crc_got = 0u;
    link->priv_length = 0u;
    link->priv_got = 0u;
    link->priv_crc = 0u;
    link->priv_received = 0u;
    link->bank = (uint8_t*)ram_bank;
    return PIXMOOR_OK;
}

/* Sends the frame whose payload (extra bytes) is in place in the answer. */
static inline void pixmoor_priv_link_send(pixmoor_link* link, unsigned type, uint8_t sequence,
                                          unsigned extra) {
    uint8_t* a = link->priv_answer;
    const size_t checked = 4u + (size_t)extra; /* length, type, sequence, payload */
    a[0] = (uint8_t)PIXMOOR_LINK_MARK_0;
    a[1] = (uint8_t)PIXMOOR_LINK_MARK_1;
    pixmoor_priv_put16(a + 2, extra);
    a[4] = (uint8_t)type;
    a[5] = sequence;
    pixmoor_priv_put32(a + 2 + checked, pixmoor_crc32(0u, a + 2, checked));
    link->write(link->context, a, 2u + checked + PIXMOOR_LINK_CRC_BYTES);
}

/* The board's hello as a payload in the answer. */
static inline unsigned pixmoor_priv_link_board_hello(pixmoor_link* link) {
    uint8_t* p = link->priv_answer + PIXMOOR_LINK_HEAD_BYTES;
    p[0] = (uint8_t)PIXMOOR_LINK_PROTOCOL;
    p[1] = link->format;
    pixmoor_priv_put16(p + 2, link->capacity);
    pixmoor_priv_put16(p + 4, PIXMOOR_LINK_MAX_PAYLOAD);
    pixmoor_priv_put16(p + 6, pixmoor_priv_le16(link->bank));
    pixmoor_priv_put32(p + 8, pixmoor_link_bank_crc(link));
    p[12] = (uint8_t)(link->priv_session != 0u ? 0u : PIXMOOR_LINK_FRESH);
    return PIXMOOR_LINK_BOARD_HELLO_BYTES;
}

static inline void pixmoor_priv_link_refuse(pixmoor_link* link, unsigned reason, unsigned detail) {
    link->priv_answer[PIXMOOR_LINK_HEAD_BYTES] = (uint8_t)reason;
    link->priv_answer[PIXMOOR_LINK_HEAD_BYTES + 1u] = (uint8_t)(detail & 0xFFu);
    pixmoor_priv_link_send(link, PIXMOOR_LINK_REFUSE, link->priv_sequence, 2u);
}

/* The acknowledgement of the frame received; a checksum query's carries
 * the bank's count and CRC-32. */
static inline void pixmoor_priv_link_ack(pixmoor_link* link) {
    unsigned extra = 0u;
    if (link->priv_type == PIXMOOR_LINK_CHECKSUM) {
        uint8_t* p = link->priv_answer + PIXMOOR_LINK_HEAD_BYTES;
        pixmoor_priv_put16(p, pixmoor_priv_le16(link->bank));
        pixmoor_priv_put32(p + 2, pixmoor_link_bank_crc(link));
        extra = 6u;
    }
    pixmoor_priv_link_send(link, PIXMOOR_LINK_ACK, link->priv_sequence, extra);
}

/* Announces the board to the host: a hello of the board's own, for a
 * firmware that has just started, so that the host sends everything again. */
static inline pixmoor_status pixmoor_link_hello(pixmoor_link* link) {
    PIXMOOR_ASSERT(link != NULL && link->bank != NULL);
    if (link == NULL || link->bank == NULL) return PIXMOOR_ERROR_ARGUMENT;
    pixmoor_priv_link_send(link, PIXMOOR_LINK_HELLO, 0u, pixmoor_priv_link_board_hello(link));
    return PIXMOOR_OK;
}

/* A pixels frame into the bank: 0, or the reason it is refused. */
static inline unsigned pixmoor_priv_link_pixels(pixmoor_link* link, pixmoor_link_change* change) {
    const uint8_t* p = link->priv_payload;
    unsigned sprite, width, height, x, y, w, h, row;
    uint8_t* record;
    if (link->priv_length < PIXMOOR_LINK_PIXELS_HEAD) return PIXMOOR_LINK_REFUSE_LENGTH;
    sprite = pixmoor_priv_le16(p);
    width = p[2];
    height = p[3];
    x = p[4];
    y = p[5];
    w = p[6];
    h = p[7];
    if (sprite >= link->capacity) return PIXMOOR_LINK_REFUSE_SPRITE;
    if (width < 1u || width > PIXMOOR_BANK_EDGE || height < 1u || height > PIXMOOR_BANK_EDGE)
        return PIXMOOR_LINK_REFUSE_SIZE;
    /* Each at most 255: the sums cannot wrap. */
    if (x + w > PIXMOOR_BANK_EDGE || y + h > PIXMOOR_BANK_EDGE)
        return PIXMOOR_LINK_REFUSE_RECTANGLE;
    if (link->priv_length != PIXMOOR_LINK_PIXELS_HEAD + 2u * w * h)
        return PIXMOOR_LINK_REFUSE_LENGTH;
    record = link->bank + pixmoor_priv_record_offset(sprite);
    change->resized =
        (uint8_t)(pixmoor_priv_le16(record) != width || pixmoor_priv_le16(record + 2) != height);
    pixmoor_priv_put16(record, width);
    pixmoor_priv_put16(record + 2, height);
    /* Words travel in the file's byte order: each row is a copy of bytes. */
    for (row = 0u; row < h; ++row) {
        uint8_t* to = record + 4u + 2u * ((y + row) * PIXMOOR_BANK_EDGE + x);
        const uint8_t* from = p + PIXMOOR_LINK_PIXELS_HEAD + 2u * w * row;
        unsigned k;
        for (k = 0u; k < 2u * w; ++k)
            to[k] = from[k];
    }
    change->event = PIXMOOR_LINK_SPRITE_CHANGED;
    change->sprite = (uint16_t)sprite;
    change->x = (uint8_t)x;
    change->y = (uint8_t)y;
    change->width = (uint8_t)w;
    change->height = (uint8_t)h;
    return 0u;
}

/* Last Sprite or the current sprite: 0, or the reason it is refused. */
static inline unsigned pixmoor_priv_link_number(pixmoor_link* link, pixmoor_link_change* change) {
    unsigned number;
    if (link->priv_length != 2u) return PIXMOOR_LINK_REFUSE_LENGTH;
    number = pixmoor_priv_le16(link->priv_payload);
    if (number >= link->capacity) return PIXMOOR_LINK_REFUSE_SPRITE;
    change->sprite = (uint16_t)number;
    if (link->priv_type == PIXMOOR_LINK_LAST_SPRITE) {
        pixmoor_priv_put16(link->bank, number + 1u);
        change->event = PIXMOOR_LINK_LAST_CHANGED;
    } else {
        link->current = (uint16_t)number;
        change->event = PIXMOOR_LINK_CURRENT_CHANGED;
    }
    return 0u;
}

/* A frame whose CRC was found right, in sequence: applied, or the reason
 * it is refused. */
static inline unsigned pixmoor_priv_link_apply(pixmoor_link* link, pixmoor_link_change* change) {
    switch (link->priv_type) {
    case PIXMOOR_LINK_PIXELS:
        return pixmoor_priv_link_pixels(link, change);
    case PIXMOOR_LINK_LAST_SPRITE:
    case PIXMOOR_LINK_CURRENT_SPRITE:
        return pixmoor_priv_link_number(link, change);
    case PIXMOOR_LINK_CHECKSUM:
        return link->priv_length == 0u ? 0u : PIXMOOR_LINK_REFUSE_LENGTH;
    default:
        return PIXMOOR_LINK_REFUSE_TYPE;
    }
}

/* A whole frame has arrived: checked, applied once, answered. */
static inline void pixmoor_priv_link_frame(pixmoor_link* link, pixmoor_link_on_change on_change) {
    pixmoor_link_change change = {PIXMOOR_LINK_SPRITE_CHANGED, 0u, 0u, 0u, 0u, 0u, 0u};
    unsigned behind, reason;
    if ((link->priv_crc ^ 0xFFFFFFFFu) != link->priv_received) {
        pixmoor_priv_link_refuse(link, PIXMOOR_LINK_REFUSE_CRC, link->priv_expected);
        return;
    }
    if (link->priv_type == PIXMOOR_LINK_HELLO) {
        /* A hello starts the sequence again after its own number. */
        if (link->priv_length < 1u) {
            pixmoor_priv_link_refuse(link, PIXMOOR_LINK_REFUSE_LENGTH, link->priv_expected);
        } else if (link->priv_payload[0] != PIXMOOR_LINK_PROTOCOL) {
            pixmoor_priv_link_refuse(link, PIXMOOR_LINK_REFUSE_VERSION, PIXMOOR_LINK_PROTOCOL);
        } else {
            pixmoor_priv_link_send(link, PIXMOOR_LINK_ACK, link->priv_sequence,
                                   pixmoor_priv_link_board_hello(link));
            link->priv_session = 1u;
            link->priv_expected = (uint8_t)((link->priv_sequence + 1u) & 0xFFu);
        }
        return;
    }
    if (link->priv_session == 0u) {
        pixmoor_priv_link_refuse(link, PIXMOOR_LINK_REFUSE_NO_HELLO, 0u);
        return;
    }
    if (link->priv_sequence != link->priv_expected) {
        /* Up to 127 behind: a retry of a frame applied already (its answer
         * was lost), answered again and not applied. Otherwise one ahead,
         * after a frame that was lost. */
        behind = ((unsigned)link->priv_expected - link->priv_sequence) & 0xFFu;
        if (behind < 128u)
            pixmoor_priv_link_ack(link);
        else
            pixmoor_priv_link_refuse(link, PIXMOOR_LINK_REFUSE_ORDER, link->priv_expected);
        return;
    }
    reason = pixmoor_priv_link_apply(link, &change);
    if (reason != 0u) {
        pixmoor_priv_link_refuse(link, reason, link->priv_expected);
        return;
    }
    link->priv_expected = (uint8_t)((link->priv_expected + 1u) & 0xFFu);
    pixmoor_priv_link_ack(link);
    if (on_change != NULL && link->priv_type != PIXMOOR_LINK_CHECKSUM)
        on_change(link->context, &change);
}

/* Takes count bytes from the line, in any pieces (a byte at a time, or
 * all that a DMA transfer brought): every frame completed among them is
 * checked, applied to the RAM bank, answered through write and reported to
 * on_change (which may be NULL). */
static inline pixmoor_status pixmoor_link_feed(pixmoor_link* link, const void* data, size_t count,
                                               pixmoor_link_on_change on_change) {
    const uint8_t* bytes = (const uint8_t*)data;
    size_t i = 0u;
    PIXMOOR_ASSERT(link != NULL && link->bank != NULL && (data != NULL || count == 0u));
    if (link == NULL || link->bank == NULL || (data == NULL && count != 0u))
        return PIXMOOR_ERROR_ARGUMENT;
    while (i < count) {
        const uint8_t b = bytes[i];
        switch (link->priv_state) {
        case PIXMOOR_PRIV_SEEK:
            while (i < count && bytes[i] != PIXMOOR_LINK_MARK_0)
                ++i;
            if (i < count) {
                link->priv_state = (uint8_t)PIXMOOR_PRIV_MARK;
                ++i;
            }
            break;
        case PIXMOOR_PRIV_MARK:
            if (b == PIXMOOR_LINK_MARK_1)
                link->priv_state = (uint8_t)PIXMOOR_PRIV_LENGTH_0;
            else if (b != PIXMOOR_LINK_MARK_0)
                link->priv_state = (uint8_t)PIXMOOR_PRIV_SEEK;
            ++i;
            break;
        case PIXMOOR_PRIV_LENGTH_0:
            link->priv_length = b;
            link->priv_crc = pixmoor_priv_crc_step(0xFFFFFFFFu, b);
            link->priv_state = (uint8_t)PIXMOOR_PRIV_LENGTH_1;
            ++i;
            break;
        case PIXMOOR_PRIV_LENGTH_1:
            link->priv_length = (uint16_t)(link->priv_length | ((unsigned)b << 8u));
            link->priv_crc = pixmoor_priv_crc_step(link->priv_crc, b);
            /* Too long for any frame: a false marker, or a damaged length. */
            link->priv_state =
                (uint8_t)(link->priv_length > PIXMOOR_LINK_MAX_PAYLOAD ? PIXMOOR_PRIV_SEEK
                                                                       : PIXMOOR_PRIV_TYPE);
            ++i;
            break;
        case PIXMOOR_PRIV_TYPE:
            link->priv_type = b;
            link->priv_crc = pixmoor_priv_crc_step(link->priv_crc, b);
            link->priv_state = (uint8_t)PIXMOOR_PRIV_SEQUENCE;
            ++i;
            break;
        case PIXMOOR_PRIV_SEQUENCE:
            link->priv_sequence = b;
            link->priv_crc = pixmoor_priv_crc_step(link->priv_crc, b);
            link->priv_got = 0u;
            link->priv_crc_got = 0u;
            link->priv_received = 0u;
            link->priv_state =
                (uint8_t)(link->priv_length != 0u ? PIXMOOR_PRIV_PAYLOAD : PIXMOOR_PRIV_CHECK);
            ++i;
            break;
        case PIXMOOR_PRIV_PAYLOAD: {
            /* The bulk of every frame: as many bytes as are here and the
             * payload still lacks, each copied and taken into the CRC. */
            size_t take = (size_t)link->priv_length - link->priv_got;
            size_t k;
            uint8_t* to = link->priv_payload + link->priv_got;
            const uint8_t* from = bytes + i;
            uint32_t crc = link->priv_crc;
            if (take > count - i) take = count - i;
            for (k = 0u; k < take; ++k) {
                const uint8_t byte = from[k];
                to[k] = byte;
                crc = pixmoor_priv_crc_step(crc, byte);
            }
            link->priv_crc = crc;
            link->priv_got = (uint16_t)(link->priv_got + take);
            i += take;
            if (link->priv_got == link->priv_length) link->priv_state = (uint8_t)PIXMOOR_PRIV_CHECK;
            break;
        }
        case PIXMOOR_PRIV_CHECK:
            link->priv_received |= (uint32_t)b << (8u * link->priv_crc_got);
            ++link->priv_crc_got;
            ++i;
            if (link->priv_crc_got == PIXMOOR_LINK_CRC_BYTES) {
                link->priv_state = (uint8_t)PIXMOOR_PRIV_SEEK;
                pixmoor_priv_link_frame(link, on_change);
            }
            break;
        default:
            link->priv_state = (uint8_t)PIXMOOR_PRIV_SEEK;
            break;
        }
    }
    return PIXMOOR_OK;
}

#ifdef __cplusplus
}
#endif

#endif /* PIXMOOR_LINK_RECEIVER_H_INCLUDED */
