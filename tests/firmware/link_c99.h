#pragma once
// The live link's receiver as a C99 compiler builds it (link_c99.c), for
// the tests and the test boards to call.

#include "pixmoor_link.h"

#ifdef __cplusplus
extern "C" {
#endif

pixmoor_status c99_link_init(pixmoor_link* link, void* ram_bank, size_t bank_bytes,
                             unsigned capacity, int format, pixmoor_link_write write,
                             void* context);
pixmoor_status c99_link_feed(pixmoor_link* link, const void* data, size_t count,
                             pixmoor_link_on_change on_change);
pixmoor_status c99_link_hello(pixmoor_link* link);
uint32_t c99_link_bank_crc(const pixmoor_link* link);
uint32_t c99_crc32(uint32_t crc, const void* data, size_t count);
// How often PIXMOOR_ASSERT saw a false condition in this build.
unsigned c99_link_assert_failures(void);
size_t c99_link_size(void);

// The same receiver built with PIXMOOR_LINK_MAX_PAYLOAD 72 (link_c99_small.c):
// a type of its own, c99_small_link_size() bytes, aligned as a pointer.
size_t c99_small_link_size(void);
pixmoor_status c99_small_link_init(void* link, void* ram_bank, size_t bank_bytes, unsigned capacity,
                                   int format, pixmoor_link_write write, void* context);
pixmoor_status c99_small_link_feed(void* link, const void* data, size_t count,
                                   pixmoor_link_on_change on_change);
pixmoor_status c99_small_link_hello(void* link);

#ifdef __cplusplus
}
#endif
