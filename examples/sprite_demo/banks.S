/* The bank files themselves, linked into flash as they are, for the reader
 * (a firmware might as well read them from an SD card into RAM). */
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
