// Cut_Picture: the one cutting of a picture into sprites, for the window's
// drop and for from-png.

#include "core/error.h"
#include "pictures/sprite_sheet.h"

#include <gtest/gtest.h>

namespace pixmoor::pictures::test {
namespace {

constexpr TColor Window_Transparent = 0x00123456;

// A picture of `wide` x `high` pixels, each 0xAARRGGBB from its position:
// alpha 0x7F (clear under 128) on the diagonal, else opaque.
Sheet Picture_Of(int wide, int high, std::string layout = "") {
    Sheet p{wide, high, std::vector<std::uint32_t>(std::size_t(wide) * std::size_t(high)),
            std::move(layout)};
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            p.At(x, y) = (x == y ? 0x7F000000u : 0xFF000000u) | std::uint32_t(x << 8 | y);
    return p;
}

TEST(Sheet_Cut, ByTheRecordedLayoutElseByCellsOfTheWorkingSize) {
    const struct Case {
        std::string Why;
        Sheet Picture;
        Sprite_Size Cell;
        std::vector<Sprite_Size> Sizes; // of the sprites cut
        TColor Transparent;
        std::optional<long long> All_Cells;
    } cases[] = {
        {"recorded",
         Picture_Of(64, 32, "cell=32x32 scale=1 columns=2 sizes=8x4,32x32 transparent=FF00FF"),
         {16, 16},
         {{8, 4}, {32, 32}},
         RGB_To_Color(255, 0, 255),
         std::nullopt},
        {"recorded, not fitting",
         Picture_Of(64, 32, "cell=32x32 scale=1 columns=3 sizes=8x4,8x4,8x4"),
         {32, 16},
         {{32, 16}, {32, 16}, {32, 16}, {32, 16}},
         Window_Transparent,
         std::nullopt},
        {"working size limited",
         Picture_Of(32, 64),
         {40, 0},
         std::vector<Sprite_Size>(64, {32, 1}),
         Window_Transparent,
         std::nullopt},
        {"more cells than the bank",
         Picture_Of(32, 17),
         {1, 1},
         std::vector<Sprite_Size>(500, {1, 1}),
         Window_Transparent,
         544},
    };
    for (const Case& c : cases) {
        const Sheet_Cut cut = Cut_Picture(c.Picture, c.Cell, std::nullopt, Default_Alpha_Threshold,
                                          Window_Transparent);
        ASSERT_EQ(cut.Sprites.size(), c.Sizes.size()) << c.Why;
        for (std::size_t k = 0; k < c.Sizes.size(); ++k)
            EXPECT_EQ((Sprite_Size{cut.Sprites[k].Wide, cut.Sprites[k].Height}), c.Sizes[k])
                << c.Why;
        EXPECT_EQ(cut.Transparent, c.Transparent) << c.Why;
        EXPECT_EQ(cut.All_Cells, c.All_Cells) << c.Why;
        // The first sprite: its diagonal is clear and takes the transparent
        // colour; the other pixels keep the picture's colour.
        const TSprite& s = cut.Sprites[0];
        EXPECT_EQ(s.Pixels[0][0], c.Transparent) << c.Why;
        EXPECT_TRUE(cut.Clear[0][0]) << c.Why;
        if (s.Height > 1) {
            EXPECT_EQ(s.Pixels[0][1], RGB_To_Color(0, 0, 1)) << c.Why;
            EXPECT_FALSE(cut.Clear[0][Sprite_Edge]) << c.Why;
        }
    }
}

TEST(Sheet_Cut, ACountTakesThatManyAndCellsMustDivideThePicture) {
    const Sheet picture = Picture_Of(32, 17);
    EXPECT_EQ(Cut_Picture(picture, {1, 1}, 3, Default_Alpha_Threshold, clBlack).Sprites.size(), 3u);
    EXPECT_FALSE(Cut_Picture(picture, {1, 1}, 3, Default_Alpha_Threshold, clBlack).All_Cells);
    EXPECT_THROW(Cut_Picture(picture, {2, 2}, std::nullopt, Default_Alpha_Threshold, clBlack),
                 Error);
    EXPECT_THROW(Cut_Picture(picture, {32, 17}, 2, Default_Alpha_Threshold, clBlack), Error);
}

} // namespace
} // namespace pixmoor::pictures::test
