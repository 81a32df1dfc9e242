/* Draws every image that pixmoor-tool to-lvgl wrote for the test banks
 * through LVGL's image widget onto a 16-bit display in memory, on a black and
 * then a white screen, and compares every pixel of the display with the bank
 * file: an opaque pixel shows its colour exactly (ARGB1555's green widened by
 * its top bit), a transparent one the screen, and so does everything around
 * the sprites. Built once for LVGL 9 and once for LVGL 8.
 *
 *   draw_images BANK_FOLDER */
#include "lvgl.h"

#include "a_indexed.h"
#include "a_plain.h"
#include "r_indexed.h"
#include "r_key.h"
#include "r_key_indexed.h"
#include "r_plain.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#if LVGL_VERSION_MAJOR >= 9
typedef lv_image_dsc_t Image;
#define Make_Image lv_image_create
#define Set_Source lv_image_set_src
#define Screen lv_screen_active
#else
typedef lv_img_dsc_t Image;
#define Make_Image lv_img_create
#define Set_Source lv_img_set_src
#define Screen lv_scr_act
#endif

/* One sprite a cell, with a margin that shows an image drawn too large. */
#define CELL 36
#define COLUMNS 25
#define ROWS 20
#define WIDE (CELL * COLUMNS)
#define HIGH (CELL * ROWS)
#define BANK_WORDS (1 + 500 * 1026)
#define KEY_WORD 0xF81Fu

typedef struct {
    const char* name;
    const char* bank;
    int rgb565;
    int key; /* RGB565: whether the key colour is left out */
    const Image* images;
    int count;
    int first;
} Variant;

static const Variant Variants[] = {
    {"argb plain", "argb.bin", 0, 0, a_plain_images, A_PLAIN_COUNT, A_PLAIN_FIRST},
    {"argb indexed", "argb.bin", 0, 0, a_indexed_images, A_INDEXED_COUNT, A_INDEXED_FIRST},
    {"rgb plain", "rgb.bin", 1, 0, r_plain_images, R_PLAIN_COUNT, R_PLAIN_FIRST},
    {"rgb indexed", "rgb.bin", 1, 0, r_indexed_images, R_INDEXED_COUNT, R_INDEXED_FIRST},
    {"rgb key", "rgb.bin", 1, 1, r_key_images, R_KEY_COUNT, R_KEY_FIRST},
    {"rgb key indexed", "rgb.bin", 1, 1, r_key_indexed_images, R_KEY_INDEXED_COUNT,
     R_KEY_INDEXED_FIRST},
};

/* 4-byte aligned, as LVGL wants its draw buffers. */
static uint32_t Frame_Words[WIDE * HIGH / 2];
static const uint16_t* const Frame = (const uint16_t*)Frame_Words;
static uint16_t Bank[BANK_WORDS];

static int Read_Bank(const char* folder, const char* name) {
    char path[4096];
    unsigned char bytes[2];
    FILE* file;
    size_t i;
    snprintf(path, sizeof path, "%s/%s", folder, name);
    file = fopen(path, "rb");
    if (!file) {
        perror(path);
        return 0;
    }
    for (i = 0; i < BANK_WORDS && fread(bytes, 1, 2, file) == 2; ++i)
        Bank[i] = (uint16_t)(bytes[0] | bytes[1] << 8);
    fclose(file);
    return i == BANK_WORDS;
}

/* What the display must show for word w of the bank on a screen of colour
 * screen: RGB565, ARGB1555 widened, or the screen for a transparent pixel. */
static unsigned Expected(const Variant* v, unsigned w, unsigned screen) {
    unsigned green;
    if (v->rgb565) return v->key && w == KEY_WORD ? screen : w;
    if (!(w & 0x8000u)) return screen;
    green = (w >> 5) & 0x1Fu;
    return ((w & 0x7C00u) << 1) | (((green << 1) | (green >> 4)) << 5) | (w & 0x1Fu);
}

#if LVGL_VERSION_MAJOR >= 9
static void Flush(lv_display_t* display, const lv_area_t* area, uint8_t* pixels) {
    (void)area;
    (void)pixels;
    lv_display_flush_ready(display);
}

