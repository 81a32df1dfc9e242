/* The bank files themselves, linked as they are, for the reader (a firmware
 * might as well read them from an SD card into RAM): two in the internal
 * flash, and the one the build cut from coins.png in the QSPI flash. */
    .section .rodata.banks, "a"
    .balign 4
    .global hero_bank, hero_bank_end, tiles_bank, tiles_bank_end
hero_bank:
    .incbin "hero.bin"
hero_bank_end:
    .balign 4
tiles_bank:
    .incbin "tiles.bin"
tiles_bank_end:

    .section .qspi_flash.banks, "a"
    .balign 4
    .global coins_bank, coins_bank_end
coins_bank:
    .incbin COINS_BANK
coins_bank_end:
