// Importing 2-colour and 8-colour text sprites through their buttons.

#include "form_fixture.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace pixmoor::ui::testing {
namespace {

// Grey is the grid-line colour that Expect_Shown looks for on the canvas. W and B are the two
// colours a 2-colour import writes: an X becomes W and a space becomes B.
constexpr TColor Grey = 0x808080, W = 0xFFFFFF, B = 0x000000;
constexpr TColor Old = 0x123456; // a pixel the 8-colour import leaves alone

// A leading line that is not a header comes first, then the header "3,4,0,1". Its first field
// gives 3 rows per sprite and its second the width 4, so the six rows make sprites 0 and 1. The
// row "X" is expected as four W cells, and the fifth character of "X X X" is dropped.
const char* const Two_Colour_Example = "sample\n"
                                       "3,4,0,1\n"
                                       "X  X\n"
                                       " XXX\n"
                                       "X  X\n"
                                       "XXXX\n"
                                       "X\n"
                                       "X X X\n";

// The header "2,0" gives 2 rows per sprite, so the four rows make sprites 0 and 1, each 2 wide.
// The expectations trace the colours: '1' is red, '2' yellow, '7' white, '4' blue, '0' black and a
// space clBackground. An 'x' or a missing character leaves the cell as it was.
const char* const Eight_Colour_Example = "2,0\n"
                                         "12\n"
                                         " 7\n"
                                         "4x\n"
                                         "0\n";

class Text_Import_Test : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        Start();
    }

    // Writes content under a fixed file name, queues that path as the open dialog's next answer
    // and clicks the button, so the import reads exactly this text.
    void Import(TButton* button, const std::string& content) {
        const std::string path = folder_.filePath("sprites.fnt").toStdString();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before the click reads it.
        std::ofstream(path, std::ios::binary) << content;
        open_->Next.push_back(path);
        button->User_Click();
    }

    // Sets every cell of sprite n, including those beyond its working size, so any cell an import
    // does not write still shows c.
    void Fill(int n, TColor c) {
        for (auto& column : Sprite(n).Pixels)
            for (auto& p : column)
                p = c;
    }

    // Sprite 7 current at 12 x 9, Last Sprite 20, a transparent colour and
    // key of its own, and every sprite filled with Old.
    void Leave_Defaults() {
        // Old in every cell lets the tests tell the cells an import wrote or cleared from the
        // cells it left alone.
        for (int n = 0; n < Bank_Size; ++n)
            Fill(n, Old);
        Move_Away_From_Defaults();
    }

    // rows is given as the file reads, row by row, while Pixels is indexed column first, hence the
    // swapped indices. Only the listed cells are checked.
    void Expect_Rows(int n, const std::vector<std::vector<TColor>>& rows) {
        for (std::size_t y = 0; y < rows.size(); ++y)
            for (std::size_t x = 0; x < rows[y].size(); ++x)
                EXPECT_EQ(Sprite(n).Pixels[x][y], rows[y][x])
                    << "sprite " << n << " x " << x << " y " << y;
    }

    // Sprite 0 current, Last_Sprite, the bar and the size controls.
    void Expect_Shown(int last, int wide, int height) {
        EXPECT_EQ(F().S.Last_Sprite, last);
        EXPECT_EQ(F().EditLastSprite->Text(), std::to_string(last));
        EXPECT_EQ(F().ScrollSpriteNum->Max(), last);
        EXPECT_EQ(F().ScrollSpriteNum->Position(), 0);
        EXPECT_EQ(F().S.Act_Sprite, 0);
        EXPECT_EQ(F().EditSprNum->Text(), "0");
        EXPECT_EQ(F().ScrollWide->Position(), wide);
        EXPECT_EQ(F().ScrollHeight->Position(), height);
        EXPECT_EQ(F().EditSprWide->Text(), std::to_string(wide));
        EXPECT_EQ(F().EditSprHeight->Text(), std::to_string(height));
        // The grid of the working size, nothing beyond it.
        EXPECT_EQ(Canvas(10 * wide, 5), Grey);
        // Canvas cells are 10 pixels, so x = 10 * wide is the grid line after the last column.
        // Five pixels further lies outside the grid, which reads 0.
        EXPECT_EQ(Canvas(10 * wide + 5, 5), 0u);
        EXPECT_EQ(Canvas(5, 10 * height), Grey);
        EXPECT_EQ(Canvas(5, 10 * height + 5), 0u);
    }

    // Used as assertion text: the first line of the newest box text, or a placeholder when no box
    // was shown.
    std::string Last_Message() const {
        return box_.Texts.empty() ? std::string("(no error)") : First_Line(box_.Texts.back());
    }
};

