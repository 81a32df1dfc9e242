/*
 * Checks Enter in the animation range fields: a number that keeps the start below the end is
 * taken, and any other keeps the old value and has the field's text rewritten.
 */
#include "ui/logic/animation_fields.h"

#include "core/integer_text.h"

namespace pixmoor {

Range_Entry Enter_Anim_Start(std::string_view text, std::int32_t first_sprite,
                             std::int32_t anim_start, std::int32_t anim_end) {
    const std::int32_t n = Read_Integer(text);
    // With anim_end 5, typing 4 is taken and 5 is refused.
    if (first_sprite <= n && n < anim_end) return {n, false};
    return {anim_start, true};
}

Range_Entry Enter_Anim_End(std::string_view text, std::int32_t anim_start, std::int32_t anim_end,
                           std::int32_t last_sprite) {
    const std::int32_t n = Read_Integer(text);
    if (anim_start < n && n <= last_sprite) return {n, false};
    return {anim_end, true};
}

} // namespace pixmoor
