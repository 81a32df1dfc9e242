#pragma once
// What a user sees with the bank, kept by each step of the history: the
// current sprite, Last Sprite, the sprite number bar's end, the transparent
// colour and Fixed Size.

#include "colour/colour.h"
#include "core/history.h"

#include <cstdint>

namespace pixmoor {

struct View_State {
    std::int32_t Act_Sprite = 0;
    std::int16_t Last_Sprite = 0;
    std::int32_t Bar_Max = 0; // the sprite number bar's maximum
    TColor Transp_Color = 0;
    std::uint16_t Transp_565 = 0;
    bool Fixed_Size = false;
    std::int32_t Fix_Wide = 0;
    std::int32_t Fix_Height = 0;
    bool operator==(const View_State&) const = default;
};

using History_Step = Basic_History_Step<View_State>;
using History = Basic_History<View_State>;

// True when applying the step changes something a user keeps: a sprite, Last
// Sprite, the bar's end or the transparent colour. Moving to another sprite or
// toggling Fixed Size alone is no step.
bool Changes_Something(const History_Step& step);

} // namespace pixmoor
