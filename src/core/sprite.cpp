#include "core/sprite.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace pixmoor {

namespace {

// The pages of the allocation become resident at once; without the advice
// (an older kernel) they still come one fault at a time, as they would.
void* Resident_Bank_Memory() {
    void* raw = ::operator new(sizeof(TBank));
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(raw) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(raw) + sizeof(TBank)) / page * page;
    if (page > 0 && end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#endif
    return raw;
}

} // namespace

// Made with ::operator new(sizeof(TBank)), so unique_ptr's delete frees it.
std::unique_ptr<TBank> Make_Bank() {
    return std::unique_ptr<TBank>(new (Resident_Bank_Memory()) TBank{});
}

std::unique_ptr<TBank> Make_Bank(const TBank& copy) {
    return std::unique_ptr<TBank>(new (Resident_Bank_Memory()) TBank(copy));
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
