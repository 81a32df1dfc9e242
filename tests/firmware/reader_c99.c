/* The firmware reader built as C99 with the warnings a firmware build turns
 * on (see CMakeLists.txt), and with an assertion hook of its own. */
static unsigned assert_failures;
#define PIXMOOR_ASSERT(condition) ((void)((condition) ? 0u : ++assert_failures))

#include "reader_c99.h"

pixmoor_status c99_bank_open(pixmoor_bank* bank, const void* data, size_t length) {
    return pixmoor_bank_open(bank, data, length);
}

pixmoor_status c99_bank_sprite(const pixmoor_bank* bank, unsigned k, pixmoor_sprite* sprite) {
    return pixmoor_bank_sprite(bank, k, sprite);
}

pixmoor_status c99_draw(const pixmoor_frame* frame, const pixmoor_sprite* sprite, int x, int y,
                        const pixmoor_draw_options* options) {
    return pixmoor_draw(frame, sprite, x, y, options);
}

long c99_bank_version(void) {
    return PIXMOOR_BANK_VERSION;
}

unsigned c99_assert_failures(void) {
    return assert_failures;
}
