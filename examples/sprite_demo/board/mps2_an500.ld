/* Memory of the emulated Cortex-M7 board (qemu -M mps2-an500): code and
 * constants in SSRAM1 at 0, which stands in for the internal flash; data
 * and stack in SSRAM2/3; a separate region standing in for the external
 * QSPI flash, which takes the sprites placed in section .qspi_flash. On the
 * STM32F746G Discovery the QSPI flash is mapped at 0x90000000 (16 MB):
 *     QSPI (r) : ORIGIN = 0x90000000, LENGTH = 16M */
MEMORY
{
    FLASH (rx) : ORIGIN = 0x00000000, LENGTH = 4M
    RAM (rwx)  : ORIGIN = 0x20000000, LENGTH = 4M
    QSPI (r)   : ORIGIN = 0x60000000, LENGTH = 16M
}

ENTRY(Reset_Handler)

__stack_top = ORIGIN(RAM) + LENGTH(RAM);

SECTIONS
{
    .text :
    {
        LONG(__stack_top)
        KEEP(*(.vectors))
        *(.text*)
        *(.rodata*)
        . = ALIGN(4);
    } > FLASH

    /* The pixel words of "to-c --section .qspi_flash" (their descriptors
     * stay in .rodata, in the internal flash) and banks linked there; KEEP,
     * so that --gc-sections drops nothing a bank holds. */
    .qspi_flash :
    {
        . = ALIGN(32);
        KEEP(*(.qspi_flash*))
    } > QSPI

    .data :
    {
        . = ALIGN(4);
        __data_start = .;
        *(.data*)
        . = ALIGN(4);
        __data_end = .;
    } > RAM AT > FLASH
    __data_load = LOADADDR(.data);

    .bss (NOLOAD) :
    {
        . = ALIGN(4);
        __bss_start = .;
        *(.bss*)
        *(COMMON)
        . = ALIGN(4);
        __bss_end = .;
    } > RAM

    /DISCARD/ : { *(.ARM.exidx*) *(.comment) }
}
