#pragma once
// A sprite, the bank of 500 sprites, and the rules on cells that do not need
// a window.

#include "colour/colour.h"

#include <array>
#include <cstdint>
#include <memory>

namespace pixmoor {

inline constexpr int Sprite_Edge = 32; // every sprite stores 32 x 32 cells
inline constexpr int Bank_Size = 500;  // sprites 0..499

struct TSprite {
    std::uint16_t Wide = 0;
    std::uint16_t Height = 0;
    // Pixels[x][y], x the column: the 32 cells of a column are adjacent.
    TColor Pixels[Sprite_Edge][Sprite_Edge] = {};

    // Equal size and equal cells, all 32 x 32 of them.
    bool operator==(const TSprite&) const = default;
};

using TBank = std::array<TSprite, Bank_Size>;

// A bank of empty sprites (as TBank{}), or a copy of one, in a large page
// (core/large_page.h): on some machines the window's start-up would
// otherwise spend more on the bank's pages than on anything beyond Qt.
struct Bank_Memory_Release {
    void operator()(TBank* bank) const;
};
using Bank_Ptr = std::unique_ptr<TBank, Bank_Memory_Release>;
Bank_Ptr Make_Bank();
Bank_Ptr Make_Bank(const TBank& copy);

// True for the numbers of the bank, 0..499.
constexpr bool In_Bank(std::int64_t number) {
    return number >= 0 && number < Bank_Size;
}

// Every sprite from first to last (clamped into the bank) becomes a black
// 32 x 32 sprite.
void Reset_Sprites(TBank& bank, int first, int last);

// Cells (x, y) with 0 <= x < wide, 0 <= y < height become black; the sprite's
// own size and every cell outside that area stay.
void Clear_Area(TSprite& sprite, int wide, int height);

// True when (x, y) lies in the working area wide x height and in the store.
constexpr bool In_Area(int x, int y, int wide, int height) {
    return x >= 0 && y >= 0 && x < wide && y < height && x < Sprite_Edge && y < Sprite_Edge;
}

// A 32-bit number stored into a 16-bit size field keeps its low 16 bits.
constexpr std::uint16_t To_Size_Field(std::int32_t value) {
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

// A 32-bit number stored into a signed 16-bit variable keeps its low 16 bits.
constexpr std::int16_t To_Int16(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

} // namespace pixmoor
