/*
 * Maps sprite numbers to grid cells and back, left to right then down, in a column count fixed
 * when the grid is made. It also picks the sprite a navigation key reaches and paints thumbnails
 * into a caller's buffer of 32-bit words. Bank_Grid holds only the column count, so a new width
 * needs a new grid.
 */
#include "ui/logic/bank_grid.h"

#include "ui/logic/preview_colours.h"

#include <algorithm>

namespace pixmoor {

// Integer division drops a partial cell, and a width narrower than one cell, zero or negative
// still gives one column.
Bank_Grid::Bank_Grid(int width) : columns_(std::max(1, width / Grid_Cell_Width)) {}

Grid_Point Bank_Grid::Cell_Origin(int sprite) const {
    // With 4 columns, sprite 9 is in column 1 of row 2, so its origin is (Grid_Cell_Width, 2 *
    // Grid_Cell_Height).
    return {sprite % columns_ * Grid_Cell_Width, sprite / columns_ * Grid_Cell_Height};
}

std::optional<int> Bank_Grid::Sprite_At(Grid_Point p) const {
    // Negatives are refused first because division rounds toward zero and would put small negative
    // points into column or row 0.
    if (p.X < 0 || p.Y < 0) return std::nullopt;
    const int column = p.X / Grid_Cell_Width;
    if (column >= columns_) return std::nullopt;
    const int sprite = p.Y / Grid_Cell_Height * columns_ + column;
    // Points in the last row's empty cells, past the bank's last sprite, give no sprite.
    if (sprite >= Bank_Size) return std::nullopt;
    return sprite;
}

Bank_Grid::Span Bank_Grid::Sprites_In_Rows(int top, int bottom) const {
    // A negative top or bottom counts as row 0, and both ends are capped at Bank_Size, so rows
    // wholly below the last sprite give an empty span.
    const int first_row = std::max(top, 0) / Grid_Cell_Height;
    const int last_row = std::max(bottom, 0) / Grid_Cell_Height;
    return {std::min(first_row * columns_, Bank_Size),
            std::min((last_row + 1) * columns_, Bank_Size)};
}

int Grid_Key_Target(Grid_Key key, int current, int columns, int page_rows) {
    // A page is the view's whole rows of sprites; a page_rows below one still moves one row.
    const int page = columns * std::max(page_rows, 1);
    int target = current;
    switch (key) {
    case Grid_Key::Left:
        target = current - 1;
        break;
    case Grid_Key::Right:
        target = current + 1;
        break;
    case Grid_Key::Up:
        target = current - columns;
        break;
    case Grid_Key::Down:
        target = current + columns;
        break;
    case Grid_Key::Page_Up:
        target = current - page;
        break;
    case Grid_Key::Page_Down:
        target = current + page;
        break;
    case Grid_Key::Home:
        target = 0;
        break;
    case Grid_Key::End:
        target = Bank_Size - 1;
        break;
    }
    // Moves past either end stop at the first or last sprite instead of wrapping.
    return std::clamp(target, 0, Bank_Size - 1);
}

namespace {

// Packs the colour as opaque 0xFFRRGGBB.
std::uint32_t Word(TColor c) {
    return 0xFF000000u | (std::uint32_t{Get_Red(c)} << 16) | (std::uint32_t{Get_Green(c)} << 8) |
           Get_Blue(c);
}

// Halfway between a word and the background, channel by channel.
std::uint32_t Dim(std::uint32_t w) {
    // Each channel's low bit is cleared before the shift so no bit spills into the channel below,
    // and the two halves add per channel without a carry; alpha is set again afterwards.
    constexpr std::uint32_t low_bits = 0x00FEFEFE;
    return 0xFF000000u | (((w & low_bits) >> 1) + ((Grid_Background & low_bits) >> 1));
}

} // namespace

void Draw_Thumbnail(const TSprite& sprite, TColor transp_color, bool dimmed, std::uint32_t* rows,
                    std::ptrdiff_t stride) {
    // The sprite's size is clamped into 0..Sprite_Edge, the room a thumbnail shows.
    const int wide = std::clamp<int>(sprite.Wide, 0, Sprite_Edge);
    const int height = std::clamp<int>(sprite.Height, 0, Sprite_Edge);
    const auto shade = [dimmed](std::uint32_t w) { return dimmed ? Dim(w) : w; };
    // The empty room's colour is worked out once, already dimmed when asked.
    const std::uint32_t slot = shade(0xFF000000u | Grid_Slot);
    for (int y = 0; y < Sprite_Edge; ++y)
        for (int x = 0; x < Sprite_Edge; ++x) {
            // Each cell's look once, for its Thumb_Scale x Thumb_Scale pixels.
            std::optional<TColor> look;
            const bool inside = x < wide && y < height;
            if (inside) look = Saved_Look(sprite.Pixels[x][y], transp_color);
            for (int dy = 0; dy < Thumb_Scale; ++dy) {
                const int py = y * Thumb_Scale + dy;
                std::uint32_t* row = rows + py * stride;
                for (int dx = 0; dx < Thumb_Scale; ++dx) {
                    const int px = x * Thumb_Scale + dx;
                    // The checkerboard lies still under the thumbnail, square
                    // by square of the screen, as in the preview.
                    row[px] = !inside ? slot : shade(Word(look ? *look : Checker_Colour(px, py)));
                }
            }
        }
}

} // namespace pixmoor
