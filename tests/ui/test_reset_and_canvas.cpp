// The reset, Clear All and Clear This Sprite, and the canvas drawing.

#include "form_fixture.h"

#include <QLabel>

namespace pixmoor::ui::testing {
namespace {

// The colour of the grid lines on the canvas; cells left empty read 0, black, in the checks below.
constexpr TColor Grey = 0x808080;

// Helpers that change sprites and the selection for the reset and canvas checks.
class Reset_Test : public Form_Test {
  protected:
    // Writes c into every pixel of sprite n, inside and outside its Wide x Height working area, so
    // a check can tell what a clear or a redraw leaves behind. The first index is the column.
    void Fill_Sprite(int n, TColor c) {
        for (auto& column : Sprite(n).Pixels)
            for (auto& p : column)
                p = c;
    }
    // Selects through the sprite bar's user drag, so the form's selection handlers run as they
    // would for a user.
    void Select(int n) { F().ScrollSpriteNum->User_Drag_To(n); }
};

TEST_F(Reset_Test, StartUpGivesDefaultsAndTheEmptyGrid) {
    Start();
    const Editor_State& s = F().S;
    EXPECT_EQ(s.Max_Sprite, 499);
    EXPECT_EQ(s.Last_Sprite, 499);
    EXPECT_EQ(s.Act_Sprite, 0);
    EXPECT_EQ(F().W.Zoom, 10);
    EXPECT_EQ(s.Spr_Wide, 32);
    EXPECT_EQ(s.Spr_Height, 32);
    EXPECT_EQ(s.Anim_End, 1);
    EXPECT_EQ(F().W.Anim_Speed, 100);
    EXPECT_FALSE(s.Fixed_Size);
    // Samples the first, a middle and the last sprite; each one starts at 32 x 32.
    for (int n : {0, 250, 499}) {
        EXPECT_EQ(Sprite(n).Wide, 32);
        EXPECT_EQ(Sprite(n).Height, 32);
    }
    EXPECT_EQ(F().ScrollWide->Position(), 32);
    EXPECT_EQ(F().ScrollHeight->Position(), 32);
    // Grid lines at every tenth pixel, cells black, no line at 320.
    EXPECT_EQ(Canvas(0, 0), Grey);
    // At zoom 10, the vertical line at x = 310 and the horizontal line at y = 310 are the last
    // ones of a 32-cell grid.
    EXPECT_EQ(Canvas(310, 5), Grey);
    EXPECT_EQ(Canvas(5, 310), Grey);
    EXPECT_EQ(Canvas(5, 5), 0u);
    // The bottom-right pixel belongs to cell (31, 31) and is black, not a line.
    EXPECT_EQ(Canvas(319, 319), 0u);
    EXPECT_EQ(F().ImgTransparent->Pixel(50, 15), 0u);
}

TEST_F(Reset_Test, ClearAllGivesTheSameResultWhateverWasCurrent) {
    Start();
    Fill_Sprite(37, 0xFFFFFF);
    Select(37);
    // With Fixed Size off, moving the size bars writes 8 x 8 into the current sprite 37, which the
    // assert confirms.
    F().ScrollWide->Set_Position(8);
    F().ScrollHeight->Set_Position(8);
    ASSERT_EQ(Sprite(37).Wide, 8);
    F().Check_FixedSize->User_Toggle();
    ASSERT_TRUE(F().S.Fixed_Size);
    // Written straight into the state; the reset must still put it back to black.
    F().S.Act_Color = 0x123456;
    F().Butt_ClearAll->User_Click();

    EXPECT_EQ(F().S.Act_Sprite, 0);
    EXPECT_FALSE(F().Check_FixedSize->Checked());
    EXPECT_FALSE(F().S.Fixed_Size);
    EXPECT_EQ(F().S.Act_Color, 0u);
    EXPECT_EQ(Sprite(37).Wide, 32);
    EXPECT_EQ(Sprite(37).Height, 32);
    // This pixel was white from Fill_Sprite and lies outside the 8 x 8 area, so the reset clears
    // every pixel, not only the working area.
    EXPECT_EQ(Sprite(37).Pixels[31][31], 0u);
    EXPECT_EQ(F().S.Spr_Wide, 32);
    EXPECT_EQ(F().EditSprWide->Text(), "32");
    EXPECT_EQ(F().EditSprHeight->Text(), "32");
    EXPECT_EQ(F().EditSprNum->Text(), "0");
    EXPECT_EQ(F().ScrollSpriteNum->Position(), 0);
    EXPECT_EQ(Canvas(310, 5), Grey) << "the full 32 x 32 grid again";
}

TEST_F(Reset_Test, ClearAllLeavesAnimationFieldsAndTheBarMaximumAndShowsBlackAsTheColour) {
    Start();
    // The texts are set without Enter; the reset leaves these texts but puts Anim_Start and
    // Anim_End back to 0 and 1.
    F().Txt_Anim_Start->Set_Text("3");
    F().Txt_Anim_End->Set_Text("9");
    Show_Colour(0x00FF8040);
    Type_And_Enter(F().EditLastSprite, "100");
    ASSERT_EQ(F().ScrollSpriteNum->Max(), 100);
    // Play Loop starts the speed timer; the reset must stop it and restore the default interval of
    // 100.
    F().Butt_PlayLoop->User_Click();
    ASSERT_TRUE(F().Tmr_Speed->Enabled());
    F().Butt_ClearAll->User_Click();

    EXPECT_EQ(F().Txt_Anim_Start->Text(), "3");
    EXPECT_EQ(F().Txt_Anim_End->Text(), "9");
    EXPECT_EQ(F().S.Anim_Start, 0);
    EXPECT_EQ(F().S.Anim_End, 1);
    // The left button paints black after the reset, and the swatch says so.
    EXPECT_EQ(F().Lbl_R->text(), "0");
    EXPECT_EQ(F().Lbl_B->text(), "0");
    EXPECT_EQ(F().ImgActcolor->Pixel(1, 1), 0u);
    // The field and Last_Sprite return to 499, while the bar's maximum stays at the 100 typed
    // above.
    EXPECT_EQ(F().EditLastSprite->Text(), "499");
    EXPECT_EQ(F().S.Last_Sprite, 499);
    EXPECT_EQ(F().ScrollSpriteNum->Max(), 100) << "the reset leaves the bar's maximum";
    EXPECT_FALSE(F().Tmr_Speed->Enabled());
    EXPECT_EQ(F().W.Anim_Mode, 0);
    EXPECT_EQ(F().Tmr_Speed->Interval(), 100);
}

TEST_F(Reset_Test, ClearThisSpriteClearsOnlyTheWorkingArea) {
    Start();
    Fill_Sprite(0, 0xFFFFFF);
    // Makes the working area 8 x 8, so Clear This Sprite covers only columns and rows 0 to 7.
    F().ScrollWide->Set_Position(8);
    F().ScrollHeight->Set_Position(8);
    F().Butt_ClearThis->User_Click();
    // Cell (7, 7) is the last one inside the area and is cleared; column 8 lies outside and keeps
    // its white.
    EXPECT_EQ(Sprite(0).Pixels[7][7], 0u);
    EXPECT_EQ(Sprite(0).Pixels[8][0], 0xFFFFFFu);
    EXPECT_EQ(Sprite(0).Wide, 8);
    F().ScrollWide->Set_Position(32);
    F().ScrollHeight->Set_Position(32);
    // Canvas x = 81 falls inside cell column 8 (pixels 80 to 89, line at 80), which the clear did
    // not touch. Canvas (71, 71) is inside cell (7, 7), which it did.
    EXPECT_EQ(Canvas(81, 1), 0xFFFFFFu) << "old colours outside the cleared area show again";
    EXPECT_EQ(Canvas(71, 71), 0u);
}

TEST_F(Reset_Test, GridOfASmallSprite) {
    Start();
    // A 4 x 3 sprite gives a 40 x 30 grid.
    F().ScrollWide->Set_Position(4);
    F().ScrollHeight->Set_Position(3);
    // Vertical lines at 0..40 from py 0 to 29; horizontal at 0..30 from px 0 to 39.
    for (int px : {0, 10, 20, 30, 40}) {
        EXPECT_EQ(Canvas(px, 29), Grey) << px;
        // The horizontal lines run from x = 0 to 39, so the corner pixel (40, 30) stays black.
        EXPECT_EQ(Canvas(px, 30), px < 40 ? Grey : 0u) << px;
    }
    for (int py : {0, 10, 20, 30}) {
        EXPECT_EQ(Canvas(39, py), Grey) << py;
        EXPECT_EQ(Canvas(40, py), py < 30 ? Grey : 0u) << py;
    }
    EXPECT_EQ(Canvas(41, 0), 0u);
    EXPECT_EQ(Canvas(0, 31), 0u);
    EXPECT_EQ(Canvas(200, 200), 0u);
}

TEST_F(Reset_Test, CellGeometryLeavesABlackSeam) {
    Start();
    // Cell (2, 1) covers canvas x 20 to 29 and y 10 to 19. The lines sit at x 20 and y 10, the
    // colour fills 21 to 28 and 11 to 18, and x 29 and y 19 stay black.
    Sprite(0).Pixels[2][1] = 0xFFFFFF;
    // Cell (4, 0) is the one under the pointer at (45, 5), outside the working area once the width
    // drops to 4.
    Sprite(0).Pixels[4][0] = 0xFFFFFF;
    Show_Sprite_Again();
    for (int px = 21; px <= 28; ++px)
        for (int py = 11; py <= 18; ++py)
            ASSERT_EQ(Canvas(px, py), 0xFFFFFFu) << px << "," << py;
    EXPECT_EQ(Canvas(29, 15), 0u);
    EXPECT_EQ(Canvas(25, 19), 0u);
    EXPECT_EQ(Canvas(20, 15), Grey);
    // A cell outside the working area is never drawn: the one under the
    // pointer when the area is made narrower, clicked, and one left of the
    // canvas while the left button holds the mouse.
    Canvas_Mouse_Router& r = F().ImgSprite->Router();
    // Moving the pointer first means the narrowing below happens with the pointer over cell column
    // 4, as EditPosX "4" confirms.
    r.Move(45, 5);
    F().ScrollWide->Set_Position(4);
    ASSERT_EQ(F().EditPosX->Text(), "4");
    // A snapshot taken before the clicks; it must equal the picture after them.
    const QImage shown = F().ImgSprite->Picture().copy();
    r.Press(mbLeft, 45, 5, false);
    r.Release(mbLeft, 45, 5);
    // The second press drags left past the canvas edge, where x = -15 reads as column -1.
    r.Press(mbLeft, 45, 5, false);
    r.Move(-15, 5);
    ASSERT_EQ(F().EditPosX->Text(), "-1");
    r.Release(mbLeft, -15, 5);
    EXPECT_TRUE(F().ImgSprite->Picture() == shown);
}

TEST_F(Reset_Test, FixedSizeDecidesTheWorkingSizeOfARedraw) {
    Start();
    Select(3);
    // With Fixed Size off, these bars size sprite 3 to 16 x 16; the later 8 x 8 then becomes the
    // fixed size.
    F().ScrollWide->Set_Position(16);
    F().ScrollHeight->Set_Position(16);
    Fill_Sprite(3, 0xFFFFFF);
    F().ScrollWide->Set_Position(8);
    F().ScrollHeight->Set_Position(8);
    F().Check_FixedSize->Set_Checked(true);
    F().ScrollWide->Set_Position(16); // moves the bar only
    F().ScrollHeight->Set_Position(16);
    // The redraw uses the fixed 8 x 8, not the bars' 16. Cell (7, 7) at canvas 75 shows white,
    // while cell (8, 0) at canvas 85 stays black even though its pixel is white.
    Show_Sprite_Again();
    EXPECT_EQ(F().S.Spr_Wide, 8);
    EXPECT_EQ(F().S.Spr_Height, 8);
    EXPECT_EQ(Canvas(75, 75), 0xFFFFFFu);
    EXPECT_EQ(Canvas(85, 5), 0u);
}

TEST_F(Reset_Test, ShrinkingWithoutGridRedrawKeepsOldCells) {
    Start();
    Fill_Sprite(0, 0xFFFFFF);
    Show_Sprite_Again();
    // Shrinks the sprite record directly, with no redraw.
    Sprite(0).Wide = 8;
    Sprite(0).Height = 8;
    // The stop button draws the cells without the grid.
    F().Butt_PlayStop->User_Click();
    EXPECT_EQ(Canvas(205, 205), 0xFFFFFFu);
    Show_Sprite_Again();
    EXPECT_EQ(Canvas(205, 205), 0u);
}

TEST_F(Reset_Test, SystemBackgroundColourDrawsInThePalettesColour) {
    Start();
    Sprite(0).Pixels[0][0] = clBackground;
    Show_Sprite_Again();
    // The canvas shows the colour To_QColor gives clBackground, rebuilt here from its red, green
    // and blue channels, not the raw clBackground value.
    const QColor want = To_QColor(clBackground);
    EXPECT_EQ(Canvas(5, 5), RGB_To_Color(static_cast<std::uint32_t>(want.red()),
                                         static_cast<std::uint32_t>(want.green()),
                                         static_cast<std::uint32_t>(want.blue())));
}

// An image carries no picture until something is drawn into it, and shows its
// panel's colour until then; the canvas's first drawing is black.
TEST_F(Reset_Test, ImagesWithoutAPictureShowTheirPanel) {
    Start(false); // no palette picture either
    // Reads a widget's rendered pixel with the alpha byte masked off.
    const auto shown = [](QWidget* w, int x, int y) {
        return static_cast<unsigned>(w->grab().toImage().pixel(x, y)) & 0xFFFFFFu;
    };
    // The panel colour that an image without a picture shows.
    constexpr unsigned Silver = 0xC0C0C0;
    EXPECT_FALSE(F().ImgActcolor->Has_Picture());
    EXPECT_FALSE(F().ImgPalette16->Has_Picture());
    EXPECT_EQ(shown(F().ImgActcolor, 50, 25), Silver);
    EXPECT_EQ(shown(F().ImgPalette16, 100, 100), Silver);
    EXPECT_EQ(shown(F().ImgPalette16, 256, 400), Silver);
    EXPECT_EQ(shown(F().ImgSprite, 5, 5), 0u);
    EXPECT_EQ(shown(F().ImgTransparent, 50, 15), 0u) << "the reset fills it black";
    Show_Colour(0x00FF8040);
    // The TColor 0xFF8040 reads as 0x4080FF in the grabbed pixel, its byte order reversed.
    EXPECT_EQ(shown(F().ImgActcolor, 50, 25), 0x4080FFu);
}

} // namespace
} // namespace pixmoor::ui::testing
