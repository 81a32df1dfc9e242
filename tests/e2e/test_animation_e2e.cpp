// The animation player in the real window, watched through screenshots.

#include "e2e_layout.h"
#include "program_driver.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace pixmoor::e2e {
namespace {

// Places in the animation panel, whose client area starts at (5, 380).
constexpr int Anim_Field_X = 5 + 117 + 23;
constexpr int Start_Field_Y = 380 + 6 + 10, End_Field_Y = 380 + 34 + 10;
constexpr int Play_X = 5 + 6 + 78;
constexpr int Play_Loop_Y = 380 + 114 + 12, Play_Stop_Y = 380 + 166 + 12;
constexpr int Speed_Track_X = 5 + 6 + 25, Speed_Y = 380 + 212 + 8;

void Enter_Number(Program& p, int y, const char* text) {
    p.Click(Anim_Field_X, y);
    p.Key("ctrl+a");
    p.Type(text);
    p.Key("Return");
}

TEST(Animation, LoopCyclesTheFramesAndStopShowsTheFirst) {
    Program p;
    // Sprites 0..3, each with its own colour in the first cell.
    const int palette_x[] = {10, 90, 170, 210};
    std::vector<unsigned> colours;
    for (int n = 0; n < 4; ++n) {
        if (n > 0) p.Click(Number_Bar_X + 314, Number_Bar_Y + 8); // next sprite
        p.Click(Palette_X + palette_x[n], Palette_Y + 130);
        p.Move(Palette_X + 300, Palette_Y + 130);
        colours.push_back(p.Rgb_At(p.Shot(), Palette_X + palette_x[n], Palette_Y + 130));
        p.Click(Cell_X(0), Cell_Y(0));
        ASSERT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), colours.back())) << n;
    }
    for (int n = 0; n < 4; ++n)
        for (int m = 0; m < n; ++m)
            ASSERT_NE(colours[n], colours[m]);

    Enter_Number(p, Start_Field_Y, "0");
    Enter_Number(p, End_Field_Y, "3");
    // Five clicks on the track left of the thumb: 900 -> 400, a frame every
    // 601 ms, slow enough for every frame to reach a screenshot even on a
    // busy machine.
    for (int i = 0; i < 5; ++i)
        p.Click(Speed_Track_X, Speed_Y);
    p.Click(Play_X, Play_Loop_Y);

    // The frames seen, each once in a row, until every colour has come twice
    // round or the time is up.
    std::vector<int> frames;
    QElapsedTimer watch;
    watch.start();
    while (frames.size() < 8 && watch.elapsed() < 8000) {
        const unsigned rgb = p.Rgb_At(p.Shot(), Cell_X(0), Cell_Y(0));
        const auto at = std::find(colours.begin(), colours.end(), rgb);
        ASSERT_NE(at, colours.end()) << std::hex << rgb;
        const int frame = static_cast<int>(at - colours.begin());
        if (frames.empty() || frames.back() != frame) frames.push_back(frame);
    }
    ASSERT_GE(frames.size(), 5u);
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], (frames[i - 1] + 1) % 4) << "step " << i;

    p.Click(Play_X, Play_Stop_Y);
    EXPECT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), colours[0]));
}

} // namespace
} // namespace pixmoor::e2e
