// The drawing tools in the real window: keys, the rubber band and its
// cancel, the onion skin and the real-size preview.

#include "e2e_layout.h"
#include "program_driver.h"

#include <gtest/gtest.h>

namespace pixmoor::e2e {
namespace {

// The preview's 1x picture of cell (0, 0), right of the window.
constexpr int Preview_X = 721 + 9 + 8, Preview_Y = 8;

unsigned Half(unsigned rgb) {
    return ((rgb >> 1) & 0x7F7F7F);
}

TEST(Tools, LineBandOnionSkinAndPreview) {
    Program p;
    p.Click(Palette_X + 90, Palette_Y + 150);
    p.Move(Palette_X + 300, Palette_Y + 150);
    const unsigned colour = p.Rgb_At(p.Shot(), Palette_X + 90, Palette_Y + 150);
    ASSERT_NE(colour, Black);

    p.Key("l");
    p.Press(Cell_X(2), Cell_Y(2));
    p.Move(Cell_X(2) + 1, Cell_Y(2));
    p.Move(Cell_X(8), Cell_Y(5));
    ASSERT_TRUE(p.Wait_For(Cell_X(8), Cell_Y(5), colour)) << "the band shows while dragging";
    p.Key("Escape");
    EXPECT_TRUE(p.Wait_For(Cell_X(8), Cell_Y(5), Black)) << "Escape cancels it";
    p.Release();
    EXPECT_FALSE(p.Wait_For(Cell_X(2), Cell_Y(2), colour, 500)) << "its release draws nothing";

    p.Press(Cell_X(2), Cell_Y(2));
    p.Move(Cell_X(2) + 1, Cell_Y(2));
    p.Move(Cell_X(8), Cell_Y(2));
    p.Release();
    ASSERT_TRUE(p.Wait_For(Cell_X(8), Cell_Y(2), colour));
    const QImage shot = p.Shot();
    for (int x = 2; x <= 8; ++x)
        EXPECT_EQ(p.Rgb_At(shot, Cell_X(x), Cell_Y(2)), colour) << x;

    // Sprite 1, with sprite 0 as its onion skin.
    p.Click(Number_Bar_X + 320 - 6, Number_Bar_Y + 8);
    ASSERT_TRUE(p.Wait_For(Cell_X(5), Cell_Y(2), Black));
    p.Key("o");
    EXPECT_TRUE(p.Wait_For(Cell_X(5), Cell_Y(2), Half(colour)));
    p.Key("o");
    EXPECT_TRUE(p.Wait_For(Cell_X(5), Cell_Y(2), Black));

    // The preview shows the sprite selected; black (transparent) is the
    // checkerboard's light grey in its first square.
    p.Click(Number_Bar_X + 6, Number_Bar_Y + 8);
    p.Key("p");
    EXPECT_TRUE(p.Wait_For(Preview_X + 1, Preview_Y + 1, 0xCCCCCC));
    const QImage preview = p.Shot();
    const unsigned shown = p.Rgb_At(preview, Preview_X + 5, Preview_Y + 2);
    EXPECT_EQ(shown & 0xF8F8F8, colour & 0xF8F8F8) << "cell (5, 2) at 1x, in 5-bit channels";
    p.Key("p");
    EXPECT_FALSE(p.Wait_For(Preview_X + 1, Preview_Y + 1, 0xCCCCCC, 500));
}

} // namespace
} // namespace pixmoor::e2e
