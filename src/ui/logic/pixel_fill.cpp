#include "ui/logic/pixel_fill.h"

#include <algorithm>
#include <cstring>

namespace pixmoor {

void Fill_Pixels(std::uint32_t* first, std::size_t stride, std::size_t count, int rows,
                 std::uint32_t value) {
    if (count == 0 || rows <= 0) return;
    if (count == 8) { // the inside of a canvas cell: a fixed count unrolls
        for (int y = 0; y < rows; ++y, first += stride)
            for (std::size_t i = 0; i < 8; ++i)
                first[i] = value;
    } else if (count < 16) { // grid lines: short rows, no call per row
        for (int y = 0; y < rows; ++y, first += stride)
            for (std::size_t i = 0; i < count; ++i)
                first[i] = value;
    } else {
        // One row by value, the others copied from it: copies run at memory
        // speed where a fill by value may not be vectorised.
        std::fill(first, first + count, value);
        for (int y = 1; y < rows; ++y)
            std::memcpy(first + static_cast<std::size_t>(y) * stride, first,
                        count * sizeof(std::uint32_t));
    }
}

void Fill_Pixels_Plain(std::uint32_t* first, std::size_t stride, std::size_t count, int rows,
                       std::uint32_t value) {
    for (int y = 0; y < rows; ++y)
        for (std::size_t x = 0; x < count; ++x)
            first[static_cast<std::size_t>(y) * stride + x] = value;
}

} // namespace pixmoor
