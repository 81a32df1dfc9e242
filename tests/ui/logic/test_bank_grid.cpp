// The bank view's grid without a window: cells, keys and thumbnails.

#include "ui/logic/bank_grid.h"
#include "ui/logic/preview_colours.h"

#include <gtest/gtest.h>

#include <vector>

namespace pixmoor {
namespace {

TEST(Bank_Grid, SpritesGoLeftToRightThenDown) {
    // Only whole cells make columns, so the 30 extra pixels add none. With 500 sprites in 8
    // columns, the grid needs 63 rows, and the last row holds only sprites 496 to 499.
    const Bank_Grid grid(8 * Grid_Cell_Width + 30); // a part column left over
    EXPECT_EQ(grid.Columns(), 8);
    EXPECT_EQ(grid.Rows(), 63);
    // A sprite's number is row × columns + column, so the point (3 cells + 5, 2 cells + 5) is 2 ×
    // 8 + 3 = 19. Points left of or above 0, beside the last column, or past sprite 499 give no
    // sprite.
    const struct {
        int x, y;
        std::optional<int> sprite;
    } cases[] = {
        {0, 0, 0},
        {Grid_Cell_Width - 1, Grid_Cell_Height - 1, 0},
        {Grid_Cell_Width, 0, 1},
        {7 * Grid_Cell_Width, 0, 7},
        {0, Grid_Cell_Height, 8},
        {3 * Grid_Cell_Width + 5, 2 * Grid_Cell_Height + 5, 19},
        {8 * Grid_Cell_Width + 1, 0, std::nullopt}, // beside the columns
        {-1, 0, std::nullopt},
        {0, -1, std::nullopt},
        {3 * Grid_Cell_Width, 62 * Grid_Cell_Height, 499},
        {4 * Grid_Cell_Width, 62 * Grid_Cell_Height, std::nullopt}, // past sprite 499
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid.Sprite_At({c.x, c.y}), c.sprite) << c.x << ", " << c.y;
        if (c.sprite) {
            // Cell_Origin and Sprite_At must agree: each cell's origin maps back to the same
            // sprite.
            const Grid_Point o = grid.Cell_Origin(*c.sprite);
            EXPECT_EQ(grid.Sprite_At(o), c.sprite) << "its own origin";
        }
    }
    const Bank_Grid::Span rows = grid.Sprites_In_Rows(Grid_Cell_Height - 1, 2 * Grid_Cell_Height);
    // End is one past the last sprite, so three rows of eight give First 0 and End 24.
    EXPECT_EQ(rows.First, 0);
    EXPECT_EQ(rows.End, 24);
    // A range reaching far below the last row ends at Bank_Size and no further.
    EXPECT_EQ(grid.Sprites_In_Rows(0, 1000 * Grid_Cell_Height).End, Bank_Size);
    // Width 10 is narrower than one cell, yet it still gives one column, so the grid does not end
    // up with zero columns.
    EXPECT_EQ(Bank_Grid(10).Columns(), 1) << "a narrow view still has a column";
}

TEST(Bank_Grid, KeysMoveWithinTheBank) {
    using enum Grid_Key;
    const struct {
        Grid_Key key;
        int from, to;
    } cases[] = {
        {Left, 10, 9},         {Left, 0, 0},          {Right, 10, 11},
        {Right, 499, 499},     {Up, 10, 2},           {Up, 5, 0},
        {Down, 10, 18},        {Down, 495, 499},      {Page_Up, 100, 52},
        {Page_Down, 100, 148}, {Page_Down, 480, 499}, {Home, 77, 0},
        {End, 77, 499},
    };
    // The grid has 8 columns and a page of 6 rows, so Page_Up from 100 moves back 48 to 52. Every
    // move stops at 0 or 499: Up from 5 gives 0, and Down from 495 gives 499.
    for (const auto& c : cases)
        EXPECT_EQ(Grid_Key_Target(c.key, c.from, 8, 6), c.to)
            << static_cast<int>(c.key) << " from " << c.from;
    // With a page of 0 rows, Page_Down still moves one row of 8.
    EXPECT_EQ(Grid_Key_Target(Page_Down, 0, 8, 0), 8) << "a page is at least a row";
}

// The pixel at (px, py) of a thumbnail, as 0xRRGGBB.
struct Thumbnail {
    // One word per thumbnail pixel, Thumb_Edge words per row, row after row; At masks off the top
    // byte so only the colour is compared.
    std::vector<std::uint32_t> words = std::vector<std::uint32_t>(Thumb_Edge * Thumb_Edge, 0);
    std::uint32_t At(int px, int py) const { return words[py * Thumb_Edge + px] & 0xFFFFFF; }
};

Thumbnail Draw(const TSprite& s, TColor transp, bool dimmed) {
    Thumbnail t;
    Draw_Thumbnail(s, transp, dimmed, t.words.data(), Thumb_Edge);
    return t;
}

TEST(Bank_Grid, AThumbnailShowsTheSpritesOwnSizeAtTwice) {
    TSprite s;
    s.Wide = 3;
    s.Height = 2;
    s.Pixels[0][0] = 0x0000FF; // red, as TColor holds it
    s.Pixels[2][1] = 0xFF0000; // blue
    s.Pixels[1][0] = 0x00FF00; // green, the transparent colour
    // TColor keeps red in its low byte, so 0x0000FF shows as 0xFF0000. Pixels is indexed
    // [column][row], and each sprite pixel becomes a 2 × 2 block: (2, 1) fills x 4–5, y 2–3. The
    // transparent pixel (1, 0) shows the checker pattern, and anything outside the 3 × 2 size
    // shows Grid_Slot.
    const Thumbnail t = Draw(s, 0x00FF00, false);
    const struct {
        int px, py;
        std::uint32_t rgb;
    } cases[] = {
        {0, 0, 0xFF0000},
        {1, 1, 0xFF0000},
        {5, 3, 0x0000FF},
        {4, 2, 0x0000FF},
        {2, 0, Checker_Colour(2, 0)},
        {3, 1, Checker_Colour(3, 1)},
        {0, 2, 0x000000},  // black, inside the size
        {6, 0, Grid_Slot}, // right of the size
        {0, 4, Grid_Slot}, // below it
        {63, 63, Grid_Slot},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.At(c.px, c.py), c.rgb) << c.px << ", " << c.py;
    // A top byte of 0xFF means the words are written fully opaque.
    EXPECT_EQ(t.words[0] >> 24, 0xFFu) << "opaque words";
    EXPECT_EQ(Draw(s, 0x00FF00, true).At(0, 0), 0x971818u) << "halfway to the background";
}

TEST(Bank_Grid, AThumbnailKeepsToItsRows) {
    TSprite s;
    s.Wide = s.Height = 32;
    for (auto& column : s.Pixels)
        for (TColor& c : column)
            c = 0xFFFFFF;
    // The stride is five words wider than a row. Drawing must fill Thumb_Edge words in each row
    // and leave the five padding words, prefilled with 7, untouched.
    const std::ptrdiff_t stride = Thumb_Edge + 5;
    std::vector<std::uint32_t> words(static_cast<std::size_t>(stride * Thumb_Edge), 7);
    Draw_Thumbnail(s, 0, false, words.data(), stride);
    for (int py = 0; py < Thumb_Edge; ++py) {
        // The last pixel of each row is opaque white, and the first padding word right after it is
        // still 7.
        EXPECT_EQ(words[static_cast<std::size_t>(py * stride + Thumb_Edge - 1)], 0xFFFFFFFFu);
        EXPECT_EQ(words[static_cast<std::size_t>(py * stride + Thumb_Edge)], 7u) << py;
    }
}

} // namespace
} // namespace pixmoor
