// The transform buttons, the neighbour copies and the block copy, driven
// through the buttons and fields.

#include "form_fixture.h"

#include <algorithm>
#include <string>

namespace pixmoor::ui::testing {
namespace {

// Compares whole records, sizes and every cell alike.
bool Same_Sprite(const TSprite& a, const TSprite& b) {
    return a == b;
}

// A colour for every letter of the pictures below; '0' is black.
TColor Col(char c) {
    // Any other character gives 0x00102030 plus its code in each byte, so 'A' (0x41) is 0x516171.
    // No letter gives 0 or matches another letter.
    return c == '0' ? 0 : 0x00102030u + static_cast<TColor>(c) * 0x010101u;
}

// The middle of a cell's colour on the canvas.
int Cell(int i) {
    // Canvas cells are 10 pixels wide, so Cell(2) is 25, the middle of column or row 2.
    return i * 10 + 5;
}

class Transforms_Test : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        Start();
    }
    // Sprite n as a picture: every cell its own colour, sized w x h.
    void Paint(int n, int w, int h) {
        // Each cell gets (n + 1) in the third byte plus x * Sprite_Edge + y + 1. No cell is
        // therefore 0, and within a sprite every cell differs from the others.
        for (int x = 0; x < Sprite_Edge; ++x)
            for (int y = 0; y < Sprite_Edge; ++y)
                Sprite(n).Pixels[x][y] = 0x00010000u * static_cast<TColor>(n + 1) +
                                         static_cast<TColor>(x * Sprite_Edge + y + 1);
        Sprite(n).Wide = static_cast<std::uint16_t>(w);
        Sprite(n).Height = static_cast<std::uint16_t>(h);
    }
    // Selects the way a user drags the bar, so the bar's handlers run.
    void Select(int n) { F().ScrollSpriteNum->User_Drag_To(n); }
};

// Sprite 0 is 3 x 2 (rows A B C and D E F); row 2, hidden, holds a b c. The
// expected rows 0 and 1 follow one another, six cells.
TEST_F(Transforms_Test, EachButtonTransformsTheCurrentSpriteAndRedrawsIt) {
    // Each button works on rows 0 and 1. RotateL and RotateR bring a, b and c from the hidden row
    // into the 3 x 2 result, yet row 2 itself is expected unchanged.
    struct Case {
        TButton* Form_Parts::*button;
        const char* cells;
    } cases[] = {
        {&Form_Parts::Butt_MoveUP, "DEF000"},    {&Form_Parts::Butt_MoveDown, "000ABC"},
        {&Form_Parts::Butt_MoveLeft, "BC0EF0"},  {&Form_Parts::Butt_MoveRight, "0AB0DE"},
        {&Form_Parts::Butt_FlipH, "DEFABC"},     {&Form_Parts::Butt_FlipV, "CBAFED"},
        {&Form_Parts::Butt_Mirror_UD, "ABCABC"}, {&Form_Parts::Butt_MirrorDU, "DEFDEF"},
        {&Form_Parts::Butt_MirrorLR, "ABADED"},  {&Form_Parts::Butt_MirrorRL, "CBCFEF"},
        {&Form_Parts::Butt_RotateL, "CFcBEb"},   {&Form_Parts::Butt_RotateR, "aDAbEB"},
    };
    F().ScrollWide->User_Drag_To(3);
    F().ScrollHeight->User_Drag_To(2);
    const std::string start = "ABCDEFabc";
    for (const auto& c : cases) {
        const std::string name = (F().*c.button)->text().toStdString();
        for (int i = 0; i < 9; ++i)
            Sprite(0).Pixels[i % 3][i / 3] = Col(start[static_cast<std::size_t>(i)]);
        // This cell lies right of the 3-wide working size, and no button may touch it.
        Sprite(0).Pixels[3][0] = Col('X');
        (F().*c.button)->User_Click();
        for (int i = 0; i < 6; ++i) {
            const TColor want = Col(c.cells[i]);
            EXPECT_EQ(Sprite(0).Pixels[i % 3][i / 3], want) << name << " cell " << i;
            EXPECT_EQ(Canvas(Cell(i % 3), Cell(i / 3)), want) << name << " canvas " << i;
        }
        EXPECT_EQ(Sprite(0).Pixels[3][0], Col('X')) << name << ": outside the working size";
        EXPECT_EQ(Sprite(0).Pixels[0][2], Col('a')) << name << ": hidden row";
        EXPECT_EQ(Sprite(0).Wide, 3) << name;
        EXPECT_EQ(Sprite(0).Height, 2) << name;
    }
    EXPECT_TRUE(box_.Texts.empty());
}

