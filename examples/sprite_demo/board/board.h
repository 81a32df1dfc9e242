/* The little the demo needs of its board: text out through semihosting
 * (the debugger's console; qemu prints it), the end of the program, and for
 * the live view a serial port. */
#ifndef SPRITE_DEMO_BOARD_H
#define SPRITE_DEMO_BOARD_H

#include <stddef.h>
#include <stdint.h>

void board_print(const char* text);
/* "name 0x0123ABCD" style numbers without a C library. */
void board_print_hex(uint32_t value);
void board_print_number(uint32_t value);
/* Ends the program: status 0 is success, anything else a failure. */
void board_exit(int status) __attribute__((noreturn));

/* The serial port to the host (uart.c), 115200 8N1. Received bytes wait in
 * a ring buffer filled by the receive interrupt. */
void board_uart_start(void);
/* Takes up to room received bytes; how many there were. */
size_t board_uart_read(uint8_t* to, size_t room);
/* Sleeps until a byte has come (at once if one is waiting). */
void board_uart_wait(void);
void board_uart_write(const uint8_t* bytes, size_t count);

#endif
