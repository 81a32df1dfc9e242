#pragma once
// The colours of the palette picture, 257 columns by 401 rows, read once at
// start-up and then only looked up.

#include "colour/colour.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace pixmoor {

class Palette_Table {
  public:
    static constexpr int Columns = 257;
    static constexpr int Rows = 401;

    // Every cell black.
    void Clear() {
        cells_.clear();
        fill_ = nullptr;
    }
    // Clears, and has `fill` Set the cells on first use: a start-up need not
    // convert the whole picture before the window is shown.
    void Fill_Later(std::function<void(Palette_Table&)> fill) {
        Clear();
        fill_ = std::move(fill);
    }
    // Positions outside the table are ignored by Set and read as black by At;
    // callers clamp first, this is the last guard.
    void Set(int x, int y, TColor c) {
        Ready();
        if (Inside(x, y)) cells_[Index(x, y)] = c;
    }
    TColor At(int x, int y) const {
        Ready();
        return Inside(x, y) ? cells_[Index(x, y)] : clBlack;
    }

  private:
    static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < Columns && y < Rows; }
    static std::size_t Index(int x, int y) {
        return static_cast<std::size_t>(x) * Rows + static_cast<std::size_t>(y);
    }
    // The cells exist, black, and a pending fill has run.
    void Ready() const {
        if (cells_.empty()) cells_.assign(static_cast<std::size_t>(Columns) * Rows, clBlack);
        if (fill_) std::exchange(fill_, nullptr)(const_cast<Palette_Table&>(*this));
    }
    mutable std::vector<TColor> cells_;
    mutable std::function<void(Palette_Table&)> fill_;
};

} // namespace pixmoor
