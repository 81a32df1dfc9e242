#pragma once
// The animation's controls: the speed bar's position as a delay, and Enter in
// the range fields, which either takes the typed number or rewrites the text.

#include <cstdint>
#include <string_view>

namespace pixmoor {

// The speed bar runs 1..1000 with its fast end on the right; the value shown
// is a delay.
constexpr std::int32_t Anim_Speed_Of(std::int32_t position) {
    return 1000 - position;
}

// The outcome of Enter in a range field: Value is the variable's new value;
// when Rewrite_Text is set the field's text becomes Value in decimal (the
// typed number was refused), otherwise the text stays as typed.
struct Range_Entry {
    std::int32_t Value = 0;
    bool Rewrite_Text = false;
};

// Txt_Anim_Start: taken when first_sprite <= n < anim_end. Throws the integer
// reader's error for text that is not an integer.
Range_Entry Enter_Anim_Start(std::string_view text, std::int32_t first_sprite,
                             std::int32_t anim_start, std::int32_t anim_end);

// Txt_Anim_End: taken when anim_start < n <= last_sprite.
Range_Entry Enter_Anim_End(std::string_view text, std::int32_t anim_start, std::int32_t anim_end,
                           std::int32_t last_sprite);

} // namespace pixmoor
