/* sprite_live: the live view on the board. The editor (or pixmoor-tool push)
 * sends every change over the serial port; the link's receiver puts it into
 * a bank in RAM, which the reader draws, and only what changed is drawn
 * again: the grid of sprites around the one being edited, that one outlined,
 * on the 480 x 272 screen of the STM32F7 Discovery board. */
#include "board.h"

#include <pixmoor/pixmoor_link.h>

#include <stddef.h>
#include <stdint.h>

/* All 500 sprites, in the bank file's layout: 1 MB, in the board's SDRAM on
 * the Discovery board. */
#define CAPACITY 500u
static uint16_t ram_bank[(2u + CAPACITY * PIXMOOR_BANK_RECORD_BYTES) / 2u];

/* The screen in RGB565, as the display controller reads it. */
#define SCREEN_WIDTH 480
#define SCREEN_HEIGHT 272
#define CELL 34 /* a sprite's 32 pixels and a border on each side */
#define COLUMNS (SCREEN_WIDTH / CELL)
#define ROWS (SCREEN_HEIGHT / CELL)
#define PAGE ((unsigned)(COLUMNS * ROWS))
#define BACKGROUND 0x2104u
#define OUTLINE 0xFFE0u /* the current sprite's border */
static uint16_t screen[SCREEN_WIDTH * SCREEN_HEIGHT];

static pixmoor_link link;
static pixmoor_bank bank;      /* the RAM bank as the reader sees it */
static unsigned first_shown;   /* the page of sprites on the screen */
static unsigned shown_current; /* the sprite outlined */

static void fill(int x, int y, int width, int height, uint16_t colour) {
    int row, column;
    for (row = y; row < y + height; ++row)
        for (column = x; column < x + width; ++column)
            screen[row * SCREEN_WIDTH + column] = colour;
}

/* Sprite k's cell, when it is on the page: its border, then the sprite as
 * the reader draws it. Sprites after Last Sprite leave the cell empty. */
static void draw_cell(unsigned k) {
    static const pixmoor_frame frame = {screen, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH};
    static const pixmoor_draw_options options = {PIXMOOR_FORMAT_RGB565, 0u, 0u};
    pixmoor_sprite sprite;
    int x, y;
    if (k < first_shown || k >= first_shown + PAGE) return;
    x = (int)((k - first_shown) % (unsigned)COLUMNS) * CELL;
    y = (int)((k - first_shown) / (unsigned)COLUMNS) * CELL;
    fill(x, y, CELL, CELL, k == shown_current ? (uint16_t)OUTLINE : (uint16_t)BACKGROUND);
    fill(x + 1, y + 1, CELL - 2, CELL - 2, (uint16_t)BACKGROUND);
    if (k >= bank.count || pixmoor_bank_sprite(&bank, k, &sprite) != PIXMOOR_OK) return;
    if (pixmoor_draw(&frame, &sprite, x + 1, y + 1, &options) != PIXMOOR_OK)
        board_print("draw refused\n");
}

static void draw_page(void) {
    unsigned k;
    for (k = first_shown; k < first_shown + PAGE; ++k)
        draw_cell(k);
}

/* A bank whose count is 0 or names a sprite not yet sent draws nothing
 * until the next Last Sprite. */
static void open_bank(void) {
    if (pixmoor_bank_open(&bank, ram_bank, sizeof ram_bank) != PIXMOOR_OK) bank.count = 0;
}

static void on_change(void* context, const pixmoor_link_change* change) {
    unsigned before;
    (void)context;
    switch (change->event) {
    case PIXMOOR_LINK_SPRITE_CHANGED:
        draw_cell(change->sprite);
        break;
    case PIXMOOR_LINK_LAST_CHANGED:
        open_bank();
        draw_page();
        break;
    case PIXMOOR_LINK_CURRENT_CHANGED:
        before = shown_current;
        shown_current = change->sprite;
        if (shown_current < first_shown || shown_current >= first_shown + PAGE) {
            first_shown = shown_current - shown_current % PAGE;
            draw_page();
        } else {
            draw_cell(before);
            draw_cell(shown_current);
        }
        break;
    default:
        break;
    }
}

static void write_to_host(void* context, const uint8_t* bytes, size_t count) {
    (void)context;
    board_uart_write(bytes, count);
}

int main(void) {
    static uint8_t received[256];
    if (pixmoor_link_init(&link, ram_bank, sizeof ram_bank, CAPACITY, PIXMOOR_FORMAT_RGB565,
                          write_to_host, NULL) != PIXMOOR_OK) {
        board_print("the link refused its bank\n");
        return 1;
    }
    open_bank();
    draw_page();
    board_uart_start();
    /* A board that starts tells the host, which then sends it everything. */
    pixmoor_link_hello(&link);
    board_print("live view: waiting for the host on the serial port\n");
    for (;;) {
        const size_t n = board_uart_read(received, sizeof received);
        if (n == 0)
            board_uart_wait();
        else
            pixmoor_link_feed(&link, received, n, on_change);
    }
}
