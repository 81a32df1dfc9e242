#pragma once
// The mouse button of an event, a concept of the window alone.

#include <cstdint>

namespace pixmoor {

enum class TMouseButton : std::int32_t {
    mbLeft = 0,
    mbRight = 1,
    mbMiddle = 2,
    mbExtra1 = 3,
    mbExtra2 = 4
};
using enum TMouseButton;

// Only the left button holds the mouse: while it is down, moves and its
// release go to what it was pressed on. The other buttons hold nothing, so
// leaving a control with them down gives a leave.
inline constexpr TMouseButton Holding_Button = mbLeft;

constexpr bool Button_Holds_Mouse(TMouseButton button) {
    return button == Holding_Button;
}

} // namespace pixmoor
