/* The live link's receiver built as C99 with the warnings a firmware build
 * turns on (see CMakeLists.txt), and with an assertion hook of its own. */
static unsigned assert_failures;
#define PIXMOOR_ASSERT(condition) ((void)((condition) ? 0u : ++assert_failures))

#include "link_c99.h"

pixmoor_status c99_link_init(pixmoor_link* link, void* ram_bank, size_t bank_bytes,
                             unsigned capacity, int format, pixmoor_link_write write,
                             void* context) {
    return pixmoor_link_init(link, ram_bank, bank_bytes, capacity, format, write, context);
}

pixmoor_status c99_link_feed(pixmoor_link* link, const void* data, size_t count,
                             pixmoor_link_on_change on_change) {
    return pixmoor_link_feed(link, data, count, on_change);
}

pixmoor_status c99_link_hello(pixmoor_link* link) {
    return pixmoor_link_hello(link);
}

uint32_t c99_link_bank_crc(const pixmoor_link* link) {
    return pixmoor_link_bank_crc(link);
}

uint32_t c99_crc32(uint32_t crc, const void* data, size_t count) {
    return pixmoor_crc32(crc, data, count);
}

unsigned c99_link_assert_failures(void) {
    return assert_failures;
}

size_t c99_link_size(void) {
    return sizeof(pixmoor_link);
}
