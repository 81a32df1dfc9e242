#include "core/sprite.h"

#include <algorithm>

namespace pixmoor {

void Reset_Sprites(TBank& bank, int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, Bank_Size - 1);
    for (int i = first; i <= last; ++i) {
        TSprite& s = bank[static_cast<std::size_t>(i)];
        s.Height = Sprite_Edge;
        s.Wide = Sprite_Edge;
        for (auto& column : s.Pixels)
            std::fill(std::begin(column), std::end(column), clBlack);
    }
}

void Clear_Area(TSprite& sprite, int wide, int height) {
    wide = std::clamp(wide, 0, Sprite_Edge);
    height = std::clamp(height, 0, Sprite_Edge);
    for (int x = 0; x < wide; ++x)
        std::fill(sprite.Pixels[x], sprite.Pixels[x] + height, clBlack);
}

} // namespace pixmoor
