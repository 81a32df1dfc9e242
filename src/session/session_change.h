#pragma once
// What one change of the editing session altered, as it announces it to
// everything that shows the bank (the canvas, the preview, the caption, the
// recovery copy, and any other view).

#include "core/sprite.h"

#include <bitset>
#include <functional>

namespace pixmoor {

// A box of cells of a sprite, both corners inside it.
struct Cell_Box {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const Cell_Box&) const = default;
};

struct Session_Change {
    // The sprites whose pixels or size changed.
    std::bitset<Bank_Size> Sprites;
    // Only these cells of the current sprite changed: they are shown again.
    bool Has_Cells = false;
    Cell_Box Cells;
    // The current sprite's cells are shown again, within the grid as it is.
    bool Picture = false;
    // Another sprite is current, or the working size changed: the grid and
    // the cells are drawn anew.
    bool Layout = false;
    // Last Sprite, the transparent colour or key, Fixed Size, the drawing
    // colour or the current sprite's number changed.
    bool State = false;
    // A step went into the history or was taken back: the bank differs from
    // what the recovery copy holds.
    bool Recorded = false;
    // The caption may read differently (the file, the unsaved mark).
    bool Caption = false;

    bool Any() const {
        return Sprites.any() || Has_Cells || Picture || Layout || State || Recorded || Caption;
    }
};

using Change_Observer = std::function<void(const Session_Change&)>;

} // namespace pixmoor
