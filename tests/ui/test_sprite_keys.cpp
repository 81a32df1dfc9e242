// Going to a sprite from the keyboard: comma and period step the sprite bar
// as its arrows do, Ctrl+G asks for a number and drags the bar there; the
// bar's range and its Fixed Size rule decide, as for a user's own move.

#include "form_fixture.h"

#include <QApplication>
#include <QTest>

#include <optional>

namespace pixmoor::ui::testing {
namespace {

class Sprite_Keys_Test : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start_Shown());
        Type_And_Enter(F().EditLastSprite, "20");
        F().ScrollSpriteNum->User_Drag_To(5);
        F().Butt_FlipH->setFocus();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &F().Window, key, mods);
    }
};

TEST_F(Sprite_Keys_Test, CommaPeriodAndCtrlGMoveTheSpriteBarWithinItsRange) {
    const struct Case {
        const char* name;
        int from;
        Qt::Key key;
        std::optional<int> typed; // Ctrl+G's answer; none for Cancel
        int to;
    } cases[] = {
        {"period: the next sprite", 5, Qt::Key_Period, {}, 6},
        {"comma: the previous sprite", 5, Qt::Key_Comma, {}, 4},
        {"comma at sprite 0", 0, Qt::Key_Comma, {}, 0},
        {"period at Last Sprite", 20, Qt::Key_Period, {}, 20},
        {"Ctrl+G to a number", 5, Qt::Key_G, 12, 12},
        {"Ctrl+G past Last Sprite: the bar's end", 5, Qt::Key_G, 300, 20},
        {"Ctrl+G cancelled", 5, Qt::Key_G, std::nullopt, 5},
    };
    for (const Case& c : cases) {
        F().ScrollSpriteNum->User_Drag_To(c.from);
        questions_.Number = c.typed;
        questions_.Asked_Numbers.clear();
        Key(c.key, c.key == Qt::Key_G ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(F().ScrollSpriteNum->Position(), c.to) << c.name;
        EXPECT_EQ(F().S.Act_Sprite, c.to) << c.name;
        EXPECT_EQ(F().EditSprNum->Text(), std::to_string(c.to)) << c.name;
        if (c.key != Qt::Key_G) continue;
        ASSERT_EQ(questions_.Asked_Numbers.size(), 1u) << c.name;
        const auto& asked = questions_.Asked_Numbers[0];
        EXPECT_EQ(asked.Text, "Go to sprite number (0 to 499):");
        EXPECT_EQ(asked.Min, 0);
        EXPECT_EQ(asked.Max, 499);
        EXPECT_EQ(asked.Value, c.from) << "the current sprite is offered";
    }
    EXPECT_TRUE(box_.Texts.empty());
}

// With Fixed Size on, the sprite a key goes to takes the fixed size, as a
// click on the bar's arrow gives it, and that is one step to undo.
TEST_F(Sprite_Keys_Test, AKeyFollowsTheFixedSizeRuleOfTheBar) {
    F().ScrollWide->User_Drag_To(12);
    F().Check_FixedSize->User_Toggle();
    ASSERT_EQ(Sprite(6).Wide, 32);
    const std::size_t steps = F().Steps().Undo_Count();
    Key(Qt::Key_Period);
    EXPECT_EQ(Sprite(6).Wide, 12);
    EXPECT_EQ(F().Steps().Undo_Count(), steps + 1);
}

// A number field keeps the comma and period it is typed with.
TEST_F(Sprite_Keys_Test, AFieldTakesTheKeysAsText) {
    F().Txt_CopyFrom->setFocus();
    F().Txt_CopyFrom->Set_Text("");
    QTest::keyClicks(F().Txt_CopyFrom, "1,2.");
    EXPECT_EQ(F().Txt_CopyFrom->Text(), "1,2.");
    EXPECT_EQ(F().ScrollSpriteNum->Position(), 5);
}

} // namespace
} // namespace pixmoor::ui::testing
