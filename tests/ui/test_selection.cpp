// The sprite number bar, the size bars, Fixed Size and Last Sprite.

#include "form_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>

namespace pixmoor::ui::testing {
namespace {

// Each test starts from the form's start-up state, where Last_Sprite is 499 and sprites are 32 x
// 32.
class Selection_Test : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        Start();
    }
    // Sets the sprite record's size directly, bypassing the size bars and the Fixed Size rule.
    void Size_Sprite(int n, int w, int h) {
        Sprite(n).Wide = static_cast<std::uint16_t>(w);
        Sprite(n).Height = static_cast<std::uint16_t>(h);
    }
    using A = TScrollBar::User_Action;
};

TEST_F(Selection_Test, DraggingBeyondLastSpriteStopsAtIt) {
    // The bar's own range reaches past 499, up to 999 in the key test below; the selection holds
    // the sprite at Last_Sprite and sets the bar back to it.
    F().ScrollSpriteNum->User_Drag_To(700);
    EXPECT_EQ(F().ScrollSpriteNum->Position(), 499);
    EXPECT_EQ(F().S.Act_Sprite, 499);
    EXPECT_EQ(F().EditSprNum->Text(), "499");
}

TEST_F(Selection_Test, SelectingFollowsTheSpritesOwnSizeWithFixedSizeOff) {
    Size_Sprite(5, 12, 7);
    F().ScrollSpriteNum->User_Operation(A::Large_Increase); // to 10
    F().ScrollSpriteNum->User_Drag_To(5);
    // With Fixed Size off, selecting sprite 5 loads its own 12 x 7 into the fields, the bars and
    // Spr_Wide, and leaves the sprite unchanged.
    EXPECT_EQ(F().S.Act_Sprite, 5);
    EXPECT_EQ(F().EditSprWide->Text(), "12");
    EXPECT_EQ(F().EditSprHeight->Text(), "7");
    EXPECT_EQ(F().ScrollWide->Position(), 12);
    EXPECT_EQ(F().ScrollHeight->Position(), 7);
    EXPECT_EQ(Sprite(5).Wide, 12);
    EXPECT_EQ(Sprite(5).Height, 7);
    EXPECT_EQ(F().S.Spr_Wide, 12);
}

TEST_F(Selection_Test, FixedSizeWritesIntoEveryVisitedSprite) {
    F().ScrollWide->Set_Position(8);
    F().ScrollHeight->Set_Position(8);
    // Turning Fixed Size on captures the current 8 x 8 as the fixed size.
    F().Check_FixedSize->User_Toggle();
    EXPECT_EQ(F().S.Fix_Wide, 8);
    Size_Sprite(1, 16, 16);
    // Pixel (20, 20) lies outside the 8 x 8 that the step below writes into sprite 1.
    Sprite(1).Pixels[20][20] = 0xFFFFFF;
    F().ScrollSpriteNum->User_Operation(A::Small_Increase);
    EXPECT_EQ(F().S.Act_Sprite, 1);
    EXPECT_EQ(Sprite(1).Wide, 8);
    EXPECT_EQ(Sprite(1).Height, 8);
    F().Check_FixedSize->User_Toggle();
    EXPECT_EQ(Sprite(1).Wide, 8) << "the written size stays";
    EXPECT_FALSE(F().S.Fixed_Size);
    // With Fixed Size off again, the bars resize sprite 1 back to 32 and redraw. Cell (20, 20) at
    // canvas 205 still shows white, so shrinking never cleared it.
    F().ScrollWide->Set_Position(32);
    F().ScrollHeight->Set_Position(32);
    EXPECT_EQ(Canvas(205, 205), 0xFFFFFFu) << "pixels outside 8 x 8 remain";
}

TEST_F(Selection_Test, FixedSizeMakesTheSizeArrowsMoveOnlyTheBar) {
    F().Check_FixedSize->User_Toggle();
    F().ScrollWide->User_Operation(A::Small_Decrease);
    // With Fixed Size on, the arrow moves the bar to 31 only; the field, Spr_Wide and the sprite
    // keep 32 until the next selection writes the fixed 32 back into the bar.
    EXPECT_EQ(F().ScrollWide->Position(), 31);
    EXPECT_EQ(F().EditSprWide->Text(), "32");
    EXPECT_EQ(F().S.Spr_Wide, 32);
    EXPECT_EQ(Sprite(0).Wide, 32);
    F().ScrollSpriteNum->User_Operation(A::Small_Increase);
    EXPECT_EQ(F().ScrollWide->Position(), 32) << "the next selection sets the bar back";
}

