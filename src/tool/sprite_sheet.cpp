/*
 * Converts between banks of TSprite and Sheets of ARGB pixels. Bank_To_Sheet lays the sprites in a
 * grid of square cells, Sprite_Edge * scale pixels each, and draws every sprite pixel as a scale x
 * scale block. Sheet_To_Sprites first checks that the sheet divides evenly into cells and that the
 * sprite count fits the bank, then cuts it back into sprites. Transparency passes through alpha
 * both ways. Going out, a pixel is clear when the ARGB1555 save would clear it under the key.
 * Coming in, any pixel of alpha 0 becomes the caller's transparent colour.
 */
#include "tool/sprite_sheet.h"

#include "core/error.h"

#include <algorithm>
#include <string>

namespace pixmoor::tool {

namespace {

// Alpha 255 in the top byte of a 0xAARRGGBB word.
constexpr std::uint32_t Opaque = 0xFF000000u;

// Packs the colour as 0x00RRGGBB; the caller ORs in the alpha.
std::uint32_t To_Argb(TColor c) {
    return (std::uint32_t{Get_Red(c)} << 16) | (std::uint32_t{Get_Green(c)} << 8) | Get_Blue(c);
}

// Asks the save's own conversion rather than restating its test.
bool Saved_Transparent(TColor c, std::uint16_t key) {
    // Clear exactly when the ARGB1555 word made from the colour's RGB565 form under the key has
    // bit 15 unset.
    return (RGB565_To_ARGB1555(Color_To_RGB565(c), key) & 0x8000u) == 0;
}

std::string Size_Text(int wide, int height) {
    return std::to_string(wide) + " x " + std::to_string(height);
}

} // namespace

Sheet Bank_To_Sheet(std::span<const TSprite> sprites, std::optional<std::uint16_t> transparent_565,
                    int columns, int scale) {
    const int count = static_cast<int>(sprites.size());
    // Columns never exceed the sprite count and lie in 1..Max_Sheet_Columns: 5 sprites asked for
    // in 8 columns give 5 columns, and an empty bank still gets 1.
    columns = std::clamp(std::min(columns, count), 1, Max_Sheet_Columns);
    scale = std::clamp(scale, 1, Max_Sheet_Scale);
    // Rounds up: 10 sprites in 4 columns need 3 rows.
    const int rows = (count + columns - 1) / columns;
    const int cell = Sprite_Edge * scale;

    Sheet sheet;
    sheet.Wide = columns * cell;
    // An empty bank gives one clear cell, never a sheet 0 pixels high.
    sheet.Height = std::max(rows, 1) * cell;
    // Every pixel starts at 0, clear black, which leaves each cell's undrawn part and the empty
    // cells of the last row transparent.
    sheet.Pixels.assign(
        static_cast<std::size_t>(sheet.Wide) * static_cast<std::size_t>(sheet.Height), 0u);
    for (int k = 0; k < count; ++k) {
        const TSprite& s = sprites[static_cast<std::size_t>(k)];
        const int left = (k % columns) * cell;
        const int top = (k / columns) * cell;
        // Only the sprite's own size is drawn, capped at Sprite_Edge so it stays within its cell.
        const int wide = std::min<int>(s.Wide, Sprite_Edge);
        const int height = std::min<int>(s.Height, Sprite_Edge);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < wide; ++x) {
                // Sprite pixels are indexed column first, [x][y].
                const TColor c = s.Pixels[x][y];
                // Without a key every drawn pixel is opaque.
                const bool clear = transparent_565 && Saved_Transparent(c, *transparent_565);
                const std::uint32_t argb = To_Argb(c) | (clear ? 0u : Opaque);
                // Each sprite pixel fills scale rows of scale pixels: at scale 2, pixel (3, 1)
                // covers x 6..7 and y 2..3 of its cell.
                for (int dy = 0; dy < scale; ++dy)
                    std::fill_n(&sheet.At(left + x * scale, top + y * scale + dy), scale, argb);
            }
    }
    return sheet;
}

std::vector<TSprite> Sheet_To_Sprites(const Sheet& sheet, int cell_wide, int cell_height,
                                      std::optional<int> count, TColor transparent) {
    // A cell may be smaller than a sprite's store, but never larger than Sprite_Edge.
    if (cell_wide < 1 || cell_height < 1 || cell_wide > Sprite_Edge || cell_height > Sprite_Edge)
        throw Error("A cell of " + Size_Text(cell_wide, cell_height) + " is outside 1..32");
    // The sheet must be a whole number of cells each way: 64 x 48 in cells of 16 x 16 gives 4
    // columns, 3 rows, 12 cells.
    if (sheet.Wide < cell_wide || sheet.Height < cell_height || sheet.Wide % cell_wide != 0 ||
        sheet.Height % cell_height != 0)
        throw Error("The sheet of " + Size_Text(sheet.Wide, sheet.Height) +
                    " pixels does not divide into cells of " + Size_Text(cell_wide, cell_height));
    const int columns = sheet.Wide / cell_wide;
    // long long keeps the count from overflowing int for a large sheet cut into 1 x 1 cells.
    const long long cells = static_cast<long long>(columns) * (sheet.Height / cell_height);
    // Without a count every cell becomes a sprite, so the cells themselves must fit the bank.
    if (!count && cells > Bank_Size)
        throw Error("The sheet holds " + std::to_string(cells) + " cells; the bank holds " +
                    std::to_string(Bank_Size) + " (choose some with --count)");
    if (count && (*count < 1 || *count > Bank_Size))
        throw Error("Cannot make " + std::to_string(*count) + " sprites; the bank holds " +
                    std::to_string(Bank_Size));
    if (count && *count > cells)
        throw Error("The sheet holds " + std::to_string(cells) + " cells, fewer than " +
                    std::to_string(*count) + " sprites");

    std::vector<TSprite> sprites(static_cast<std::size_t>(count ? *count : cells));
    for (std::size_t k = 0; k < sprites.size(); ++k) {
        TSprite& s = sprites[k];
        s.Wide = static_cast<std::uint16_t>(cell_wide);
        s.Height = static_cast<std::uint16_t>(cell_height);
        // Cells are taken row by row: with 4 columns, sprite 5 comes from column 1 of row 1.
        const int left = static_cast<int>(k % static_cast<std::size_t>(columns)) * cell_wide;
        const int top = static_cast<int>(k / static_cast<std::size_t>(columns)) * cell_height;
        for (int x = 0; x < cell_wide; ++x)
            for (int y = 0; y < cell_height; ++y) {
                const std::uint32_t argb = sheet.At(left + x, top + y);
                // Only alpha 0 counts as clear; any other alpha, even 1, gives the pixel's colour
                // at full strength.
                s.Pixels[x][y] = (argb >> 24) == 0 ? transparent
                                                   : RGB_To_Color((argb >> 16) & 0xFF,
                                                                  (argb >> 8) & 0xFF, argb & 0xFF);
            }
    }
    return sprites;
}

} // namespace pixmoor::tool
