// The bank view in the real window system: V opens it beside the window, a
// click on a thumbnail makes that sprite current, a drag of one onto another
// swaps them, and Ctrl+Z in the main window takes the swap back.

#include "e2e_steps.h"

#include <gtest/gtest.h>

#include <QThread>

#include <string>

namespace pixmoor::e2e {
namespace {

// The view's cells: 8 columns at its first size, a 64 x 64 thumbnail 4
// pixels in from each cell's top left.
constexpr int View_Cell_Width = 72, View_Cell_Height = 84, Thumb_Inset = 4;
constexpr unsigned Gold = 0xFFD000; // the current sprite's outline

struct View_Place {
    int left = -1, top = -1;
};

// Where the window titled "Bank" of the program is on the screen, once it
// is shown.
View_Place Find_View(const Program& p) {
    for (int i = 0; i < 50; ++i) {
        const std::string id =
            Shell("xdotool search --all --onlyvisible --pid " + std::to_string(p.Pid()) +
                  " --name '^Bank$' 2>/dev/null | head -n 1");
        if (!id.empty()) {
            const std::string g =
                Shell("xdotool getwindowgeometry --shell " + id.substr(0, id.find('\n')));
            auto value = [&](const std::string& key) {
                return std::stoi(g.substr(g.find(key + "=") + key.size() + 1));
            };
            QThread::msleep(300); // its first paint
            return {value("X"), value("Y")};
        }
        QThread::msleep(100);
    }
    return {};
}

TEST(Bank_View, VOpensItAClickPicksAndADragSwaps) {
    Program p;
    const unsigned colour = Paint_Cell(p, 0, 0); // sprite 0's cell (0, 0)
    ASSERT_NE(colour, Black);

    p.Key("v");
    const View_Place view = Find_View(p);
    ASSERT_GE(view.left, 0) << "a window titled Bank";
    // A point of the view relative to the main window's client area, as the
    // driver takes it.
    const auto x_of = [&](int sprite, int px) {
        return view.left - p.Left() + sprite % 8 * View_Cell_Width + Thumb_Inset + px;
    };
    const auto y_of = [&](int sprite, int py) {
        return view.top - p.Top() + sprite / 8 * View_Cell_Height + Thumb_Inset + py;
    };
    // A thumbnail's pixel (1, 1): its cell (0, 0).
    const auto thumb = [&](const QImage& shot, int sprite) {
        return p.Rgb_At(shot, x_of(sprite, 1), y_of(sprite, 1));
    };
    const auto outlined = [&](const QImage& shot, int sprite) {
        return p.Rgb_At(shot, x_of(sprite, -2), y_of(sprite, 20)) == Gold;
    };
    QImage shot = p.Shot();
    const unsigned painted = thumb(shot, 0), blank = thumb(shot, 5);
    EXPECT_EQ(painted & 0xF8F8F8, colour & 0xF8F8F8) << "sprite 0, in 5-bit channels";
    EXPECT_NE(blank, painted);
    EXPECT_TRUE(outlined(shot, 0));

    // A click on sprite 3's thumbnail: the window shows sprite 3 (blank).
    p.Click(x_of(3, 30), y_of(3, 30));
    EXPECT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), Black));
    shot = p.Shot();
    EXPECT_TRUE(outlined(shot, 3));
    EXPECT_FALSE(outlined(shot, 0));

    // Sprite 0 dragged onto sprite 5: the two swap.
    p.Press(x_of(0, 30), y_of(0, 30));
    p.Move(x_of(0, 45), y_of(0, 40));
    p.Move(x_of(5, 30), y_of(5, 30));
    p.Release();
    EXPECT_TRUE(p.Wait_For(x_of(5, 1), y_of(5, 1), painted));
    EXPECT_EQ(thumb(p.Shot(), 0), blank);

    // Ctrl+Z in the main window takes the swap back.
    p.Key("ctrl+z");
    EXPECT_TRUE(p.Wait_For(x_of(0, 1), y_of(0, 1), painted));
    EXPECT_EQ(thumb(p.Shot(), 5), blank);
}

} // namespace
} // namespace pixmoor::e2e