TEST_F(Selection_Test, SizeArrowsAtTheirEndsChangeNothing) {
    // Width 1 is the bar's minimum, and the height is already at its maximum of 32.
    F().ScrollWide->Set_Position(1);
    int runs = 0;
    // Wraps the existing handler and still calls it, so the form reacts as before while the calls
    // are counted.
    const auto change = F().ScrollWide->OnChange;
    F().ScrollWide->OnChange = [&] {
        ++runs;
        change();
    };
    F().ScrollWide->User_Operation(A::Small_Decrease);
    EXPECT_EQ(F().ScrollWide->Position(), 1);
    F().ScrollHeight->User_Operation(A::Small_Increase);
    EXPECT_EQ(F().ScrollHeight->Position(), 32);
    // An arrow pressed at the bar's end makes no OnChange call at all.
    EXPECT_EQ(runs, 0);
    F().ScrollWide->User_Operation(A::Small_Increase);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Sprite(0).Wide, 2);
    EXPECT_EQ(F().EditSprWide->Text(), "2");
}

TEST_F(Selection_Test, LastSpriteField) {
    struct Case {
        const char* text;
        int current_before;
        int last;
        int max;
        int current_after;
    } cases[] = {
        {"600", 0, 499, 499, 0}, {"-5", 0, 0, 0, 0},   {"100000", 0, 499, 499, 0},
        {"12", 40, 12, 12, 12},  {"12", 5, 12, 12, 5},
    };
    for (const auto& c : cases) {
        // Each case starts from Clear All, then raises the bar's maximum to 999 so the effect of
        // the field on the maximum can be seen.
        F().Butt_ClearAll->User_Click();
        F().ScrollSpriteNum->Set_Max(999);
        F().ScrollSpriteNum->User_Drag_To(c.current_before);
        Type_And_Enter(F().EditLastSprite, c.text);
        // "600" and "100000" clamp to 499 and "-5" to 0. "12" pulls a current sprite of 40 back to
        // 12 but leaves sprite 5 selected.
        EXPECT_EQ(F().S.Last_Sprite, c.last) << c.text;
        EXPECT_EQ(F().ScrollSpriteNum->Max(), c.max) << c.text;
        EXPECT_EQ(F().S.Act_Sprite, c.current_after) << c.text;
        EXPECT_EQ(F().EditSprNum->Text(), std::to_string(c.current_after)) << c.text;
        // The field keeps the typed text even when the value is clamped.
        EXPECT_EQ(F().EditLastSprite->Text(), c.text) << "the typed text stays";
    }
    EXPECT_TRUE(box_.Texts.empty());
}

TEST_F(Selection_Test, LastSpriteRefusesTextThatIsNoNumber) {
    Type_And_Enter(F().EditLastSprite, "12");
    Type_And_Enter(F().EditLastSprite, "abc");
    ASSERT_EQ(box_.Texts.size(), 1u);
    EXPECT_EQ(First_Line(box_.Texts[0]), "\"abc\" is an invalid integer.");
    EXPECT_EQ(F().S.Last_Sprite, 12);
    EXPECT_EQ(F().ScrollSpriteNum->Max(), 12);
    // Other keys leave everything to the field.
    F().EditLastSprite->Set_Text("7");
    // A key other than Enter leaves Last_Sprite at 12; only Enter applies the field.
    F().EditLastSprite->User_Key_Down('7');
    EXPECT_EQ(F().S.Last_Sprite, 12);
}

TEST_F(Selection_Test, ScrollNotificationRefreshesTheOldSpriteFirst) {
    // With Fixed Size on, the scroll notification writes the fixed size into
    // the sprite that is current before the move.
    F().ScrollWide->Set_Position(8);
    F().ScrollHeight->Set_Position(8);
    // Sprite 0 gets 4 x 4 directly, so a later 8 can only come from the Fixed Size rule.
    Size_Sprite(0, 4, 4);
    F().Check_FixedSize->Set_Checked(true);
    F().ScrollSpriteNum->User_Operation(A::Small_Increase);
    // The old sprite 0 receives the fixed 8 before the move, and sprite 1 receives it after.
    EXPECT_EQ(Sprite(0).Wide, 8);
    EXPECT_EQ(Sprite(1).Wide, 8);
}

