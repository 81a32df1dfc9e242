#pragma once
// The colours a sprite or the bank uses, counted; turning one colour into
// another; the colours drawn with last.

#include "core/sprite.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixmoor {

struct Colour_Count {
    TColor Colour;
    std::uint32_t Count;
    bool operator==(const Colour_Count&) const = default;
};

// The distinct colours of the sprite's top-left wide x height cells, most
// used first; colours used as often come in the order they are first met,
// row by row from the top.
std::vector<Colour_Count> Colours_In_Use(const TSprite& sprite, int wide, int height);
// The same over sprites first..last of the bank, each within its own size.
std::vector<Colour_Count> Colours_In_Use(const TBank& bank, int first, int last);

// Every cell of colour `from` among the top-left wide x height cells takes
// colour `to`; the number of cells changed.
int Replace_Colour(TSprite& sprite, int wide, int height, TColor from, TColor to);

// The colours drawn with last, the latest first, each once.
inline constexpr std::size_t Max_Recent_Colours = 16;
void Note_Recent_Colour(std::vector<TColor>& recent, TColor colour);

} // namespace pixmoor
