#pragma once
// The colours of the real-size preview: a cell as the board shows it after
// an ARGB1555 save.

#include "colour/colour.h"

#include <optional>

namespace pixmoor {

// The colour a cell shows once saved as ARGB1555 with the transparent colour
// transp_color, its 5-bit channels widened by repeating their top bits (so
// full white stays white); none when the save writes it transparent.
std::optional<TColor> Saved_Look(TColor c, TColor transp_color);

// The two greys of the checkerboard that stands for transparent pixels, in
// squares of Checker_Square screen pixels.
inline constexpr int Checker_Square = 4;
constexpr TColor Checker_Colour(int px, int py) {
    return ((px / Checker_Square + py / Checker_Square) & 1) != 0 ? 0x999999u : 0xCCCCCCu;
}

} // namespace pixmoor
