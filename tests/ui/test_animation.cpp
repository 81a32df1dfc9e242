// The animation player, its ticks driven one by one through the timer.

#include "form_fixture.h"

#include <QTest>

#include <string>
#include <vector>

namespace pixmoor::ui::testing {
namespace {

// Added to a sprite's number in its cell (0, 0), so Shown recovers the number by subtracting it;
// sprite 7 carries 0x00200007.
constexpr TColor Tag_Base = 0x00200000;

class Animation_Test : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        Start();
        Tag_Sprites();
    }
    // The first cell of each sprite near the ends of the bank names it.
    void Tag_Sprites() {
        // Only sprites 0 to 11 and 490 to the bank's end are tagged, and every frame a case reads
        // through Shown lies in these ranges.
        for (int n = 0; n < 12; ++n)
            Sprite(n).Pixels[0][0] = Tag_Base + static_cast<TColor>(n);
        for (int n = 490; n < Bank_Size; ++n)
            Sprite(n).Pixels[0][0] = Tag_Base + static_cast<TColor>(n);
    }
    // The sprite the canvas shows, read from its first cell.
    int Shown() const { return static_cast<int>(Canvas(5, 5) - Tag_Base); }
    // Sets the texts without Enter, so the range reaches S only when a play button reads the
    // fields itself.
    void Range(const char* start, const char* end) {
        F().Txt_Anim_Start->Set_Text(start);
        F().Txt_Anim_End->Set_Text(end);
    }
    // Fires one tick by hand so sequences do not depend on real time. A disabled timer ignores it,
    // which the checks after a stop rely on.
    void Tick() { F().Tmr_Speed->Tick(); }
    // Act_Sprite, EditSprNum and the canvas all show frame n.
    void Expect_Frame(int n, const std::string& where) {
        EXPECT_EQ(F().S.Act_Sprite, n) << where;
        EXPECT_EQ(F().EditSprNum->Text(), std::to_string(n)) << where;
        EXPECT_EQ(Shown(), n) << where;
    }
    // Ticks once per entry and checks frames[i] after tick i + 1, naming that tick in failures.
    void Expect_Ticks(const std::vector<int>& frames, const std::string& name) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            Tick();
            Expect_Frame(frames[i], name + " tick " + std::to_string(i + 1));
        }
    }
};

