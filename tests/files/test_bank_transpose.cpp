// The vector transpose of the bank codec against the plain one.

#include "files/bank_transpose.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace pixmoor::files {
namespace {

TEST(Bank_Transpose, AgreesWithThePlainLoop) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        Colour_Square from, fast, plain;
        for (auto& row : from)
            for (TColor& c : row)
                c = random();
        Transpose(from, fast);
        Transpose_Plain(from, plain);
        ASSERT_EQ(std::memcmp(fast, plain, sizeof fast), 0) << round;
    }
    // And the plain one is what it says.
    Colour_Square from, to;
    for (int i = 0; i < Sprite_Edge; ++i)
        for (int j = 0; j < Sprite_Edge; ++j)
            from[i][j] = static_cast<TColor>(i * 100 + j);
    Transpose_Plain(from, to);
    EXPECT_EQ(to[5][3], 305u);
    EXPECT_EQ(to[31][0], 31u);
}

} // namespace
} // namespace pixmoor::files
