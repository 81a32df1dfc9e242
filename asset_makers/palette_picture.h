#pragma once
// The palette picture shipped as "palette.bmp": every colour in it is one the
// board shows exactly, so a colour picked from it survives an RGB565 save and
// load unchanged.

#include "colour/colour.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixmoor {

struct Palette_Picture {
    static constexpr int Wide = 257;
    static constexpr int Height = 401;

    // Row by row from the top, Wide colours per row.
    std::vector<TColor> Pixels;

    TColor At(int x, int y) const {
        return Pixels[static_cast<std::size_t>(y) * Wide + static_cast<std::size_t>(x)];
    }
};

// The picture, top to bottom: a hue-by-lightness field (white at the top, full
// colour in the middle, black at the bottom), a grey ramp from black to the
// board's white, and the eight colours of the 8-colour text format.
Palette_Picture Make_Palette_Picture();

// An uncompressed 24-bit BMP (bottom-up rows, each padded to 4 bytes).
std::vector<std::uint8_t> Encode_BMP24(const Palette_Picture& picture);

} // namespace pixmoor
