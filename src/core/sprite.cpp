#include "core/sprite.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <new>

namespace pixmoor {

namespace {

// A bank fits one large page of 2 MB; aligned to it, the system can back it
// with one.
constexpr std::size_t Large_Page = std::size_t{2} << 20;
static_assert(sizeof(TBank) <= Large_Page);

void* Bank_Memory() {
    void* raw = ::operator new(Large_Page, std::align_val_t{Large_Page});
#ifdef MADV_HUGEPAGE
    // Only advice: without large pages the bank takes small ones, as always.
    ::madvise(raw, Large_Page, MADV_HUGEPAGE);
#endif
    return raw;
}

} // namespace

void Bank_Memory_Release::operator()(TBank* bank) const {
    bank->~TBank();
    ::operator delete(bank, Large_Page, std::align_val_t{Large_Page});
}

Bank_Ptr Make_Bank() {
    return Bank_Ptr(new (Bank_Memory()) TBank{});
}

Bank_Ptr Make_Bank(const TBank& copy) {
    return Bank_Ptr(new (Bank_Memory()) TBank(copy));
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
