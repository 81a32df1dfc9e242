#include "colour/colour.h"

// The helpers are constexpr and live in the header; this unit checks a few
// fixed points at compile time.
namespace pixmoor {
static_assert(Color_To_RGB565(0x000000FF) == 0xF800);
static_assert(RGB565_To_Color(0xFFFF) == 0x00F8FCF8);
static_assert(RGB565_To_ARGB1555(0x0000, 0x0000) == 0x0000);
} // namespace pixmoor