TEST_F(Transforms_Test, FixedSizeIsTheWorkingSizeOfATransform) {
    F().ScrollWide->User_Drag_To(4);
    F().ScrollHeight->User_Drag_To(4);
    F().Check_FixedSize->User_Toggle();
    // The sprite's own size may differ from the fixed size (as after a load).
    Paint(0, 8, 8);
    const TSprite before = Sprite(0);
    // The shift moves only the 4 x 4 fixed area. Column 3 takes old column 2 and column 0 turns
    // black, while column 4, row 4 and the width 8 are kept.
    F().Butt_MoveRight->User_Click();
    EXPECT_EQ(Sprite(0).Pixels[3][0], before.Pixels[2][0]);
    EXPECT_EQ(Sprite(0).Pixels[0][0], 0u);
    EXPECT_EQ(Sprite(0).Pixels[4][0], before.Pixels[4][0]) << "column 4 lies outside 4 x 4";
    EXPECT_EQ(Sprite(0).Pixels[0][4], before.Pixels[0][4]);
    EXPECT_EQ(Sprite(0).Wide, 8);
    EXPECT_EQ(Canvas(Cell(3), Cell(0)), before.Pixels[2][0]);
}

TEST_F(Transforms_Test, NeighbourCopyDuplicatesTheRecordAndShowsTheCopy) {
    struct Case {
        TButton* Form_Parts::*button;
        int target;
    } cases[] = {{&Form_Parts::Butt_CopyPrev, 1}, {&Form_Parts::Butt_CopyNext, 3}};
    for (const auto& c : cases) {
        // Painting before each case makes both copies start from the same source.
        Paint(2, 16, 8);
        Select(2);
        const TSprite source = Sprite(2);
        (F().*c.button)->User_Click();
        // The target gets the whole record, its 16 x 8 size included, and the selection moves to
        // it.
        EXPECT_TRUE(Same_Sprite(Sprite(c.target), source)) << c.target;
        EXPECT_TRUE(Same_Sprite(Sprite(2), source)) << "the source stays";
        EXPECT_EQ(F().S.Act_Sprite, c.target);
        EXPECT_EQ(F().ScrollSpriteNum->Position(), c.target);
        EXPECT_EQ(F().EditSprNum->Text(), std::to_string(c.target));
        EXPECT_EQ(F().EditSprWide->Text(), "16");
        EXPECT_EQ(F().EditSprHeight->Text(), "8");
        // Cell (15, 7), the last one inside 16 x 8, is shown from the copy.
        EXPECT_EQ(Canvas(Cell(15), Cell(7)), source.Pixels[15][7]);
    }
}

