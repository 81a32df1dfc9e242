// Choosing colours from the palette.

#include "e2e_layout.h"
#include "program_driver.h"

#include <gtest/gtest.h>

namespace pixmoor::e2e {
namespace {

TEST(Palette, HoverPreviewsClickChoosesAndPaintingUsesIt) {
    Program p;
    const QImage before = p.Shot();
    const unsigned hovered = p.Rgb_At(before, Palette_X + 40, Palette_Y + 120);
    const unsigned chosen = p.Rgb_At(before, Palette_X + 200, Palette_Y + 200);
    ASSERT_NE(hovered, chosen);
    p.Move(Palette_X + 40, Palette_Y + 120);
    EXPECT_TRUE(p.Wait_For(Swatch_X + 50, Swatch_Y + 25, hovered));
    p.Move(Palette_X + 300, Palette_Y + 120); // leaving shows the drawing colour again
    EXPECT_TRUE(p.Wait_For(Swatch_X + 50, Swatch_Y + 25, Black));
    p.Click(Palette_X + 200, Palette_Y + 200);
    p.Move(Palette_X + 300, Palette_Y + 200);
    EXPECT_TRUE(p.Wait_For(Swatch_X + 50, Swatch_Y + 25, chosen));
    p.Click(Cell_X(7), Cell_Y(7));
    EXPECT_TRUE(p.Wait_For(Cell_X(7), Cell_Y(7), chosen));
    // Set Transparent shows the drawing colour in its swatch.
    p.Click(450 + 158 + 50, 5 + 440 + 11);
    EXPECT_TRUE(p.Wait_For(Transparent_X + 50, Transparent_Y + 15, chosen));
}

} // namespace
} // namespace pixmoor::e2e
