/*
 * Builds banks inside a large page, and resets or blanks sprite cells within clamped ranges.
 */
#include "core/sprite.h"

#include "core/large_page.h"

#include <algorithm>
#include <new>

namespace pixmoor {

// Make_Bank places a whole bank in one page, so the bank must fit in it.
static_assert(sizeof(TBank) <= Large_Page_Bytes);

void Bank_Memory_Release::operator()(TBank* bank) const {
    // Destroys the bank before freeing the page it was built in.
    bank->~TBank();
    Large_Page_Release{}(bank);
}

Bank_Ptr Make_Bank() {
    Large_Page page = Allocate_Large_Page();
    Bank_Ptr bank(new (page.get()) TBank{});
    // The Bank_Ptr now owns the memory; releasing the page handle keeps it from being freed twice.
    page.release();
    return bank;
}

Bank_Ptr Make_Bank(const TBank& copy) {
    Large_Page page = Allocate_Large_Page();
    Bank_Ptr bank(new (page.get()) TBank(copy));
    page.release();
    return bank;
}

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
