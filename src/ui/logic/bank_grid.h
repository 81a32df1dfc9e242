#pragma once
// The bank view's grid, without widgets: where each sprite's cell lies, which
// sprite a key moves to, and the picture of a thumbnail.

#include "core/sprite.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace pixmoor {

// A cell holds a sprite's thumbnail at twice its pixel size, room for 32 x 32,
// with its number below it.
inline constexpr int Thumb_Scale = 2;
inline constexpr int Thumb_Edge = Sprite_Edge * Thumb_Scale;
inline constexpr int Thumb_Inset = 4; // from the cell's left and top edge
inline constexpr int Number_Height = 14;
inline constexpr int Grid_Cell_Width = Thumb_Edge + 2 * Thumb_Inset;
inline constexpr int Grid_Cell_Height = Thumb_Edge + Thumb_Inset + 2 + Number_Height;

struct Grid_Point {
    int X = 0, Y = 0;
    bool operator==(const Grid_Point&) const = default;
};

// Sprites 0..499 left to right, then down, in as many columns as the width
// takes (at least one). Positions are in the grid's own pixels, its top row
// at 0.
class Bank_Grid {
  public:
    explicit Bank_Grid(int width = 0);
    int Columns() const { return columns_; }
    int Rows() const { return (Bank_Size + columns_ - 1) / columns_; }
    int Height() const { return Rows() * Grid_Cell_Height; }
    Grid_Point Cell_Origin(int sprite) const;
    // The sprite whose cell holds the point; none beside or below the cells.
    std::optional<int> Sprite_At(Grid_Point p) const;
    // The sprites whose cells meet the rows from top to bottom (inclusive),
    // as a first and a past-the-last number.
    struct Span {
        int First = 0, End = 0;
    };
    Span Sprites_In_Rows(int top, int bottom) const;

  private:
    int columns_;
};

// The keys that move the current sprite in the view.
enum class Grid_Key { Left, Right, Up, Down, Page_Up, Page_Down, Home, End };

// The sprite a key goes to from `current`, within the bank; a page is the
// rows the view shows (at least one).
int Grid_Key_Target(Grid_Key key, int current, int columns, int page_rows);

// Colours of the grid as 0xRRGGBB.
inline constexpr std::uint32_t Grid_Background = 0x303030;
inline constexpr std::uint32_t Grid_Slot = 0x484848; // the cell's room beyond the sprite's size

// Draws a sprite's thumbnail: Thumb_Edge rows of Thumb_Edge words 0xFFRRGGBB,
// `stride` words apart. Its own width and height are drawn, each pixel in
// the colour an ARGB1555 save gives it and those the save makes transparent
// as the preview's checkerboard; the rest of the room is Grid_Slot. A dimmed
// thumbnail is mixed halfway with the background.
void Draw_Thumbnail(const TSprite& sprite, TColor transp_color, bool dimmed, std::uint32_t* rows,
                    std::ptrdiff_t stride);

} // namespace pixmoor
