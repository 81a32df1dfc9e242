/*
 * Tests the bank and sprite helpers: resetting a range of sprites, making empty or copied banks,
 * clearing a sprite's area, and narrowing values into 16-bit fields.
 */
#include "core/sprite.h"

#include <gtest/gtest.h>

#include <memory>

namespace pixmoor {
namespace {

TEST(Sprite_Bank, ResetMakesBlack32x32SpritesInRangeOnly) {
    auto bank = std::make_unique<TBank>();
    (*bank)[3].Pixels[31][31] = 0x123456;
    (*bank)[5].Wide = 7;
    // The range is inclusive: sprite 4 is reset and sprite 5 is not.
    Reset_Sprites(*bank, 0, 4);
    EXPECT_EQ((*bank)[3].Pixels[31][31], clBlack);
    EXPECT_EQ((*bank)[4].Wide, 32);
    EXPECT_EQ((*bank)[4].Height, 32);
    EXPECT_EQ((*bank)[5].Wide, 7) << "sprites past the range stay";
    // -3..900 is clamped to 0..499, the whole bank.
    Reset_Sprites(*bank, -3, 900); // clamped into the bank, no overrun
    EXPECT_EQ((*bank)[499].Wide, 32);
}

TEST(Sprite_Bank, MadeBanksAreEmptyOrExactCopies) {
    const auto plain = std::make_unique<TBank>();
    const auto made = Make_Bank();
    // A made bank equals a value-initialised one.
    EXPECT_TRUE(*made == *plain) << "every size 0, every cell black";
    (*made)[0].Wide = 9;
    (*made)[499].Pixels[31][31] = 0xABCDEF;
    const auto copy = Make_Bank(*made);
    EXPECT_TRUE(*copy == *made);
}

TEST(Sprite_Bank, ClearAreaKeepsCellsOutsideAndTheSize) {
    TSprite s;
    s.Wide = s.Height = 8;
    for (auto& col : s.Pixels)
        for (auto& p : col)
            p = 0xFFFFFF;
    Clear_Area(s, 8, 8);
    EXPECT_EQ(s.Pixels[7][7], clBlack);
    EXPECT_EQ(s.Pixels[8][0], 0xFFFFFFu);
    EXPECT_EQ(s.Pixels[0][8], 0xFFFFFFu);
    EXPECT_EQ(s.Wide, 8);
    // Sizes are clamped into 0..32, so a height of -2 clears no cell at all.
    Clear_Area(s, 40, -2); // out-of-range sizes never reach outside the store
    EXPECT_EQ(s.Pixels[31][0], 0xFFFFFFu);
}

TEST(State_Widths, SixteenBitStoresKeepLowBits) {
    EXPECT_EQ(To_Int16(499), 499);
    EXPECT_EQ(To_Int16(-1), -1);
    // Only the low 16 bits are kept, so 65535 reads back as -1.
    EXPECT_EQ(To_Int16(65535), -1);
    EXPECT_EQ(To_Size_Field(65536 + 5), 5);
}

} // namespace
} // namespace pixmoor
