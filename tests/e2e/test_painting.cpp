// Painting with the mouse, selecting sprites and sizing them.

#include "e2e_layout.h"
#include "program_driver.h"

#include <gtest/gtest.h>

namespace pixmoor::e2e {
namespace {

// Picks a bright colour from the palette field and returns it.
unsigned Pick_Colour(Program& p) {
    p.Click(Palette_X + 90, Palette_Y + 150);
    p.Move(Palette_X + 300, Palette_Y + 150); // off the palette, still in the window
    return p.Rgb_At(p.Shot(), Palette_X + 90, Palette_Y + 150);
}

TEST(Painting, LeftDragPaintsTheCellsItCrosses) {
    Program p;
    const unsigned colour = Pick_Colour(p);
    ASSERT_NE(colour, Black);
    p.Press(Cell_X(2), Cell_Y(2));
    // A press paints nothing; the moves paint, starting within the first cell.
    p.Move(Cell_X(2) + 2, Cell_Y(2));
    for (int x = 3; x <= 10; ++x)
        p.Move(Cell_X(x), Cell_Y(2));
    p.Move(Cell_X(10), Cell_Y(6));
    p.Release();
    ASSERT_TRUE(p.Wait_For(Cell_X(10), Cell_Y(6), colour));
    const QImage shot = p.Shot();
    for (int x = 2; x <= 10; ++x)
        EXPECT_EQ(p.Rgb_At(shot, Cell_X(x), Cell_Y(2)), colour) << x;
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(1), Cell_Y(2)), Black);
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(11), Cell_Y(2)), Black);
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 29, Canvas_Y + 25), Black) << "the seam of a cell";
    // The right button paints black.
    p.Press(Cell_X(4), Cell_Y(2), 3);
    p.Move(Cell_X(4) + 1, Cell_Y(2));
    p.Move(Cell_X(5), Cell_Y(2));
    p.Release(3);
    EXPECT_TRUE(p.Wait_For(Cell_X(5), Cell_Y(2), Black));
    EXPECT_EQ(p.Rgb_At(p.Shot(), Cell_X(4), Cell_Y(2)), Black);
    EXPECT_EQ(p.Rgb_At(p.Shot(), Cell_X(6), Cell_Y(2)), colour);
}

// A quick drag, five cells per movement, leaves no gap; a right click paints
// its cell black at once.
TEST(Painting, AQuickDragIsJoinedAndARightClickPaintsBlack) {
    Program p;
    const unsigned colour = Pick_Colour(p);
    ASSERT_NE(colour, Black);
    p.Press(Cell_X(1), Cell_Y(8));
    for (int x = 6; x <= 26; x += 5)
        p.Move(Cell_X(x), Cell_Y(8));
    p.Move(Cell_X(26), Cell_Y(13)); // and down, five rows in one movement
    p.Release();
    ASSERT_TRUE(p.Wait_For(Cell_X(26), Cell_Y(13), colour));
    QImage shot = p.Shot();
    for (int x = 1; x <= 26; ++x)
        EXPECT_EQ(p.Rgb_At(shot, Cell_X(x), Cell_Y(8)), colour) << x;
    for (int y = 9; y <= 13; ++y)
        EXPECT_EQ(p.Rgb_At(shot, Cell_X(26), Cell_Y(y)), colour) << y;
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(0), Cell_Y(8)), Black);
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(27), Cell_Y(8)), Black);
    p.Click(Cell_X(12), Cell_Y(8), 3);
    ASSERT_TRUE(p.Wait_For(Cell_X(12), Cell_Y(8), Black));
    shot = p.Shot();
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(11), Cell_Y(8)), colour);
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(13), Cell_Y(8)), colour);
}

TEST(Painting, SpriteNumberArrowsSelectSprites) {
    Program p;
    const unsigned colour = Pick_Colour(p);
    p.Click(Cell_X(0), Cell_Y(0));
    ASSERT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), colour));
    p.Click(Number_Bar_X + 320 - 6, Number_Bar_Y + 8); // right arrow: sprite 1
    EXPECT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), Black));
    p.Click(Number_Bar_X + 6, Number_Bar_Y + 8); // left arrow: sprite 0 again
    EXPECT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), colour));
    // The bar has the focus now; Right acts as its right arrow.
    p.Key("Right");
    EXPECT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), Black));
    p.Key("Left");
    EXPECT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), colour));
}

TEST(Painting, RightButtonDoesNotHoldTheMouse) {
    Program p;
    p.Move(Palette_X + 90, Palette_Y + 150);
    const unsigned colour = p.Rgb_At(p.Shot(), Palette_X + 90, Palette_Y + 150);
    ASSERT_NE(colour, Black);
    // Dragged from the canvas with the right button down, the pointer still
    // previews the palette's colours in the swatch.
    p.Press(Cell_X(3), Cell_Y(3), 3);
    p.Move(Cell_X(3) + 1, Cell_Y(3));
    p.Move(Palette_X + 90, Palette_Y + 150);
    EXPECT_TRUE(p.Wait_For(Swatch_X + 50, Swatch_Y + 25, colour));
    p.Release(3);
    // The left button still holds it: no preview until it is released.
    p.Move(Palette_X + 300, Palette_Y + 150);
    ASSERT_TRUE(p.Wait_For(Swatch_X + 50, Swatch_Y + 25, Black));
    p.Press(Cell_X(3), Cell_Y(3));
    p.Move(Palette_X + 90, Palette_Y + 150);
    p.Move(Palette_X + 91, Palette_Y + 150);
    EXPECT_FALSE(p.Wait_For(Swatch_X + 50, Swatch_Y + 25, colour, 500));
    p.Release();
}

TEST(Painting, SizeArrowsChangeTheGrid) {
    Program p;
    // The upper arrow of the width bar lowers the width: 32 -> 30.
    p.Click(Wide_Bar_X + 11, Wide_Bar_Y + 5);
    p.Click(Wide_Bar_X + 11, Wide_Bar_Y + 5);
    ASSERT_TRUE(p.Wait_For(Canvas_X + 310, Canvas_Y + 5, Black));
    QImage shot = p.Shot();
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 300, Canvas_Y + 5), Grey) << "the right border at 30";
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 305, Canvas_Y + 10), Black) << "no row lines past it";
    // The lower arrow of the height bar at 32 changes nothing; its upper
    // arrow lowers the height to 31.
    p.Click(Height_Bar_X + 11, Height_Bar_Y + 18);
    p.Click(Height_Bar_X + 11, Height_Bar_Y + 5);
    EXPECT_TRUE(p.Wait_For(Canvas_X + 5, Canvas_Y + 315, Black));
    shot = p.Shot();
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 5, Canvas_Y + 310), Grey) << "the bottom border at 31";
    // The lower arrow of the width bar raises it again: 31.
    p.Click(Wide_Bar_X + 11, Wide_Bar_Y + 18);
    EXPECT_TRUE(p.Wait_For(Canvas_X + 310, Canvas_Y + 5, Grey));
}

} // namespace
} // namespace pixmoor::e2e
