#pragma once
// Copies of whole sprite records within the bank: to the neighbour of the
// current sprite, and a run of sprites to another place.

#include "core/sprite.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace pixmoor {

// Sprite target becomes an exact duplicate of sprite source's record: size and
// all 32 x 32 cells. Numbers outside the bank copy nothing; returns whether
// the copy was made.
bool Copy_Sprite(TBank& bank, std::int64_t source, std::int64_t target);

// "Copy to Prev": the current sprite onto act_sprite - 1, unless that lies
// below first_sprite. Returns whether it copied; only then does the window
// select the target.
bool Copy_To_Prev(TBank& bank, std::int32_t act_sprite, std::int32_t first_sprite);

// "Copy to Next": the current sprite onto act_sprite + 1, unless that lies
// above last_sprite. Returns whether it copied.
bool Copy_To_Next(TBank& bank, std::int32_t act_sprite, std::int32_t last_sprite);

// "Copy the Block": sources copy_from to copy_to (either way round) land one
// after another from copy_at_pos on. The copies run in order, each reading its
// source as it stands then, so an overlapping run reads sprites it has
// already overwritten. A copy whose source or target lies outside the bank is
// skipped; the others run. Returns the number of copies made.
int Copy_Block(TBank& bank, std::int32_t copy_from, std::int32_t copy_to, std::int32_t copy_at_pos);

// Enter in one of the three block copy fields: the number limited into
// 0..999. The window stores it and writes it back as the field's text.
constexpr std::int32_t Clamp_Copy_Field(std::int32_t number) {
    return std::clamp(number, 0, 999);
}

// Reads the field's text as an integer (throwing the integer reader's error)
// and limits it as above.
std::int32_t Enter_Copy_Field(std::string_view text);

} // namespace pixmoor
