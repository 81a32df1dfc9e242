/* Writes the two full banks the LVGL tests draw, argb.bin and rgb.bin, into
 * the folder given: 500 sprites each, of sizes from 1 x 1 through odd ones to
 * 32 x 32, and of 1 to 1024 colours, with transparent pixels in two sprites of
 * three. The banks are as the window saves them, so that their words are what
 * to-lvgl takes: in argb.bin every transparent word is the one magenta, which
 * no opaque word matches; in rgb.bin the pixels to leave out are the key
 * colour, which no other pixel has. */
#include <stdio.h>

#define COUNT 500
/* The transparent word of argb.bin and the key of rgb.bin (magenta both). */
#define CLEAR_WORD 0x7C1Fu
#define KEY_WORD 0xF81Fu

/* A small hash, so that colours and transparent pixels fall everywhere. */
static unsigned Mix(unsigned a, unsigned b, unsigned c) {
    unsigned h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    return h ^ (h >> 13);
}

/* The first sprites are the edge cases: 1 x 1, 32 x 32, a column, a row. */
static unsigned Wide(int k) {
    static const unsigned first[] = {1, 32, 31, 1, 32};
    return k < 5 ? first[k] : 1u + (unsigned)(k * 7) % 32u;
}

static unsigned Height(int k) {
    static const unsigned first[] = {1, 32, 17, 32, 1};
    return k < 5 ? first[k] : 1u + (unsigned)(k * 13) % 32u;
}

/* Colours a sprite: around each palette size LVGL offers. */
static unsigned Colours(int k) {
    static const unsigned counts[] = {1, 2, 3, 4, 5, 15, 16, 17, 200, 255, 256, 1024};
    return counts[k % 12];
}

static unsigned Word(int k, int x, int y, int rgb565) {
    const unsigned colour =
        Mix(Mix((unsigned)x, (unsigned)y, (unsigned)k) % Colours(k), (unsigned)k, 7u);
    const int clear = k % 3 != 0 && Mix((unsigned)x, (unsigned)y, (unsigned)k + 1000u) % 4u == 0;
    unsigned word;
    if (rgb565) {
        word = colour & 0xFFFFu;
        if (clear) return KEY_WORD;
        return word == KEY_WORD ? word ^ 1u : word;
    }
    if (clear) return CLEAR_WORD;
    word = colour & 0x7FFFu;
    return 0x8000u | (word == CLEAR_WORD ? word ^ 1u : word);
}

static void Put_Word(FILE* file, unsigned word) {
    fputc((int)(word & 0xFFu), file);
    fputc((int)(word >> 8), file);
}

static int Write_Bank(const char* folder, const char* name, int rgb565) {
    char path[4096];
    FILE* file;
    int k, x, y;
    snprintf(path, sizeof path, "%s/%s", folder, name);
    file = fopen(path, "wb");
    if (!file) {
        perror(path);
        return 1;
    }
    Put_Word(file, COUNT);
    for (k = 0; k < COUNT; ++k) {
        Put_Word(file, (unsigned)Wide(k));
        Put_Word(file, (unsigned)Height(k));
        for (y = 0; y < 32; ++y)
            for (x = 0; x < 32; ++x)
                Put_Word(file, Word(k, x, y, rgb565));
    }
    return fclose(file) != 0;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: make_banks FOLDER\n");
        return 2;
    }
    return Write_Bank(argv[1], "argb.bin", 0) | Write_Bank(argv[1], "rgb.bin", 1);
}