// Forward and reverse stop on their last frame, loop cycles start..end, and ping-pong turns at
// both ends. For example, Reverse over 0..3 shows 3 on the press, then 2, 1 and 0, and stays at 0
// with the timer off.
TEST_F(Animation_Test, FrameSequences) {
    struct Case {
        TButton* Form_Parts::*button;
        const char *start, *end;
        int pressed;
        std::vector<int> ticks;
        bool running;
    } cases[] = {
        {&Form_Parts::Butt_PlayForward, "0", "3", 0, {1, 2, 3, 3}, false},
        {&Form_Parts::Butt_PlayReverse, "0", "3", 3, {2, 1, 0, 0}, false},
        {&Form_Parts::Butt_PlayLoop, "0", "3", 0, {1, 2, 3, 0, 1, 2, 3, 0}, true},
        {&Form_Parts::Butt_PlayPingPong, "0", "3", 0, {1, 2, 3, 2, 1, 0, 1, 2, 3, 2}, true},
        // The texts at start-up.
        {&Form_Parts::Butt_PlayForward, "0", "0", 0, {0}, false},
        {&Form_Parts::Butt_PlayLoop, "0", "0", 0, {0, 0, 0}, true},
        // One frame: the turns jump to its neighbours; those outside the
        // bank are neither drawn nor made current.
        {&Form_Parts::Butt_PlayPingPong, "5", "5", 5, {4, 6, 4, 6}, true},
        {&Form_Parts::Butt_PlayPingPong, "0", "0", 0, {0, 1, 0, 1}, true},
        {&Form_Parts::Butt_PlayPingPong, "499", "499", 499, {498, 499, 498, 499}, true},
        // Start above end, typed without Enter.
        {&Form_Parts::Butt_PlayForward, "6", "2", 6, {6}, false},
        {&Form_Parts::Butt_PlayReverse, "6", "2", 2, {2}, false},
        {&Form_Parts::Butt_PlayLoop, "6", "2", 6, {6, 6, 6}, true},
    };
    // The cases run one after another on one window, so Stop is clicked first to end the previous
    // case's playback.
    for (const auto& c : cases) {
        const std::string name =
            (F().*c.button)->text().toStdString() + " " + c.start + ".." + c.end;
        F().Butt_PlayStop->User_Click();
        // Puts the current sprite where the button will not land, so the frame check after the
        // press proves the press set it; 8 is taken instead when the expected frame is 9.
        F().ScrollSpriteNum->User_Drag_To(c.pressed == 9 ? 8 : 9); // away from the first frame
        Range(c.start, c.end);
        (F().*c.button)->User_Click();
        Expect_Frame(c.pressed, name + " pressed");
        // A case whose timer did not start stops here instead of ticking through wrong frames.
        ASSERT_TRUE(F().Tmr_Speed->Enabled()) << name;
        Expect_Ticks(c.ticks, name);
        EXPECT_EQ(F().Tmr_Speed->Enabled(), c.running) << name;
        // The wrapper's Enabled flag and the Qt timer underneath must agree on whether play goes
        // on.
        EXPECT_EQ(F().Tmr_Speed->Qt_Timer().isActive(), c.running) << name;
        if (!c.running) {
            Tick(); // a stopped timer ticks no more
            Expect_Frame(c.ticks.back(), name + " after the end");
        }
    }
    // No case may raise an error box.
    EXPECT_TRUE(box_.Texts.empty());
}

// Position 1 gives a 1000 ms period. After 100 ms of waiting, a restart on the mode switch would
// put remainingTime back near 1000, so a value below 950 shows the running period was kept.
TEST_F(Animation_Test, AModeSwitchedWhilePlayingKeepsTheTimerRunning) {
    F().Scroll_Speed->User_Drag_To(1); // one tick a second: the real one stays away
    Range("0", "3");
    F().Butt_PlayLoop->User_Click();
    Tick();
    Tick();
    QTimer& timer = F().Tmr_Speed->Qt_Timer();
    QTest::qWait(100);
    F().Butt_PlayForward->User_Click();
    Expect_Frame(0, "pressed");
    EXPECT_TRUE(F().Tmr_Speed->Enabled());
    EXPECT_TRUE(timer.isActive());
    EXPECT_LT(timer.remainingTime(), 950) << "the period goes on: the timer is not restarted";
    Expect_Ticks({1, 2, 3, 3}, "forward");
    EXPECT_FALSE(F().Tmr_Speed->Enabled());
}

TEST_F(Animation_Test, FramesPastLastSprite) {
    struct Case {
        const char* last; // confirmed in EditLastSprite, or null
        bool max_above;   // the bar's Max put back above Last_Sprite
        const char *start, *end;
        std::vector<int> ticks;
    } cases[] = {
        // The selection pulls back: Last_Sprite stays on screen.
        {"5", true, "3", "7", {4, 5, 5, 5, 5}},
        // The bar cannot move: the tick's own frame stays, one tick late.
        {"5", false, "3", "7", {4, 5, 5, 6, 7}},
        // Past the bank, at start-up and with Max at 499.
        {nullptr, true, "497", "502", {498, 499, 499, 499, 499, 499}},
        {"499", false, "497", "502", {498, 499, 499, 499, 499, 499}},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.last ? c.last : "start-up") + " " + c.start;
        // Each case starts from Clear All and retags the sprites it will show.
        F().Butt_ClearAll->User_Click();
        Tag_Sprites();
        if (c.last) Type_And_Enter(F().EditLastSprite, c.last);
        if (c.max_above) F().ScrollSpriteNum->Set_Max(999);
        Range(c.start, c.end);
        F().Butt_PlayForward->User_Click();
        Expect_Ticks(c.ticks, name);
        EXPECT_FALSE(F().Tmr_Speed->Enabled()) << name;
    }
    EXPECT_TRUE(box_.Texts.empty());
}

