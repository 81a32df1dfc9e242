/*
 * Compares two banks position by position and records each sprite that differs, with its number
 * and both of its states.
 */
#include "core/history.h"

namespace pixmoor {

std::vector<Sprite_Change> Changed_Sprites(const TBank& before, const TBank& after) {
    std::vector<Sprite_Change> changes;
    for (std::size_t n = 0; n < before.size(); ++n)
        if (before[n] != after[n])
            changes.push_back({static_cast<std::int32_t>(n), before[n], after[n]});
    return changes;
}

} // namespace pixmoor
