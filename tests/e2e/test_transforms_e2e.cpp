// The transform and copy buttons in the real window.

#include "e2e_layout.h"
#include "program_driver.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace pixmoor::e2e {
namespace {

// The centre of a 120 x 20 button of the transform panel, from its place in
// the panel's client area, which starts at (178, 380).
int Panel1_X(int left) {
    return 178 + left + 60;
}
int Panel1_Y(int top) {
    return 380 + top + 10;
}

using Cells = std::vector<std::pair<int, int>>;

void Expect_Cells(const Program& p, const QImage& shot, const Cells& cells, unsigned rgb,
                  const char* what) {
    for (const auto& [x, y] : cells)
        EXPECT_EQ(p.Rgb_At(shot, Cell_X(x), Cell_Y(y)), rgb)
            << what << " (" << x << "," << y << ")";
}

TEST(Transforms, FlipAndRotateMoveThePaintedCells) {
    Program p;
    p.Click(Palette_X + 90, Palette_Y + 150);
    p.Move(Palette_X + 300, Palette_Y + 150);
    const unsigned colour = p.Rgb_At(p.Shot(), Palette_X + 90, Palette_Y + 150);
    ASSERT_NE(colour, Black);
    // An L that no flip or turn maps onto itself.
    const Cells painted = {{0, 0}, {1, 0}, {2, 0}, {0, 1}};
    for (const auto& [x, y] : painted)
        p.Click(Cell_X(x), Cell_Y(y));
    ASSERT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(1), colour));

    p.Click(Panel1_X(139), Panel1_Y(86)); // "Flip Vertical": left and right change places
    ASSERT_TRUE(p.Wait_For(Cell_X(31), Cell_Y(1), colour));
    QImage shot = p.Shot();
    Expect_Cells(p, shot, {{31, 0}, {30, 0}, {29, 0}, {31, 1}}, colour, "flipped");
    Expect_Cells(p, shot, {{0, 0}, {1, 0}, {0, 1}, {28, 0}, {30, 1}}, Black, "flipped");

    p.Click(Panel1_X(139), Panel1_Y(146)); // "Rotate to Right": a quarter turn clockwise
    ASSERT_TRUE(p.Wait_For(Cell_X(30), Cell_Y(31), colour));
    shot = p.Shot();
    Expect_Cells(p, shot, {{31, 31}, {31, 30}, {31, 29}, {30, 31}}, colour, "turned");
    Expect_Cells(p, shot, {{31, 0}, {30, 0}, {31, 1}, {30, 30}, {31, 28}, {29, 31}}, Black,
                 "turned");
}

TEST(Transforms, CopyToNextShowsTheCopy) {
    Program p;
    p.Click(Palette_X + 90, Palette_Y + 150);
    p.Move(Palette_X + 300, Palette_Y + 150);
    const unsigned colour = p.Rgb_At(p.Shot(), Palette_X + 90, Palette_Y + 150);
    p.Click(Cell_X(5), Cell_Y(6));
    ASSERT_TRUE(p.Wait_For(Cell_X(5), Cell_Y(6), colour));
    p.Click(Panel1_X(139), Panel1_Y(7)); // "Copy to Next"
    // The copy is current: what is painted now goes into sprite 1 only.
    p.Click(Cell_X(0), Cell_Y(0));
    ASSERT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), colour));
    EXPECT_EQ(p.Rgb_At(p.Shot(), Cell_X(5), Cell_Y(6)), colour);
    p.Click(Number_Bar_X + 6, Number_Bar_Y + 8); // sprite 0
    ASSERT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), Black));
    EXPECT_EQ(p.Rgb_At(p.Shot(), Cell_X(5), Cell_Y(6)), colour);
    p.Click(Number_Bar_X + 314, Number_Bar_Y + 8); // sprite 1
    ASSERT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), colour));
    EXPECT_EQ(p.Rgb_At(p.Shot(), Cell_X(5), Cell_Y(6)), colour);
}

} // namespace
} // namespace pixmoor::e2e
