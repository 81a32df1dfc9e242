/* UART0 of the emulated board (the CMSDK APB UART of qemu's mps2-an500, its
 * first serial port): received bytes go by interrupt into a ring buffer,
 * which the main loop empties; bytes are written by waiting for room. On
 * the STM32F7 Discovery the same part is USART1 (the ST-LINK's virtual COM
 * port) with its RXNE interrupt. */
#include "board.h"

#include <stddef.h>
#include <stdint.h>

#define UART0_BASE 0x40004000u
#define UART_DATA (*(volatile uint32_t*)(UART0_BASE + 0x00u))
#define UART_STATE (*(volatile uint32_t*)(UART0_BASE + 0x04u))
#define UART_CTRL (*(volatile uint32_t*)(UART0_BASE + 0x08u))
#define UART_INTCLEAR (*(volatile uint32_t*)(UART0_BASE + 0x0Cu))
#define UART_BAUDDIV (*(volatile uint32_t*)(UART0_BASE + 0x10u))
#define STATE_TX_FULL 1u
#define STATE_RX_FULL 2u
#define CTRL_TX_ENABLE 1u
#define CTRL_RX_ENABLE 2u
#define CTRL_RX_INTERRUPT 8u
#define INT_RX 2u

#define NVIC_ISER0 (*(volatile uint32_t*)0xE000E100u)
#define UART0_RX_IRQ 0u

#define SYSTEM_CLOCK 25000000u
#define BAUD 115200u

/* A power of two: the indices run freely and are masked. The interrupt
 * writes head, the main loop tail; each reads the other's. */
#define RING_BYTES 4096u
static volatile uint8_t ring[RING_BYTES];
static volatile uint32_t ring_head, ring_tail;

void UART0_RX_Handler(void);

void UART0_RX_Handler(void) {
    /* Cleared first: a byte arriving while the loop runs raises it again. */
    UART_INTCLEAR = INT_RX;
    while ((UART_STATE & STATE_RX_FULL) != 0u) {
        const uint8_t byte = (uint8_t)(UART_DATA & 0xFFu);
        /* A full ring drops the byte; the link's CRC and retry mend that. */
        if (ring_head - ring_tail < RING_BYTES) {
            ring[ring_head & (RING_BYTES - 1u)] = byte;
            ++ring_head;
        }
    }
}

void board_uart_start(void) {
    UART_BAUDDIV = SYSTEM_CLOCK / BAUD;
    UART_CTRL = CTRL_TX_ENABLE | CTRL_RX_ENABLE | CTRL_RX_INTERRUPT;
    NVIC_ISER0 = 1u << UART0_RX_IRQ;
}

size_t board_uart_read(uint8_t* to, size_t room) {
    size_t n = 0;
    while (n < room && ring_tail != ring_head) {
        to[n++] = ring[ring_tail & (RING_BYTES - 1u)];
        ++ring_tail;
    }
    return n;
}

void board_uart_wait(void) {
    /* With interrupts masked, a byte that came after the check still wakes
     * the wait, and is taken once they are unmasked. */
    __asm__ volatile("cpsid i" ::: "memory");
    if (ring_tail == ring_head) __asm__ volatile("dsb\n\twfi" ::: "memory");
    __asm__ volatile("cpsie i\n\tisb" ::: "memory");
}

void board_uart_write(const uint8_t* bytes, size_t count) {
    size_t i;
    for (i = 0; i < count; ++i) {
        while ((UART_STATE & STATE_TX_FULL) != 0u) {
        }
        UART_DATA = bytes[i];
    }
}