// A key or a wheel notch on a focused bar moves it as the arrow on that side
// would: the scroll notification at the old position, then the change. Every
// bar has its smaller end at the left or the top.
TEST_F(Selection_Test, KeysAndWheelOnAFocusedBarActLikeItsArrows) {
    // The window must be active so the key clicks sent to it reach the focused bar.
    F().Window.show();
    F().Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F().Window));
    struct Bar {
        const char* name;
        TScrollBar* bar;
        // Where each bar starts, its arrow and track steps, and its range.
        int start, small, large, min, max;
    } const bars[] = {
        {"sprite number", F().ScrollSpriteNum, 50, 1, 10, 0, 999},
        {"speed", F().Scroll_Speed, 500, 10, 100, 1, 1000},
        {"width", F().ScrollWide, 16, 1, 1, 1, 32},
        {"height", F().ScrollHeight, 16, 1, 1, 1, 32},
    };
    const int notch = 120; // one wheel notch away from the user
    const struct Input {
        const char* name;
        Qt::Key key; // or a wheel notch when Key_unknown
        int wheel;   // angle delta of the notch
        int toward;  // -1 smaller end, +1 larger end
        bool large;  // a click on the track
        bool to_end; // a drag of the thumb to the end
    } inputs[] = {
        {"Left", Qt::Key_Left, 0, -1, false, false},
        {"Up", Qt::Key_Up, 0, -1, false, false},
        {"Right", Qt::Key_Right, 0, +1, false, false},
        {"Down", Qt::Key_Down, 0, +1, false, false},
        {"Page Up", Qt::Key_PageUp, 0, -1, true, false},
        {"Page Down", Qt::Key_PageDown, 0, +1, true, false},
        {"Home", Qt::Key_Home, 0, -1, false, true},
        {"End", Qt::Key_End, 0, +1, false, true},
        {"wheel away", Qt::Key_unknown, notch, -1, false, false},
        {"wheel toward", Qt::Key_unknown, -notch, +1, false, false},
    };
    for (const Bar& b : bars) {
        for (const Input& in : inputs) {
            const std::string what = std::string(b.name) + ", " + in.name;
            b.bar->Set_Position(b.start);
            b.bar->Widget()->setFocus();
            ASSERT_TRUE(b.bar->Widget()->hasFocus()) << what;
            std::vector<std::string> log;
            // Keeps the original handlers so they still run, logging each call with the bar's
            // position at that moment.
            const auto change = b.bar->OnChange;
            const auto scroll = b.bar->OnScroll;
            b.bar->OnChange = [&] {
                log.push_back("change " + std::to_string(b.bar->Position()));
                if (change) change();
            };
            b.bar->OnScroll = [&] {
                log.push_back("scroll " + std::to_string(b.bar->Position()));
                if (scroll) scroll();
            };
            if (in.key != Qt::Key_unknown) {
                QTest::keyClick(F().Window.windowHandle(), in.key);
            } else {
                QWidget* w = b.bar->Widget();
                const QPointF at(w->width() / 2.0, w->height() / 2.0);
                QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, in.wheel),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(w, &wheel);
            }
            // Restores the handlers so the next case wraps the originals, not the logging
            // wrappers.
            b.bar->OnChange = change;
            b.bar->OnScroll = scroll;
            const int step = in.large ? b.large : b.small;
            // For example, speed with Page Down gives 500 + 100 = 600, and width with Home gives
            // its minimum of 1.
            int target = in.to_end ? (in.toward < 0 ? b.min : b.max) : b.start + in.toward * step;
            std::vector<std::string> expected = {"scroll " + std::to_string(b.start),
                                                 "change " + std::to_string(target)};
            // Only End on the sprite bar exceeds 499: it goes to 999 and is pulled back. Page Down
            // from 50 reaches 60.
            if (b.bar == F().ScrollSpriteNum && target > 499) {
                // The selection pulls the bar back to the last sprite.
                target = 499;
                expected.push_back("change 499");
            }
            EXPECT_EQ(b.bar->Position(), target) << what;
            EXPECT_EQ(b.bar->Widget()->value(), target) << what << ": the widget follows";
            EXPECT_EQ(log, expected) << what;
        }
    }
    // What the positions mean: right on the speed bar is faster, the lower
    // arrow of a size bar makes it larger.
    F().Scroll_Speed->Set_Position(900);
    F().Scroll_Speed->Widget()->setFocus();
    // From 900 the Right key moves the bar to 910, and the speed field reads 90.
    QTest::keyClick(F().Window.windowHandle(), Qt::Key_Right);
    EXPECT_EQ(F().Edit_Speed->Text(), "90");
    F().ScrollWide->Set_Position(16);
    F().ScrollWide->Widget()->setFocus();
    // Up moves the width bar from 16 to 15, toward its smaller end at the top.
    QTest::keyClick(F().Window.windowHandle(), Qt::Key_Up);
    EXPECT_EQ(F().EditSprWide->Text(), "15");
}

} // namespace
} // namespace pixmoor::ui::testing