TEST_F(Transforms_Test, NeighbourCopyAtTheEndsOfTheRangeDoesNothing) {
    // Sprite 0 has no previous sprite, 5 is the last sprite once Last Sprite is 5, and 499 is the
    // end of the bank. In each case the click must leave the selection and the neighbours as they
    // were.
    struct Case {
        const char* last; // EditLastSprite, or null to keep 499
        int current;
        TButton* Form_Parts::*button;
    } cases[] = {
        {nullptr, 0, &Form_Parts::Butt_CopyPrev},
        {"5", 5, &Form_Parts::Butt_CopyNext},
        {"499", 499, &Form_Parts::Butt_CopyNext},
    };
    for (const auto& c : cases) {
        // Clear All blanks every sprite, so a painted neighbour would show as non-zero.
        F().Butt_ClearAll->User_Click();
        if (c.last) Type_And_Enter(F().EditLastSprite, c.last);
        Paint(c.current, 32, 32);
        Select(c.current);
        (F().*c.button)->User_Click();
        EXPECT_EQ(F().S.Act_Sprite, c.current);
        EXPECT_EQ(F().EditSprNum->Text(), std::to_string(c.current));
        // Only neighbours inside the bank are checked.
        if (c.current + 1 < Bank_Size) {
            EXPECT_EQ(Sprite(c.current + 1).Pixels[0][0], 0u);
        }
        if (c.current > 0) {
            EXPECT_EQ(Sprite(c.current - 1).Pixels[0][0], 0u);
        }
    }
}

TEST_F(Transforms_Test, CopyToNextWithFixedSizeWritesTheFixedSizeIntoTheTarget) {
    F().ScrollWide->User_Drag_To(8);
    F().ScrollHeight->User_Drag_To(8);
    F().Check_FixedSize->User_Toggle();
    Paint(0, 16, 16);
    const TSprite source = Sprite(0);
    // With Fixed Size at 8 x 8, the copy of a 16 x 16 sprite takes the fixed size, while all 1024
    // of its cells are copied unchanged.
    F().Butt_CopyNext->User_Click();
    EXPECT_EQ(F().S.Act_Sprite, 1);
    EXPECT_EQ(Sprite(1).Wide, 8);
    EXPECT_EQ(Sprite(1).Height, 8);
    EXPECT_TRUE(
        std::equal(&source.Pixels[0][0], &source.Pixels[0][0] + 1024, &Sprite(1).Pixels[0][0]))
        << "the cells stay as copied";
    EXPECT_EQ(Sprite(0).Wide, 16);
}

TEST_F(Transforms_Test, CopyFieldsOnEnter) {
    struct Field {
        TEdit* Form_Parts::*edit;
        std::int32_t pixmoor::Window_State::*variable;
    } fields[] = {
        {&Form_Parts::Txt_CopyFrom, &pixmoor::Window_State::Copy_From},
        {&Form_Parts::Txt_CopyTo, &pixmoor::Window_State::Copy_To},
        {&Form_Parts::Txt_CopyAtPos, &pixmoor::Window_State::Copy_At_Pos},
    };
    // On Enter, the number is clamped into 0..999 and the field shows it. "abc" leaves its text,
    // keeps the value 7 from the case before and raises one message.
    struct Case {
        const char* typed;
        const char* text;
        std::int32_t value;
    } cases[] = {{"-3", "0", 0}, {"1500", "999", 999}, {"007", "7", 7}, {"abc", "abc", 7}};
    for (const auto& f : fields) {
        for (const auto& c : cases) {
            // The messages are cleared for each case, so after a field's four cases only the "abc"
            // message remains.
            box_.Texts.clear();
            Type_And_Enter(F().*f.edit, c.typed);
            EXPECT_EQ((F().*f.edit)->Text(), c.text) << c.typed;
            EXPECT_EQ(F().W.*f.variable, c.value) << c.typed;
        }
        ASSERT_EQ(box_.Texts.size(), 1u);
        EXPECT_EQ(First_Line(box_.Texts[0]), "\"abc\" is an invalid integer.");
    }
}

