#pragma once
// The firmware reader as a C99 compiler builds it (reader_c99.c), for the
// tests to call beside the C++ build of the same header.

#include "pixmoor_bank.h"

#ifdef __cplusplus
extern "C" {
#endif

pixmoor_status c99_bank_open(pixmoor_bank* bank, const void* data, size_t length);
pixmoor_status c99_bank_sprite(const pixmoor_bank* bank, unsigned k, pixmoor_sprite* sprite);
pixmoor_status c99_draw(const pixmoor_frame* frame, const pixmoor_sprite* sprite, int x, int y,
                        const pixmoor_draw_options* options);
long c99_bank_version(void);
// How often PIXMOOR_ASSERT saw a false condition in the C99 build.
unsigned c99_assert_failures(void);

#ifdef __cplusplus
}
#endif