static lv_display_t* Open_Display(void) {
    lv_display_t* display = lv_display_create(WIDE, HIGH);
    lv_display_set_flush_cb(display, Flush);
    lv_display_set_buffers(display, Frame_Words, NULL, sizeof Frame_Words,
                           LV_DISPLAY_RENDER_MODE_FULL);
    return display;
}
#else
static void Flush(lv_disp_drv_t* driver, const lv_area_t* area, lv_color_t* pixels) {
    (void)area;
    (void)pixels;
    lv_disp_flush_ready(driver);
}

static lv_disp_t* Open_Display(void) {
    static lv_disp_draw_buf_t buffer;
    static lv_disp_drv_t driver;
    lv_disp_draw_buf_init(&buffer, Frame_Words, NULL, WIDE * HIGH);
    lv_disp_drv_init(&driver);
    driver.hor_res = WIDE;
    driver.ver_res = HIGH;
    driver.flush_cb = Flush;
    driver.draw_buf = &buffer;
    driver.full_refresh = 1;
    return lv_disp_drv_register(&driver);
}
#endif

/* Compares the frame with the variant's sprites; returns the faults found,
 * printing the first few. */
static long Compare(const Variant* v, unsigned screen) {
    static int printed = 0;
    long faults = 0;
    int x, y;
    for (y = 0; y < HIGH; ++y)
        for (x = 0; x < WIDE; ++x) {
            const int k = (y / CELL) * COLUMNS + x / CELL;
            const int sx = x % CELL, sy = y % CELL;
            unsigned want = screen;
            if (k < v->count) {
                const size_t record = 1 + (size_t)(v->first + k) * 1026;
                if (sx < Bank[record] && sy < Bank[record + 1])
                    want = Expected(v, Bank[record + 2 + (size_t)(32 * sy + sx)], screen);
            }
            if (Frame[y * WIDE + x] != want) {
                if (printed++ < 10)
                    printf("%s on %04X: sprite %d pixel (%d, %d) shows %04X, not %04X\n", v->name,
                           screen, v->first + k, sx, sy, (unsigned)Frame[y * WIDE + x], want);
                ++faults;
            }
        }
    return faults;
}

int main(int argc, char** argv) {
    static const uint32_t screens[] = {0x000000, 0xFFFFFF};
    static const unsigned screen_words[] = {0x0000, 0xFFFF};
    long faults = 0;
    size_t i, s;
    int k;
    if (argc != 2) {
        fprintf(stderr, "usage: draw_images BANK_FOLDER\n");
        return 2;
    }
    lv_init();
    {
#if LVGL_VERSION_MAJOR >= 9
        lv_display_t* display = Open_Display();
#else
        lv_disp_t* display = Open_Display();
#endif
        lv_obj_t* screen = Screen();
        lv_obj_set_style_bg_opa(screen, LV_OPA_COVER, 0);
        lv_obj_set_scrollbar_mode(screen, LV_SCROLLBAR_MODE_OFF);
        for (i = 0; i < sizeof Variants / sizeof Variants[0]; ++i) {
            const Variant* v = &Variants[i];
            if (!Read_Bank(argv[1], v->bank)) return 1;
            if (v->count > COLUMNS * ROWS) {
                printf("%s: %d images do not fit the display\n", v->name, v->count);
                return 1;
            }
            lv_obj_clean(screen);
            for (k = 0; k < v->count; ++k) {
                lv_obj_t* image = Make_Image(screen);
                Set_Source(image, &v->images[k]);
                lv_obj_set_pos(image, (k % COLUMNS) * CELL, (k / COLUMNS) * CELL);
            }
            for (s = 0; s < 2; ++s) {
                lv_obj_set_style_bg_color(screen, lv_color_hex(screens[s]), 0);
                lv_obj_invalidate(screen);
                lv_refr_now(display);
                faults += Compare(v, screen_words[s]);
            }
            printf("%s: %d images drawn on black and white\n", v->name, v->count);
        }
    }
    if (faults) printf("%ld pixels wrong\n", faults);
    return faults != 0;
}
