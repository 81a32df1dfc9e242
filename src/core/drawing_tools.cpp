/*
 * Turns tool strokes into lists of cells and writes colours into a sprite. Line_Cells and
 * Rectangle_Cells only compute coordinates, which may fall outside the sprite. Paint_Cells then
 * drops every cell outside the working area, while Flood_Fill reads and writes the sprite itself.
 */
#include "core/drawing_tools.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace pixmoor {

namespace {

// a / b rounded to the nearest integer, halves upwards; b > 0.
int Div_Round(int a, int b) {
    // 3 / 2 gives twice = 8 and d = 4, so the result is 2; -3 / 2 gives twice = -4, so the result
    // is -1. The negative branch floors, which matches the positive side.
    const int twice = 2 * a + b;
    const int d = 2 * b;
    return twice >= 0 ? twice / d : -((-twice + d - 1) / d);
}

} // namespace

std::vector<Cell> Line_Cells(Cell a, Cell b) {
    // Drawn from the smaller end always, so both directions give the same
    // cells whatever the rounding of halves does.
    const bool reversed = b.X < a.X || (b.X == a.X && b.Y < a.Y);
    if (reversed) std::swap(a, b);
    const int dx = b.X - a.X;
    const int dy = b.Y - a.Y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(steps) + 1);
    // When a and b are equal there is one cell, and steps is never used as a divisor.
    if (steps == 0) {
        cells.push_back(a);
        return cells;
    }
    // From (0,0) to (3,1): steps is 3, and the cells are (0,0), (1,0), (2,1), (3,1).
    for (int i = 0; i <= steps; ++i)
        cells.push_back({a.X + Div_Round(i * dx, steps), a.Y + Div_Round(i * dy, steps)});
    if (reversed) std::reverse(cells.begin(), cells.end());
    return cells;
}

std::vector<Cell> Rectangle_Cells(Cell a, Cell b, bool filled) {
    const int left = std::min(a.X, b.X);
    const int right = std::max(a.X, b.X);
    const int top = std::min(a.Y, b.Y);
    const int bottom = std::max(a.Y, b.Y);
    std::vector<Cell> cells;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (filled || x == left || x == right || y == top || y == bottom)
                cells.push_back({x, y});
    return cells;
}

void Paint_Cells(TSprite& sprite, const std::vector<Cell>& cells, int wide, int height,
                 TColor colour) {
    for (const Cell& c : cells)
        if (In_Area(c.X, c.Y, wide, height)) sprite.Pixels[c.X][c.Y] = colour;
}

int Flood_Fill(TSprite& sprite, Cell start, int wide, int height, TColor colour) {
    if (!In_Area(start.X, start.Y, wide, height)) return 0;
    const TColor old = sprite.Pixels[start.X][start.Y];
    // This check is needed: with equal colours a painted cell would still match old and be pushed
    // again without end.
    if (old == colour) return 0;
    // Every cell enters the stack at most once: it is painted as it is pushed.
    std::array<Cell, Sprite_Edge * Sprite_Edge> stack;
    std::size_t top = 0;
    int written = 0;
    const auto push = [&](int x, int y) {
        if (!In_Area(x, y, wide, height) || sprite.Pixels[x][y] != old) return;
        sprite.Pixels[x][y] = colour;
        ++written;
        stack[top++] = {x, y};
    };
    push(start.X, start.Y);
    while (top > 0) {
        // Depth-first; the order of the neighbours changes only the visiting order, not the area
        // filled.
        const Cell c = stack[--top];
        push(c.X - 1, c.Y);
        push(c.X + 1, c.Y);
        push(c.X, c.Y - 1);
        push(c.X, c.Y + 1);
    }
    return written;
}

} // namespace pixmoor
