#pragma once
// The stepping of the animation preview: which frame a tick shows, which one
// comes next, and when the player stops. The window owns the timer and the
// selection; these rules only compute.

#include "core/sprite.h"

#include <cstdint>
#include <string_view>

namespace pixmoor {

// The values of Anim_Mode, a 32-bit variable that may hold any number.
inline constexpr std::int32_t Anim_None = 0;
inline constexpr std::int32_t Anim_Forward = 1;
inline constexpr std::int32_t Anim_Reverse = 2;
inline constexpr std::int32_t Anim_Loop = 3;
inline constexpr std::int32_t Anim_Ping_Pong = 4;

// What one tick does. Frames may lie outside the bank (the range is taken as
// typed); the window neither draws such a frame nor makes it current, see
// In_Bank.
struct Anim_Tick {
    bool Shows = false;          // the mode draws a frame: Act_Sprite := Shown
    std::int32_t Shown = 0;      // the Anim_Frame the tick started with
    std::int32_t Next_Frame = 0; // Anim_Frame after the tick
    bool Stop_Timer = false;     // forward and reverse end past their range
    bool Pong_Back = false;      // the ping-pong direction after the tick
};

// One tick of mode over the range start..end. Comparisons are signed and
// exact; a result that leaves 32 bits wraps, as every 32-bit store does. A
// mode outside 1..4 shows nothing and changes nothing.
Anim_Tick Step_Animation(std::int32_t mode, std::int32_t frame, std::int32_t start,
                         std::int32_t end, bool pong_back);

// The frame a play button starts with: the end of the range for reverse,
// its start otherwise.
constexpr std::int32_t First_Frame(std::int32_t mode, std::int32_t start, std::int32_t end) {
    return mode == Anim_Reverse ? end : start;
}

// The sprite that Stop makes current: the start of the range, limited into
// the bank so that no missing sprite is drawn.
constexpr std::int32_t Stop_Sprite(std::int32_t anim_start) {
    return anim_start < 0 ? 0 : (anim_start > Bank_Size - 1 ? Bank_Size - 1 : anim_start);
}

// The speed bar runs 1..1000 with its fast end on the right; the value shown
// is a delay.
constexpr std::int32_t Anim_Speed_Of(std::int32_t position) {
    return 1000 - position;
}
constexpr std::int32_t Timer_Interval_Of(std::int32_t anim_speed) {
    return anim_speed + 1;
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