TEST_F(Text_Import_Test, TwoColourExample) {
    Leave_Defaults();
    Import(F().ButtImport2bit, Two_Colour_Example);
    ASSERT_TRUE(box_.Texts.empty()) << Last_Message();
    Expect_Rows(0, {{W, B, B, W}, {B, W, W, W}, {W, B, B, W}});
    Expect_Rows(1, {{W, W, W, W}, {W, W, W, W}, {W, B, W, B}});
    for (int n : {0, 1}) {
        EXPECT_EQ(Sprite(n).Wide, 4);
        EXPECT_EQ(Sprite(n).Height, 3);
    }
    // Column 4 of the row "X X X" lies beyond width 4, so it is expected black rather than white.
    EXPECT_EQ(Sprite(1).Pixels[4][2], B) << "the fifth character is ignored";
    // The 2-colour import also resets these later sprites to 32 x 32 black, replacing the Old
    // fill.
    for (int n : {2, 7, 499}) {
        EXPECT_EQ(Sprite(n).Wide, 32) << n;
        EXPECT_EQ(Sprite(n).Height, 32) << n;
        EXPECT_EQ(Sprite(n).Pixels[3][4], B) << n;
    }
    Expect_Shown(1, 4, 3);
    EXPECT_EQ(Canvas(5, 5), W);
    EXPECT_EQ(Canvas(15, 5), B);
    EXPECT_EQ(Canvas(15, 15), W);
    // The transparent colour ends at 0, while Transp_565 keeps the value Leave_Defaults gave it.
    EXPECT_EQ(F().S.Transp_Color, 0u);
    EXPECT_EQ(F().S.Transp_565, 0x1234) << "the key is not touched";
    EXPECT_EQ(F().ImgTransparent->Pixel(50, 15), 0u);
}

TEST_F(Text_Import_Test, EightColourExample) {
    Leave_Defaults();
    Import(F().ButtImport3bit, Eight_Colour_Example);
    ASSERT_TRUE(box_.Texts.empty()) << Last_Message();
    Expect_Rows(0, {{0xFF0000, 0xFFFF00}, {clBackground, 0xFFFFFF}});
    // Sprite 1 comes from the rows "4x" and "0": both the 'x' and the missing second character
    // leave Old in place.
    Expect_Rows(1, {{0x0000FF, Old}, {0x000000, Old}});
    for (int n : {0, 1}) {
        EXPECT_EQ(Sprite(n).Wide, 2);
        EXPECT_EQ(Sprite(n).Height, 2);
        // Unlike the 2-colour import, this one resets nothing outside the rows it reads or after
        // its last sprite.
        EXPECT_EQ(Sprite(n).Pixels[5][5], Old) << "cells outside the rows stay";
    }
    EXPECT_EQ(Sprite(2).Pixels[0][0], Old) << "later sprites stay";
    Expect_Shown(1, 2, 2);
    EXPECT_EQ(Canvas(5, 5), 0xFF0000u);
    EXPECT_EQ(Canvas(15, 5), 0xFFFF00u);
    EXPECT_EQ(Canvas(15, 15), 0xFFFFFFu);
    EXPECT_EQ(F().S.Transp_Color, 0u);
    EXPECT_EQ(F().S.Transp_565, 0x1234);
    EXPECT_EQ(F().ImgTransparent->Pixel(50, 15), 0u);
}

