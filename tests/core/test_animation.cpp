/*
 * Tests the animation stepper. Each case starts from First_Frame and feeds each tick's next frame
 * and ping-pong direction into the following tick, recording what stays on screen until the timer
 * stops or the ticks run out. Other tests cover the no-animation mode, ranges at the 32-bit
 * limits, and the bank and stop limits.
 */
#include "core/animation.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace pixmoor {
namespace {

struct Play_Case {
    const char* name;
    std::int32_t mode, start, end;
    // For modes that never stop, this is the only thing that ends the run.
    int ticks;                        // ticks to run unless the timer stops first
    std::vector<std::int32_t> frames; // Anim_Frame after each tick: what stays on screen
    bool stops;                       // the last tick listed stops the timer
};

// For example, forward 0..3 steps to 1, 2 and 3, then stays on 3 as the timer stops, four ticks in
// all. A one-frame ping-pong swings one either side of its frame: 4 and 6 for 5, and -1 and 1 for
// 0.
const Play_Case Play_Cases[] = {
    {"forward 0..3", Anim_Forward, 0, 3, 8, {1, 2, 3, 3}, true},
    {"reverse 0..3", Anim_Reverse, 0, 3, 8, {2, 1, 0, 0}, true},
    {"loop 0..3", Anim_Loop, 0, 3, 9, {1, 2, 3, 0, 1, 2, 3, 0, 1}, false},
    {"ping-pong 0..3", Anim_Ping_Pong, 0, 3, 10, {1, 2, 3, 2, 1, 0, 1, 2, 3, 2}, false},
    {"ping-pong one frame", Anim_Ping_Pong, 5, 5, 4, {4, 6, 4, 6}, false},
    {"ping-pong one frame 0", Anim_Ping_Pong, 0, 0, 3, {-1, 1, -1}, false},
    {"forward 0..0", Anim_Forward, 0, 0, 4, {0}, true},
    {"reverse 0..0", Anim_Reverse, 0, 0, 4, {0}, true},
    {"loop 0..0", Anim_Loop, 0, 0, 3, {0, 0, 0}, false},
    {"forward start above end", Anim_Forward, 5, 2, 4, {5}, true},
    {"reverse start above end", Anim_Reverse, 5, 2, 4, {2}, true},
    {"loop start above end", Anim_Loop, 5, 2, 3, {5, 5, 5}, false},
};

TEST(Animation, FrameSequencesPerMode) {
    for (const auto& c : Play_Cases) {
        SCOPED_TRACE(c.name);
        std::int32_t frame = First_Frame(c.mode, c.start, c.end);
        bool pong_back = false; // the ping-pong button starts going up
        std::vector<std::int32_t> frames;
        bool stopped = false;
        // The run stops as soon as a tick stops the timer, so a stopping case lists fewer frames
        // than its ticks.
        for (int i = 0; i < c.ticks && !stopped; ++i) {
            const Anim_Tick tick = Step_Animation(c.mode, frame, c.start, c.end, pong_back);
            EXPECT_TRUE(tick.Shows);
            // A tick draws the frame it is given; the following tick draws Next_Frame.
            EXPECT_EQ(tick.Shown, frame) << "a tick draws the frame it starts with";
            frame = tick.Next_Frame;
            pong_back = tick.Pong_Back;
            stopped = tick.Stop_Timer;
            frames.push_back(frame);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(stopped, c.stops);
    }
}

TEST(Animation, NoModeShowsNothing) {
    // Anim_None keeps the frame and the direction it is given.
    const Anim_Tick tick = Step_Animation(Anim_None, 7, 0, 9, true);
    EXPECT_FALSE(tick.Shows);
    EXPECT_EQ(tick.Next_Frame, 7);
    EXPECT_FALSE(tick.Stop_Timer);
    EXPECT_TRUE(tick.Pong_Back);
}

TEST(Animation, TypedRangesAtTheEndsOf32BitsDoNotOverflow) {
    // A forward step at INT_MAX stops there instead of overflowing.
    EXPECT_TRUE(Step_Animation(Anim_Forward, INT_MAX, 0, INT_MAX, false).Stop_Timer);
    EXPECT_EQ(Step_Animation(Anim_Forward, INT_MAX, 0, INT_MAX, false).Next_Frame, INT_MAX);
    EXPECT_TRUE(Step_Animation(Anim_Reverse, INT_MIN, INT_MIN, 0, false).Stop_Timer);
    // A loop past INT_MAX goes back to its start, -4.
    EXPECT_EQ(Step_Animation(Anim_Loop, INT_MAX, -4, INT_MAX, false).Next_Frame, -4);
}

TEST(Animation, BankAndStopLimits) {
    EXPECT_FALSE(In_Bank(-1));
    EXPECT_TRUE(In_Bank(0));
    EXPECT_TRUE(In_Bank(499));
    EXPECT_FALSE(In_Bank(500));
    // In_Bank accepts 0 to 499, and Stop_Sprite clamps into that range: -5 gives 0 and 600 gives
    // 499.
    EXPECT_EQ(Stop_Sprite(4), 4);
    EXPECT_EQ(Stop_Sprite(-5), 0);
    EXPECT_EQ(Stop_Sprite(600), 499);
}

} // namespace
} // namespace pixmoor
