#include "core/animation.h"

namespace pixmoor {
namespace {

// Frames come from typed numbers and may sit at the ends of the 32-bit range:
// step in 64 bits, compare there, and store back into 32 bits in one place.
std::int32_t To_Frame(std::int64_t value) {
    return static_cast<std::int32_t>(value);
}

} // namespace

Anim_Tick Step_Animation(std::int32_t mode, std::int32_t frame, std::int32_t start,
                         std::int32_t end, bool pong_back) {
    Anim_Tick tick;
    tick.Shown = frame;
    tick.Next_Frame = frame;
    tick.Pong_Back = pong_back;
    const std::int64_t up = std::int64_t{frame} + 1;
    const std::int64_t down = std::int64_t{frame} - 1;
    switch (mode) {
    case Anim_Forward:
        tick.Shows = true;
        if (up > end) {
            tick.Stop_Timer = true; // and the frame steps back to where it was
        } else {
            tick.Next_Frame = To_Frame(up);
        }
        break;
    case Anim_Reverse:
        tick.Shows = true;
        if (down < start) {
            tick.Stop_Timer = true;
        } else {
            tick.Next_Frame = To_Frame(down);
        }
        break;
    case Anim_Loop:
        tick.Shows = true;
        tick.Next_Frame = up > end ? start : To_Frame(up);
        break;
    case Anim_Ping_Pong:
        tick.Shows = true;
        if (!pong_back) {
            if (up > end) {
                tick.Pong_Back = true;
                tick.Next_Frame = To_Frame(std::int64_t{end} - 1);
            } else {
                tick.Next_Frame = To_Frame(up);
            }
        } else {
            if (down < start) {
                tick.Pong_Back = false;
                tick.Next_Frame = To_Frame(std::int64_t{start} + 1);
            } else {
                tick.Next_Frame = To_Frame(down);
            }
        }
        break;
    default:
        break;
    }
    return tick;
}

} // namespace pixmoor
