#pragma once
// Animated GIFs through giflib: sprites made into frames, frames into the
// bytes of a GIF file.

#include "colour/colour.h"
#include "core/sprite.h"
#include "files/binary_bank.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pixmoor::pictures {

// One frame: its colour table and one index per pixel (row by row).
struct Frame_Picture {
    int Wide = 0, Height = 0;
    std::vector<TColor> Colours;
    std::vector<std::uint8_t> Indices;
    int Transparent = -1; // the index of clear pixels; -1: none
    bool Reduced = false; // more colours than a GIF frame holds
};

// A sprite's own width x height, every colour widened from the format's
// bits to 8 bits a channel; with a key, the pixels an ARGB1555 save writes
// transparent take the transparent index. A sprite of more colours than a
// frame's table holds gets the table giflib's quantizer picks (Reduced).
Frame_Picture Make_Frame(const TSprite& s, files::Pixel_Encoding encoding,
                         std::optional<std::uint16_t> key);

// The GIF of the frames, each at the top left of a canvas the size of the
// largest, `scale` pixels a cell, shown `delay` hundredths of a second;
// `repeat` plays them over and over. Throws Error when giflib fails.
files::Bytes Encode_Gif(std::span<const Frame_Picture> frames, int scale, int delay, bool repeat);

} // namespace pixmoor::pictures