TEST_F(Transforms_Test, BlockCopyReadsTheFieldsAsTypedAndShowsACopyOntoTheCurrentSprite) {
    // Sprites 2, 3 and 4 get sizes 12, 13 and 14, each with its own cells.
    for (int n = 2; n <= 4; ++n)
        Paint(n, 10 + n, 10 + n);
    const TSprite old[] = {Sprite(2), Sprite(3), Sprite(4)};
    Select(10);
    Type_And_Enter(F().Txt_CopyFrom, "12");
    // The button must read the field's current text, "2", not the "12" last entered.
    F().Txt_CopyFrom->Set_Text("2"); // changed again without Enter
    F().Txt_CopyTo->Set_Text("4");
    F().Txt_CopyAtPos->Set_Text("10");
    // Copies sprites 2 to 4 onto 10 to 12 and stores the three fields.
    F().Butt_CopyBlock->User_Click();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Same_Sprite(Sprite(10 + i), old[i])) << i;
    EXPECT_EQ(F().W.Copy_From, 2);
    EXPECT_EQ(F().W.Copy_To, 4);
    EXPECT_EQ(F().W.Copy_At_Pos, 10);
    EXPECT_EQ(F().Txt_CopyFrom->Text(), "2");
    EXPECT_EQ(F().S.Act_Sprite, 10);
    // Sprite 10 now holds sprite 2: the canvas and the size fields show it.
    EXPECT_EQ(F().EditSprWide->Text(), "12");
    EXPECT_EQ(F().EditSprHeight->Text(), "12");
    EXPECT_EQ(F().ScrollWide->Position(), 12);
    EXPECT_EQ(Canvas(Cell(0), Cell(0)), old[0].Pixels[0][0]);
    // Cell 12 starts at pixel 120, past the 12 columns of sprite 2.
    EXPECT_EQ(Canvas(Cell(12), Cell(0)), 0u) << "outside the copied size";
    EXPECT_TRUE(box_.Texts.empty());
}

TEST_F(Transforms_Test, BlockCopySkipsCopiesOutsideTheBank) {
    // Copies that would leave the bank are skipped, and the rest still land. From 498 to 499 at
    // 499, sprite 498 is copied onto 499 and 499 is dropped. From -1 to 1 at 5, -1 is skipped, so
    // 5 stays black and 0 lands on 6. With From 1 and To -1 at 498, sprite 0 is expected on 499.
    struct Case {
        const char *from, *to, *at;
        int source, target; // the one copy expected to land, checked
        int untouched;      // a sprite that must stay black
    } cases[] = {
        {"498", "499", "499", 498, 499, 497},
        {"-1", "1", "5", 0, 6, 5},
        {"1", "-1", "498", 0, 499, 497},
    };
    for (const auto& c : cases) {
        F().Butt_ClearAll->User_Click();
        // Both ends of the bank are painted, so a copy checked there must replace painted cells,
        // while 497 and 5 stay black from Clear All.
        for (int n : {0, 1, 498, 499})
            Paint(n, 20, 20);
        const TSprite source = Sprite(c.source);
        F().Txt_CopyFrom->Set_Text(c.from);
        F().Txt_CopyTo->Set_Text(c.to);
        F().Txt_CopyAtPos->Set_Text(c.at);
        F().Butt_CopyBlock->User_Click();
        EXPECT_TRUE(Same_Sprite(Sprite(c.target), source)) << c.from << " " << c.to;
        EXPECT_EQ(Sprite(c.untouched).Pixels[0][0], 0u) << c.from << " " << c.to;
    }
    EXPECT_TRUE(box_.Texts.empty());
}

TEST_F(Transforms_Test, BlockCopyStopsAtAFieldThatIsNoNumber) {
    Paint(1, 32, 32);
    F().Txt_CopyFrom->Set_Text("1");
    F().Txt_CopyTo->Set_Text("x");
    F().Txt_CopyAtPos->Set_Text("2");
    // The fields are read in order, From before To, and the failing To stops the copy.
    F().Butt_CopyBlock->User_Click();
    ASSERT_EQ(box_.Texts.size(), 1u);
    EXPECT_EQ(First_Line(box_.Texts[0]), "\"x\" is an invalid integer.");
    EXPECT_EQ(F().W.Copy_From, 1) << "read before the failing field";
    EXPECT_EQ(F().W.Copy_To, 0);
    EXPECT_EQ(F().W.Copy_At_Pos, 0);
    // Nothing is copied when a field fails.
    EXPECT_EQ(Sprite(2).Pixels[0][0], 0u);
}

} // namespace
} // namespace pixmoor::ui::testing
