/* The little the demo needs of its board: text out through semihosting
 * (the debugger's console; qemu prints it) and the end of the program. */
#ifndef SPRITE_DEMO_BOARD_H
#define SPRITE_DEMO_BOARD_H

#include <stdint.h>

void board_print(const char* text);
/* "name 0x0123ABCD" style numbers without a C library. */
void board_print_hex(uint32_t value);
void board_print_number(uint32_t value);
/* Ends the program: status 0 is success, anything else a failure. */
void board_exit(int status) __attribute__((noreturn));

#endif
