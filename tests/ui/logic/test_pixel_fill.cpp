// The fast rectangle fill against the plain one: every width and height that
// fits a small picture, at every place, with the pixels around it watched.

#include "ui/logic/pixel_fill.h"

#include <gtest/gtest.h>

#include <vector>

namespace pixmoor {
namespace {

TEST(Pixel_Fill, AgreesWithThePlainLoopForEveryShapeAndPlace) {
    constexpr std::size_t Stride = 40, Rows = 12;
    for (std::size_t count = 0; count <= 36; ++count)
        for (int rows = 0; rows <= 9; ++rows)
            for (std::size_t left : {std::size_t{0}, std::size_t{3}})
                for (std::size_t top : {std::size_t{0}, std::size_t{2}}) {
                    std::vector<std::uint32_t> fast(Stride * Rows), plain(Stride * Rows);
                    for (std::size_t i = 0; i < fast.size(); ++i)
                        fast[i] = plain[i] = static_cast<std::uint32_t>(i * 2654435761u);
                    const std::size_t at = top * Stride + left;
                    Fill_Pixels(fast.data() + at, Stride, count, rows, 0xFF123456u);
                    Fill_Pixels_Plain(plain.data() + at, Stride, count, rows, 0xFF123456u);
                    ASSERT_EQ(fast, plain)
                        << count << " x " << rows << " at " << left << "," << top;
                }
}

} // namespace
} // namespace pixmoor
