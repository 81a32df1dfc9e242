#include "core/copies.h"

#include "core/integer_text.h"

#include <algorithm>

namespace pixmoor {

bool Copy_Sprite(TBank& bank, std::int64_t source, std::int64_t target) {
    if (!In_Bank(source) || !In_Bank(target)) return false;
    bank[static_cast<std::size_t>(target)] = bank[static_cast<std::size_t>(source)];
    return true;
}

bool Copy_To_Prev(TBank& bank, std::int32_t act_sprite, std::int32_t first_sprite) {
    const std::int64_t target = std::int64_t{act_sprite} - 1;
    if (target < first_sprite) return false;
    return Copy_Sprite(bank, act_sprite, target);
}

bool Copy_To_Next(TBank& bank, std::int32_t act_sprite, std::int32_t last_sprite) {
    const std::int64_t target = std::int64_t{act_sprite} + 1;
    if (target > last_sprite) return false;
    return Copy_Sprite(bank, act_sprite, target);
}

int Copy_Block(TBank& bank, std::int32_t copy_from, std::int32_t copy_to,
               std::int32_t copy_at_pos) {
    // The numbers may be any 32-bit integers; work in 64 bits and walk only
    // the sources whose copy stays inside the bank. The skipped ones would
    // change nothing, so the order of the remaining copies is what counts.
    const std::int64_t f = copy_from, t = copy_to, p = copy_at_pos;
    const std::int64_t last = Bank_Size - 1;
    int copies = 0;
    if (f <= t) {
        // Source s lands on p + (s - f); f = t is the single copy f to p.
        const std::int64_t low = std::max({f, std::int64_t{0}, f - p});
        const std::int64_t high = std::min({t, last, f - p + last});
        for (std::int64_t s = low; s <= high; ++s)
            copies += Copy_Sprite(bank, s, p + (s - f));
    } else {
        // Source s lands on p + (f - s): the run arrives reversed.
        const std::int64_t high = std::min({f, last, f + p});
        const std::int64_t low = std::max({t, std::int64_t{0}, f + p - last});
        for (std::int64_t s = high; s >= low; --s)
            copies += Copy_Sprite(bank, s, p + (f - s));
    }
    return copies;
}

std::int32_t Enter_Copy_Field(std::string_view text) {
    return Clamp_Copy_Field(Read_Integer(text));
}

} // namespace pixmoor