// After forward over 4..9 ends at 9, Stop shows frame 4 again, while Anim_Mode stays 1 and
// Anim_Frame stays 9.
TEST_F(Animation_Test, StopGoesBackToTheStartOfTheRange) {
    Range("4", "9");
    F().Butt_PlayForward->User_Click();
    Expect_Ticks({5, 6, 7, 8, 9, 9}, "forward");
    F().Butt_PlayStop->User_Click();
    Expect_Frame(4, "stopped");
    EXPECT_FALSE(F().Tmr_Speed->Enabled());
    EXPECT_EQ(F().W.Anim_Mode, 1) << "mode and frame keep their values";
    EXPECT_EQ(F().W.Anim_Frame, 9);
    // A start outside the bank: Stop stays inside it, also where the bar
    // cannot pull the selection back (Max at 499).
    struct Case {
        const char* last;
        const char* start;
        int shown;
    } cases[] = {{nullptr, "-3", 0}, {nullptr, "600", 499}, {"499", "600", 499}};
    for (const auto& c : cases) {
        if (c.last) Type_And_Enter(F().EditLastSprite, c.last);
        Range(c.start, "700");
        F().Butt_PlayLoop->User_Click();
        Tick();
        F().Butt_PlayStop->User_Click();
        Expect_Frame(c.shown, c.start);
    }
}

// The bar runs backwards. Anim_Speed is 1000 - position and the period is one more, 1001 -
// position ms, so position 1 gives 1000 ms and position 1000 gives 1 ms.
TEST_F(Animation_Test, SpeedBarAtBothEnds) {
    struct Case {
        int position;
        const char* shown;
        int interval;
    } cases[] = {{1, "999", 1000}, {1000, "0", 1}};
    Range("0", "3");
    F().Butt_PlayLoop->User_Click();
    for (const auto& c : cases) {
        F().Scroll_Speed->User_Drag_To(c.position);
        EXPECT_EQ(F().W.Anim_Speed, 1000 - c.position);
        EXPECT_EQ(F().Edit_Speed->Text(), c.shown);
        EXPECT_EQ(F().Tmr_Speed->Interval(), c.interval);
        EXPECT_EQ(F().Tmr_Speed->Qt_Timer().interval(), c.interval);
        EXPECT_TRUE(F().Tmr_Speed->Qt_Timer().isActive()) << "a change goes on playing";
    }
}

// The rows run in order on one window, each starting from the values the last one left. Each Enter
// either takes the typed number or rejects it and shows the stored one; for example, start 7 over
// end 5 shows 0 again. "abc" keeps its text, leaves both values alone and raises the one box.
TEST_F(Animation_Test, RangeFieldsOnEnter) {
    struct Case {
        TEdit* Form_Parts::*field;
        const char* typed;
        const char* text;
        int start, end;
    } cases[] = {
        {&Form_Parts::Txt_Anim_End, "0", "1", 0, 1}, // right after start-up
        {&Form_Parts::Txt_Anim_End, "5", "5", 0, 5},
        {&Form_Parts::Txt_Anim_Start, "7", "0", 0, 5},
        {&Form_Parts::Txt_Anim_Start, "3", "3", 3, 5},
        {&Form_Parts::Txt_Anim_End, "3", "5", 3, 5},
        {&Form_Parts::Txt_Anim_End, "600", "5", 3, 5},
        {&Form_Parts::Txt_Anim_Start, "-1", "3", 3, 5},
        {&Form_Parts::Txt_Anim_End, "499", "499", 3, 499},
        {&Form_Parts::Txt_Anim_End, "abc", "abc", 3, 499},
    };
    for (const auto& c : cases) {
        Type_And_Enter(F().*c.field, c.typed);
        EXPECT_EQ((F().*c.field)->Text(), c.text) << c.typed;
        EXPECT_EQ(F().S.Anim_Start, c.start) << c.typed;
        EXPECT_EQ(F().S.Anim_End, c.end) << c.typed;
    }
    ASSERT_EQ(box_.Texts.size(), 1u);
    EXPECT_EQ(First_Line(box_.Texts[0]), "\"abc\" is an invalid integer.");
    // Other keys are left to the field; nothing starts.
    F().Txt_Anim_Start->Set_Text("2");
    // Any other key leaves the range alone: start stays 3, playing does not start and the frame
    // does not move.
    F().Txt_Anim_Start->User_Key_Down('2');
    EXPECT_EQ(F().S.Anim_Start, 3);
    EXPECT_FALSE(F().Tmr_Speed->Enabled());
    EXPECT_EQ(F().S.Act_Sprite, 0);
}

