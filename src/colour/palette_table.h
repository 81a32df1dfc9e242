#pragma once
// The colours of the palette picture, 257 columns by 401 rows, read once at
// start-up and then only looked up.

#include "colour/colour.h"

#include <algorithm>
#include <vector>

namespace pixmoor {

class Palette_Table {
  public:
    static constexpr int Columns = 257;
    static constexpr int Rows = 401;

    Palette_Table() : cells_(static_cast<std::size_t>(Columns) * Rows, clBlack) {}

    void Clear() { std::fill(cells_.begin(), cells_.end(), clBlack); }
    // Positions outside the table are ignored by Set and read as black by At;
    // callers clamp first, this is the last guard.
    void Set(int x, int y, TColor c) {
        if (Inside(x, y)) cells_[Index(x, y)] = c;
    }
    TColor At(int x, int y) const { return Inside(x, y) ? cells_[Index(x, y)] : clBlack; }

  private:
    static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < Columns && y < Rows; }
    static std::size_t Index(int x, int y) {
        return static_cast<std::size_t>(x) * Rows + static_cast<std::size_t>(y);
    }
    std::vector<TColor> cells_;
};

} // namespace pixmoor
