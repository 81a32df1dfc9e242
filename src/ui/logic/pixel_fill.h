#pragma once
// Filling a rectangle of 32-bit pixels: the hot loop of every canvas redraw,
// and the plain loop it must agree with.

#include <cstddef>
#include <cstdint>

namespace pixmoor {

// Fills `rows` rows of `count` pixels from `first`, rows `stride` pixels
// apart. Picks the loop that suits the shape: the 8-pixel inside of a canvas
// cell, short grid lines, or long rows copied from the first.
void Fill_Pixels(std::uint32_t* first, std::size_t stride, std::size_t count, int rows,
                 std::uint32_t value);

// The same, one pixel at a time: the reference the fast loop is tested on.
void Fill_Pixels_Plain(std::uint32_t* first, std::size_t stride, std::size_t count, int rows,
                       std::uint32_t value);

} // namespace pixmoor
