/* The demo's frame buffer: every sprite drawn across each of its edges, and
 * a checksum of what was drawn printed through the board. */
#ifndef SPRITE_DEMO_FRAME_H
#define SPRITE_DEMO_FRAME_H

/* The reader as a header beside the project's own: the folder that
 * Pixmoor::bank_reader puts on the include path. */
#include "pixmoor_bank.h"

/* 0, or 1 when the reader refused a draw (its status is printed). */
int draw_everywhere(const pixmoor_sprite* sprite, const pixmoor_draw_options* options);
void print_sum(const char* name, unsigned k);

#endif
