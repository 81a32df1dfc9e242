// Counting the colours in use, replacing one, and the recent colours.

#include "core/colours_in_use.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace pixmoor {
namespace {

constexpr TColor A = 0x0000FF, B = 0x00FF00, C = 0xFF0000;

// A 4 x 3 sprite of black with, row by row, A B . . / B C . . / . . . A and
// a cell outside its size of colour C.
TSprite Sample() {
    TSprite s;
    s.Wide = 4;
    s.Height = 3;
    s.Pixels[0][0] = A;
    s.Pixels[1][0] = B;
    s.Pixels[0][1] = B;
    s.Pixels[1][1] = C;
    s.Pixels[3][2] = A;
    s.Pixels[10][10] = C;
    return s;
}

TEST(Colours_In_Use, MostUsedFirstThenInTheOrderFirstMetRowByRow) {
    const TSprite s = Sample();
    EXPECT_EQ(Colours_In_Use(s, 4, 3),
              (std::vector<Colour_Count>{{clBlack, 7}, {A, 2}, {B, 2}, {C, 1}}));
    // Only the cells within the size given count.
    EXPECT_EQ(Colours_In_Use(s, 1, 2), (std::vector<Colour_Count>{{A, 1}, {B, 1}}));
    EXPECT_TRUE(Colours_In_Use(s, 0, 3).empty());
    EXPECT_EQ(Colours_In_Use(s, 40, 1)[0], (Colour_Count{clBlack, 30}))
        << "a size beyond the sprite is limited to its 32 cells";
}

TEST(Colours_In_Use, TheBankCountsEachSpriteOfTheRangeAtItsOwnSize) {
    auto bank = std::make_unique<TBank>();
    for (TSprite& s : *bank)
        s = Sample();
    (*bank)[2].Wide = 1;
    (*bank)[2].Height = 1;
    // Sprites 1..2: 12 cells of sprite 1 and one of sprite 2.
    EXPECT_EQ(Colours_In_Use(*bank, 1, 2),
              (std::vector<Colour_Count>{{clBlack, 7}, {A, 3}, {B, 2}, {C, 1}}));
    EXPECT_EQ(Colours_In_Use(*bank, 0, Bank_Size - 1)[0].Count, 7u * (Bank_Size - 1));
    EXPECT_TRUE(Colours_In_Use(*bank, 5, 4).empty());
}

TEST(Colours_In_Use, ReplaceTurnsOnlyThatColourWithinTheSize) {
    TSprite s = Sample();
    EXPECT_EQ(Replace_Colour(s, 4, 3, A, C), 2);
    EXPECT_EQ(s.Pixels[0][0], C);
    EXPECT_EQ(s.Pixels[3][2], C);
    EXPECT_EQ(s.Pixels[1][0], B);
    EXPECT_EQ(Replace_Colour(s, 4, 3, C, C), 0) << "a colour into itself changes nothing";
    EXPECT_EQ(Replace_Colour(s, 4, 3, C, B), 3);
    EXPECT_EQ(s.Pixels[10][10], C) << "a cell outside the size stays";
}

TEST(Colours_In_Use, RecentColoursAreTheLatestSixteenEachOnce) {
    std::vector<TColor> recent;
    for (TColor c = 1; c <= 20; ++c)
        Note_Recent_Colour(recent, c);
    ASSERT_EQ(recent.size(), Max_Recent_Colours);
    EXPECT_EQ(recent.front(), 20u);
    EXPECT_EQ(recent.back(), 5u);
    Note_Recent_Colour(recent, 10);
    EXPECT_EQ(recent[0], 10u);
    EXPECT_EQ(recent[1], 20u);
    EXPECT_EQ(recent.size(), Max_Recent_Colours) << "a colour used again moves to the front";
    EXPECT_EQ(std::count(recent.begin(), recent.end(), 10u), 1);
}

} // namespace
} // namespace pixmoor
