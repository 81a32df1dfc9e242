// The window as the user first sees it.

#include "e2e_layout.h"
#include "program_driver.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include <fstream>

namespace pixmoor::e2e {
namespace {

TEST(Window, OpensAtItsPlaceWithTheEmptyGridAndItsColours) {
    Program p;
    EXPECT_EQ(p.Left(), 100);
    EXPECT_EQ(p.Top(), 100);
    EXPECT_EQ(Shell("xdotool getwindowgeometry --shell " + p.Window_Id()).find("WIDTH=721") !=
                  std::string::npos,
              true);
    const QImage shot = p.Shot();
    // The grid: a line at every tenth pixel, black cells, no line at 320.
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X, Canvas_Y + 100), Grey);
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 310, Canvas_Y + 5), Grey);
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 5, Canvas_Y + 310), Grey);
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(4), Cell_Y(7)), Black);
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 319, Canvas_Y + 319), Black);
    // Labels and panels in their colours.
    EXPECT_EQ(p.Rgb_At(shot, 5 + 8 + 2, 5 + 168 + 2), 0xAFEBE4u) << "Sprite Wide, turquoise";
    EXPECT_EQ(p.Rgb_At(shot, 5 + 8 + 2, 5 + 252 + 2), 0xFFFF00u) << "X, yellow";
    EXPECT_EQ(p.Rgb_At(shot, 450 + 16 + 2, 5 + 472 + 2), 0xFF0000u) << "R, red";
    EXPECT_EQ(p.Rgb_At(shot, 450 + 16 + 2, 5 + 490 + 2), 0x80FF80u) << "G, light green";
    EXPECT_EQ(p.Rgb_At(shot, 450 + 16 + 2, 5 + 508 + 2), 0x80FFFFu) << "B, light cyan";
    EXPECT_EQ(p.Rgb_At(shot, 450 + 250, 5 + 540), 0xFFFFFFu) << "help line, white";
    EXPECT_EQ(p.Rgb_At(shot, 5 + 106, 5 + 300), 0xC0C0C0u) << "panel, silver";
    EXPECT_EQ(p.Rgb_At(shot, Swatch_X + 50, Swatch_Y + 25), Silver) << "nothing drawn there yet";
    EXPECT_EQ(p.Rgb_At(shot, Transparent_X + 50, Transparent_Y + 15), Black);
    // The palette picture is shown at its own size: its top-left pixel is
    // the lightest white the board can show.
    EXPECT_EQ(p.Rgb_At(shot, Palette_X, Palette_Y), 0xF8FCF8u);
}

TEST(Window, WithoutThePalettePictureAnErrorComesFirstThenTheWindowWorks) {
    Program p(false);
    EXPECT_TRUE(p.Saw_Error_Box());
    EXPECT_TRUE(p.Running());
    const QImage shot = p.Shot();
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X, Canvas_Y + 100), Black) << "no grid until the first redraw";
    EXPECT_EQ(p.Rgb_At(shot, Palette_X + 100, Palette_Y + 100), Silver)
        << "the palette, without a picture, shows its panel";
    p.Click(5 + 112 + 40, 5 + 327 + 10); // Clear All
    EXPECT_TRUE(p.Wait_For(Canvas_X, Canvas_Y + 100, Grey));
}

// Qt's own options would turn the window right to left (-reverse) or move it
// off the screen (-platform); the program reads no command line at all.
TEST(Window, CommandLineArgumentsChangeNothing) {
    Program p(true, {}, {"-reverse", "-platform", "offscreen", "-style", "windows"});
    EXPECT_EQ(p.Left(), 100);
    const QImage shot = p.Shot();
    EXPECT_EQ(p.Rgb_At(shot, 5 + 8 + 2, 5 + 168 + 2), 0xAFEBE4u) << "Sprite Wide, at the left";
    EXPECT_EQ(p.Rgb_At(shot, Palette_X, Palette_Y), 0xF8FCF8u) << "the palette, at the right";
    // The sprite number bar runs left to right: its right arrow selects sprite 1.
    p.Click(Palette_X + 90, Palette_Y + 150);
    const unsigned colour = p.Rgb_At(p.Shot(), Palette_X + 90, Palette_Y + 150);
    p.Click(Cell_X(0), Cell_Y(0));
    ASSERT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), colour));
    p.Click(Number_Bar_X + 320 - 6, Number_Bar_Y + 8);
    EXPECT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), Black));
}

// One file on the command line opens once the window is up, as a drop of it
// does: the caption names it and the canvas shows its sprite 0.
TEST(Window, AFileOnTheCommandLineOpensInTheWindow) {
    QTemporaryDir files;
    const std::string bank = files.filePath("hero.bin").toStdString();
    {
        // One sprite of 32 x 32 opaque ARGB1555 words, cell (x, y) of blue
        // x + y (its top-right and bottom-left cells full blue).
        std::ofstream out(bank, std::ios::binary);
        const unsigned char head[] = {1, 0, 32, 0, 32, 0};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const unsigned word = 0x8000u | static_cast<unsigned>((x + y) & 0x1F);
                out.put(static_cast<char>(word & 0xFF)).put(static_cast<char>(word >> 8));
            }
    }
    Program p(true, {}, {QString::fromStdString(bank)});
    std::string title;
    for (int i = 0; i < 50 && title.find("hero.bin") == std::string::npos; ++i) {
        title = Shell("xdotool getwindowname " + p.Window_Id());
        QThread::msleep(100);
    }
    EXPECT_NE(title.find("Pixmoor for STM32F7 Discovery Orlanto implementation version 2.2 - "
                         "hero.bin"),
              std::string::npos)
        << title;
    const unsigned corner = p.Rgb_At(p.Shot(), Cell_X(31), Cell_Y(0));
    EXPECT_TRUE((corner & 0xFFFF00u) == 0 && (corner & 0xFFu) >= 0xF8u) << std::hex << corner;
}

} // namespace
} // namespace pixmoor::e2e
