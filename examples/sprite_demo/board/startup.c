/* Start-up for the Cortex-M7 without a C library: the vector table, the
 * copy of .data and the clearing of .bss, the FPU switched on, then main.
 * Output and exit go through ARM semihosting (bkpt 0xAB). */
#include "board.h"

#include <stddef.h>
#include <stdint.h>

extern uint32_t __data_start, __data_end, __data_load, __bss_start, __bss_end;
int main(void);
void Reset_Handler(void) __attribute__((noreturn));
void Fault_Handler(void) __attribute__((noreturn));

#define SYS_WRITE0 0x04u
#define SYS_EXIT 0x18u
#define EXIT_APPLICATION_DONE 0x20026u /* ADP_Stopped_ApplicationExit */
#define EXIT_RUNTIME_ERROR 0x20023u    /* ADP_Stopped_RunTimeErrorUnknown */

static uint32_t semihost(uint32_t operation, const void* argument) {
    register uint32_t r0 __asm__("r0") = operation;
    register const void* r1 __asm__("r1") = argument;
    __asm__ volatile("bkpt 0xAB" : "+r"(r0) : "r"(r1) : "memory");
    return r0;
}

void board_print(const char* text) {
    semihost(SYS_WRITE0, text);
}

void board_print_hex(uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    char text[11];
    int i;
    text[0] = '0';
    text[1] = 'x';
    for (i = 0; i < 8; ++i)
        text[2 + i] = digits[(value >> (28 - 4 * i)) & 0xFu];
    text[10] = '\0';
    board_print(text);
}

void board_print_number(uint32_t value) {
    char text[11];
    int i = 10;
    text[i] = '\0';
    do {
        text[--i] = (char)('0' + value % 10u);
        value /= 10u;
    } while (value != 0);
    board_print(text + i);
}

void board_exit(int status) {
    /* On 32-bit ARM the reason code itself is the argument. */
    semihost(SYS_EXIT,
             (const void*)(uintptr_t)(status == 0 ? EXIT_APPLICATION_DONE : EXIT_RUNTIME_ERROR));
    for (;;) {
    }
}

void Reset_Handler(void) {
    uint32_t* to = &__data_start;
    const uint32_t* from = &__data_load;
    volatile uint32_t* const cpacr = (volatile uint32_t*)0xE000ED88u;
    while (to < &__data_end)
        *to++ = *from++;
    for (to = &__bss_start; to < &__bss_end; ++to)
        *to = 0;
    /* Full access to CP10 and CP11: the hard-float build may use the FPU. */
    *cpacr |= 0xFu << 20;
    __asm__ volatile("dsb\n\tisb" ::: "memory");
    board_exit(main());
}

void Fault_Handler(void) {
    board_print("fault\n");
    board_exit(1);
}

/* An interrupt the program has no handler for stops it as a fault would. */
void Unexpected_Interrupt(void);
void Unexpected_Interrupt(void) {
    Fault_Handler();
}

/* The serial port's receive interrupt, for a program that has one (uart.c). */
void UART0_RX_Handler(void) __attribute__((weak, alias("Unexpected_Interrupt")));

/* The vector table after its first word, the initial stack pointer, which
 * the linker script puts in front: reset, NMI and the faults up to usage
 * fault, four reserved words, the system's own exceptions (unused here),
 * and the board's interrupt 0, UART0's receive. */
__attribute__((section(".vectors"), used)) static void (*const vectors[])(void) = {
    Reset_Handler,
    /* NMI, hard fault, memory management, bus and usage fault */
    Fault_Handler, Fault_Handler, Fault_Handler, Fault_Handler, Fault_Handler,
    /* reserved */
    0, 0, 0, 0,
    /* SVCall, debug monitor, reserved, PendSV, SysTick */
    Fault_Handler, Fault_Handler, 0, Fault_Handler, Fault_Handler,
    /* interrupt 0 */
    UART0_RX_Handler};

/* GCC may turn loops and struct copies into calls to these even when
 * freestanding. */
void* memcpy(void* to, const void* from, size_t n);
void* memset(void* to, int value, size_t n);
void* memmove(void* to, const void* from, size_t n);
int memcmp(const void* a, const void* b, size_t n);

void* memcpy(void* to, const void* from, size_t n) {
    unsigned char* t = (unsigned char*)to;
    const unsigned char* f = (const unsigned char*)from;
    while (n--)
        *t++ = *f++;
    return to;
}

void* memset(void* to, int value, size_t n) {
    unsigned char* t = (unsigned char*)to;
    while (n--)
        *t++ = (unsigned char)value;
    return to;
}

void* memmove(void* to, const void* from, size_t n) {
    unsigned char* t = (unsigned char*)to;
    const unsigned char* f = (const unsigned char*)from;
    if (t < f)
        while (n--)
            *t++ = *f++;
    else
        while (n--)
            t[n] = f[n];
    return to;
}

int memcmp(const void* a, const void* b, size_t n) {
    const unsigned char* x = (const unsigned char*)a;
    const unsigned char* y = (const unsigned char*)b;
    for (; n; --n, ++x, ++y)
        if (*x != *y) return *x < *y ? -1 : 1;
    return 0;
}