TEST_F(Text_Import_Test, EightColourImportWhileSprite40IsCurrent) {
    // Forty rows of "1234" under a 4-row header make ten sprites, numbered 0 to 9, each 4 wide.
    std::string file = "4,3\n";
    for (int row = 0; row < 40; ++row)
        file += "1234\n";
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "Fixed Size on" : "Fixed Size off");
        F().Butt_ClearAll->User_Click();
        Type_And_Enter(F().EditLastSprite, "499");
        F().ScrollWide->Set_Position(8);
        F().ScrollHeight->Set_Position(8);
        if (fixed) F().Check_FixedSize->User_Toggle();
        // With Last Sprite at 499, sprite 40 is current. The import lowers Last Sprite to 9, which
        // pulls the bar to 9 before the import selects sprite 0.
        F().ScrollSpriteNum->User_Drag_To(40);
        std::vector<int> selected;
        const auto change = F().ScrollSpriteNum->OnChange;
        // Wraps the bar's handler to record every position it runs with; the original handler is
        // restored after the import.
        F().ScrollSpriteNum->OnChange = [&] {
            selected.push_back(F().ScrollSpriteNum->Position());
            change();
        };
        Import(F().ButtImport3bit, file);
        F().ScrollSpriteNum->OnChange = change;
        ASSERT_TRUE(box_.Texts.empty()) << Last_Message();
        EXPECT_EQ(selected, (std::vector<int>{9, 0}));
        // With Fixed Size on, sprites 0 and 9, the two the bar selects, take the fixed 8 x 8.
        // Sprite 5, never selected, keeps the imported width 4 in both rounds.
        const int edge = fixed ? 8 : 4;
        Expect_Shown(9, edge, edge);
        EXPECT_EQ(F().S.Fixed_Size, fixed);
        EXPECT_EQ(F().Check_FixedSize->Checked(), fixed);
        for (int n : {0, 9}) {
            EXPECT_EQ(Sprite(n).Wide, edge) << n;
            EXPECT_EQ(Sprite(n).Height, edge) << n;
        }
        EXPECT_EQ(Sprite(5).Wide, 4);
        EXPECT_EQ(Sprite(5).Pixels[3][3], 0x0000FFu);
        EXPECT_EQ(Canvas(5, 5), 0xFF0000u);
    }
}

TEST_F(Text_Import_Test, ABadFileChangesNothing) {
    std::string too_many = "1,0\n";
    for (int n = 0; n <= 500; ++n)
        too_many += "1\n";
    // The 8-colour header has two fields, so "3,4,0,1" fails on "4,0,1". A bad later header
    // rejects the file even after a complete sprite, and a header with too few rows after it is no
    // complete sprite.
    struct Case {
        bool eight;
        std::string content;
        const char* message;
    } cases[] = {
        {true, Two_Colour_Example, "\"4,0,1\" is an invalid integer."},
        {false, "40,8,0,1\nX\n", "Sprite size 40 is outside 1..32 in line 1."},
        {false, "sample\n3,40,0,1\nX\nX\nX\n", "Sprite size 40 is outside 1..32 in line 2."},
        {false, "0,4,0,1\nX\n", "Sprite size 0 is outside 1..32 in line 1."},
        {true, "40,0\n1\n", "Sprite size 40 is outside 1..32 in line 1."},
        {false, "", "The file holds no complete sprite."},
        {false, "no header here\nX X\n", "The file holds no complete sprite."},
        {false, "3,4,0,1\nX\nX\n", "The file holds no complete sprite."},
        {true, "2,0\n12\n", "The file holds no complete sprite."},
        {false, "3,x,0,1\nX\nX\nX\n", "\"x\" is an invalid integer."},
        {false, "3,4\nX\nX\nX\n", "\"\" is an invalid integer."},
        {false, "1,1,0,0\nX\n1,1,0,zz\nX\n", "\"zz\" is an invalid integer."},
        {true, "2,a\n12\n12\n", "\"a\" is an invalid integer."},
        {true, too_many, "More than 500 sprites in line 502."},
    };
    Leave_Defaults();
    // The state is taken once, and every bad file must leave it exactly so, Old fill and
    // Leave_Defaults values included.
    const Window_State before = Take();
    for (const Case& c : cases) {
        const std::size_t errors = box_.Texts.size();
        Import(c.eight ? F().ButtImport3bit : F().ButtImport2bit, c.content);
        // Each bad file must add exactly one message.
        ASSERT_EQ(box_.Texts.size(), errors + 1) << c.content.substr(0, 40);
        EXPECT_EQ(Last_Message(), c.message);
        Expect_Unchanged(before, c.content.substr(0, 40));
    }
}

} // namespace
} // namespace pixmoor::ui::testing
