#pragma once
// The pixel rules of the drawing tools: which cells a line or a rectangle
// covers, the area a fill reaches, and the colour an onion skin shows. Plain
// functions over cells and sprites.

#include "core/sprite.h"

#include <vector>

namespace pixmoor {

// The drawing tools a user chooses from; the pencil paints strokes.
enum class Drawing_Tool { Pencil, Line, Rectangle, Filled_Rectangle, Fill, Picker };

struct Cell {
    int X = 0;
    int Y = 0;
    bool operator==(const Cell&) const = default;
};

// The cells of a straight line from a to b, in order from a: both ends, one
// cell per step along the longer axis, each next to the one before (8-way).
// The same cells whichever end it starts from.
std::vector<Cell> Line_Cells(Cell a, Cell b);

// The cells of the rectangle with corners a and b (either two opposite
// corners): its outline, or every cell inside it when filled.
std::vector<Cell> Rectangle_Cells(Cell a, Cell b, bool filled);

// Writes colour into every listed cell of the sprite that lies in the working
// area wide x height; the others are ignored.
void Paint_Cells(TSprite& sprite, const std::vector<Cell>& cells, int wide, int height,
                 TColor colour);

// Gives colour to the 4-connected area of cells holding the start cell's
// colour, within the working area wide x height. A start outside the area
// changes nothing. Returns the number of cells written.
int Flood_Fill(TSprite& sprite, Cell start, int wide, int height, TColor colour);

// What an onion skin shows on a cell of the current sprite that holds the
// transparent colour: the neighbour's colour there, dimmed halfway towards
// the cell's own, channel by channel. A system colour has no channels of its
// own to mix, so such a pair shows the cell's own colour.
constexpr TColor Onion_Mix(TColor own, TColor other) {
    if (Is_System_Color(own) || Is_System_Color(other)) return own;
    const auto half = [](std::uint32_t a, std::uint32_t b) { return (a + b) / 2; };
    return RGB_To_Color(half(Get_Red(own), Get_Red(other)), half(Get_Green(own), Get_Green(other)),
                        half(Get_Blue(own), Get_Blue(other)));
}

} // namespace pixmoor
