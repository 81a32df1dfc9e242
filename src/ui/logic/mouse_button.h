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

} // namespace pixmoor