// Start is read before end: with "x" neither value changes, and with "1" and "y" start becomes 1
// before the end fails. The loop, at 3 after its tick, goes on to 4 and then back to the new
// start, 1.
TEST_F(Animation_Test, APlayButtonStopsAtARangeTextThatIsNoNumber) {
    Range("2", "4");
    F().Butt_PlayLoop->User_Click();
    Tick();
    Range("x", "5");
    F().Butt_PlayForward->User_Click();
    Range("1", "y");
    F().Butt_PlayForward->User_Click();
    ASSERT_EQ(box_.Texts.size(), 2u);
    EXPECT_EQ(First_Line(box_.Texts[0]), "\"x\" is an invalid integer.");
    EXPECT_EQ(First_Line(box_.Texts[1]), "\"y\" is an invalid integer.");
    EXPECT_EQ(F().S.Anim_Start, 1) << "read before the failing text";
    EXPECT_EQ(F().S.Anim_End, 4);
    EXPECT_EQ(F().W.Anim_Mode, 3);
    Expect_Ticks({4, 1}, "the loop goes on"); // over 1..4 now that the start moved
}

// The timer's handler is wrapped to record the frame after each real tick. At 11 ms, 300 ms leaves
// room for many ticks, and every recorded one must follow the loop 1, 2, 3, 0; Stop then returns
// to frame 0.
TEST_F(Animation_Test, TheRealTimerAdvancesTheFrames) {
    std::vector<int> seen;
    const auto tick = F().Tmr_Speed->OnTimer;
    F().Tmr_Speed->OnTimer = [&] {
        tick();
        seen.push_back(F().S.Act_Sprite);
    };
    F().Scroll_Speed->User_Drag_To(990); // 11 ms
    Range("0", "3");
    F().Butt_PlayLoop->User_Click();
    QTest::qWait(300);
    F().Butt_PlayStop->User_Click();
    ASSERT_GE(seen.size(), 4u);
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], static_cast<int>((i + 1) % 4)) << i;
    EXPECT_EQ(Shown(), 0);
}

// Clear All ends the playback: the timer goes off, mode and frame return to 0, and a hand tick
// afterwards moves nothing.
TEST_F(Animation_Test, ClearAllDuringPlaybackStopsTheTimer) {
    Range("0", "3");
    F().Butt_PlayLoop->User_Click();
    Tick();
    F().Butt_ClearAll->User_Click();
    EXPECT_FALSE(F().Tmr_Speed->Enabled());
    EXPECT_FALSE(F().Tmr_Speed->Qt_Timer().isActive());
    EXPECT_EQ(F().W.Anim_Mode, 0);
    EXPECT_EQ(F().S.Act_Sprite, 0);
    Tick();
    EXPECT_EQ(F().S.Act_Sprite, 0);
}

} // namespace
} // namespace pixmoor::ui::testing
