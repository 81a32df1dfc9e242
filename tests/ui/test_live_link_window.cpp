// The live link in the window: F5 asks for the port once and keeps it, the
// board (the firmware's receiver behind a loopback port) follows the
// window's changes until its bank equals what a save would write, and the
// link's messages are plain notes.

#include "form_fixture.h"

#include "fake_board.h"
#include "link/live_link.h"
#include "session/bank_file_rules.h"
#include "ui/form1_live_link.h"
#include "ui/toolkit/window_note.h"

#include <QTest>

#include <chrono>

namespace pixmoor::ui::testing {
namespace {

using namespace std::chrono_literals;

constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Yellow = 0x00FFFF;

class Live_Link_Window_Test : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start_Shown());
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        F().Butt_FlipH->setFocus();
        QTest::keyClick(F().Butt_FlipH, key, mods);
    }
    link::Live_Link* Link() const {
        auto* part = F().Window.findChild<Form_Live_Link*>("Live link");
        return part ? part->Link() : nullptr;
    }
    // What a save of the bank as RGB565 writes, which the board must hold.
    files::Bytes Saved() const {
        const Editor_State& s = F().S;
        return files::Encode_Bank(
            *F().Sprites, 0, s.Last_Sprite, files::Pixel_Encoding::RGB565,
            Save_Key_Of(files::Pixel_Encoding::RGB565, s.Transp_Color, s.Transp_565));
    }
    // Waits for the link to be in step, keeping the window's events going.
    bool In_Step() {
        for (int i = 0; i < 200; ++i) {
            if (Link() && Link()->Wait_In_Step(25ms)) return true;
            QTest::qWait(1);
        }
        return false;
    }
    link_test::Fake_Board board_;
};

TEST_F(Live_Link_Window_Test, F5AsksForThePortOnceAndTheBoardFollowsEveryChange) {
    questions_.Text = board_.Port();
    Key(Qt::Key_F5);
    ASSERT_EQ(questions_.Asked_Texts.size(), 1u);
    ASSERT_NE(Link(), nullptr);
    ASSERT_TRUE(In_Step()) << Link()->Status_Text();
    EXPECT_EQ(board_.Bank_File(), Saved());

    // A stroke, a transform, Last Sprite and another sprite current.
    Paint(3, 4, Red);
    Paint(31, 31, Green);
    F().Butt_FlipH->User_Click();
    F().Butt_CopyNext->User_Click(); // sprite 1 changes while 0 stays current
    Type_And_Enter(F().EditLastSprite, "12");
    F().ScrollSpriteNum->User_Drag_To(5);
    Paint(0, 0, Blue);
    ASSERT_TRUE(In_Step()) << Link()->Status_Text();
    EXPECT_EQ(board_.Bank_File(), Saved());
    EXPECT_EQ(board_.Current(), 5);
    // The line over the window follows within a tick of its timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Line_Over(&F().Window).contains("in step"); }, 2000))
        << Line_Over(&F().Window).toStdString();

    // Off, and on again without a question: the port was kept.
    Key(Qt::Key_F5);
    EXPECT_EQ(Link(), nullptr);
    EXPECT_TRUE(Line_Over(&F().Window).isEmpty());
    Paint(1, 1, Yellow); // while off: sent when it is on again
    Key(Qt::Key_F5);
    EXPECT_EQ(questions_.Asked_Texts.size(), 1u);
    ASSERT_TRUE(In_Step()) << Link()->Status_Text();
    EXPECT_EQ(board_.Bank_File(), Saved());
    EXPECT_TRUE(box_.Texts.empty());
}

TEST_F(Live_Link_Window_Test, ABadPortIsAPlainNoteAndCancelStartsNothing) {
    questions_.Text = "tcp:127.0.0.1:99999";
    Key(Qt::Key_F5);
    EXPECT_EQ(Link(), nullptr);
    ASSERT_EQ(box_.Notes.size(), 1u);
    EXPECT_NE(box_.Notes[0].find("Shift+F5"), std::string::npos) << box_.Notes[0];
    EXPECT_TRUE(box_.Texts.empty()); // never the error box that can end the program

    questions_.Text.reset(); // Cancel
    Key(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(Link(), nullptr);
    EXPECT_EQ(questions_.Asked_Texts.size(), 2u);
}

TEST_F(Live_Link_Window_Test, AMuteBoardNeverHoldsUpTheWindow) {
    questions_.Text = board_.Port();
    board_.Mute(true);
    Key(Qt::Key_F5);
    ASSERT_NE(Link(), nullptr);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 32; ++i)
        Paint(i, i, Red);
    F().Butt_FlipV->User_Click();
    // A stroke's cells and a transform are handed over, never waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    board_.Mute(false);
    board_.Restart(false);
    ASSERT_TRUE(In_Step()) << Link()->Status_Text();
    EXPECT_EQ(board_.Bank_File(), Saved());
}

} // namespace
} // namespace pixmoor::ui::testing
