#pragma once
// The stepping of the animation preview: which frame a tick shows, which one
// comes next, and when the player stops. The window owns the timer and the
// selection; these rules only compute.

#include "core/sprite.h"

#include <cstdint>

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

// The delay of the speed setting as the timer's interval in milliseconds.
constexpr std::int32_t Timer_Interval_Of(std::int32_t anim_speed) {
    return anim_speed + 1;
}

} // namespace pixmoor
