/* The live link's receiver built for the smallest payload a firmware may
 * choose (one row of 32 pixels), as C99 with a firmware's warnings. Its
 * receiver is a type of its own, so it is handled through void pointers. */
#define PIXMOOR_LINK_MAX_PAYLOAD 72u

#include "link_c99.h"

size_t c99_small_link_size(void) {
    return sizeof(pixmoor_link);
}

pixmoor_status c99_small_link_init(void* link, void* ram_bank, size_t bank_bytes, unsigned capacity,
                                   int format, pixmoor_link_write write, void* context) {
    return pixmoor_link_init((pixmoor_link*)link, ram_bank, bank_bytes, capacity, format, write,
                             context);
}

pixmoor_status c99_small_link_feed(void* link, const void* data, size_t count,
                                   pixmoor_link_on_change on_change) {
    return pixmoor_link_feed((pixmoor_link*)link, data, count, on_change);
}

pixmoor_status c99_small_link_hello(void* link) {
    return pixmoor_link_hello((pixmoor_link*)link);
}
