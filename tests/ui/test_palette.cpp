// The palette picker, the swatches and the missing-palette start-up.

#include "form_fixture.h"

#include <QLabel>

namespace pixmoor::ui::testing {
namespace {

class Palette_Test : public Form_Test {
  protected:
    Canvas_Mouse_Router& R() { return F().ImgPalette16->Router(); }
    // At reads the colour table built from the picture, so the tests can check each cell against
    // the shown picture and the labels.
    TColor At(int x, int y) { return F().W.Palette_Colors.At(x, y); }
    std::string Labels() {
        return F().Lbl_R->text().toStdString() + "," + F().Lbl_G->text().toStdString() + "," +
               F().Lbl_B->text().toStdString();
    }
    // This formats a colour the same way as Labels, as red, green, blue: red 10, green 20 and blue
    // 30 give "10,20,30".
    static std::string Labels_Of(TColor c) {
        return std::to_string(Get_Red(c)) + "," + std::to_string(Get_Green(c)) + "," +
               std::to_string(Get_Blue(c));
    }
};

TEST_F(Palette_Test, TableHoldsThePicturesColours) {
    Start();
    EXPECT_TRUE(box_.Texts.empty());
    // A picture of 257 by 401 gives cells 0 to 256 and 0 to 400, so both far corners are checked
    // inclusively.
    EXPECT_EQ(F().ImgPalette16->Picture().size(), QSize(257, 401));
    for (auto [x, y] : {std::pair{0, 0}, {128, 100}, {256, 400}, {10, 20}})
        EXPECT_EQ(At(x, y), F().ImgPalette16->Pixel(x, y));
}

TEST_F(Palette_Test, HoverShowsClickChoosesLeaveRestores) {
    Start();
    const TColor c = At(10, 20);
    R().Move(10, 20);
    EXPECT_EQ(Labels(), Labels_Of(c));
    EXPECT_EQ(F().ImgActcolor->Pixel(3, 3), c);
    EXPECT_EQ(F().S.Act_Color, 0u) << "hovering does not choose";
    // Leaving before any click restores the chosen colour, which is still black.
    R().Leave();
    EXPECT_EQ(Labels(), "0,0,0");
    EXPECT_EQ(F().ImgActcolor->Pixel(3, 3), 0u);

    R().Move(10, 20);
    R().Press(mbLeft, 10, 20, false);
    R().Release(mbLeft, 10, 20);
    EXPECT_EQ(F().S.Act_Color, c);
    // After a click, leaving shows the chosen colour c instead of black.
    R().Leave();
    EXPECT_EQ(Labels(), Labels_Of(c));
    EXPECT_EQ(F().ImgActcolor->Pixel(3, 3), c);
}

TEST_F(Palette_Test, DragBeyondThePictureIsHeldToItsEdges) {
    Start();
    R().Move(100, 100);
    R().Press(mbLeft, 100, 100, false);
    // A drag to (300, 500) is held at the last cell (256, 400), and a drag to (-30, -40) is held
    // at (0, 0).
    R().Move(300, 500);
    EXPECT_EQ(F().W.Pal_X, 256);
    EXPECT_EQ(F().W.Pal_Y, 400);
    EXPECT_EQ(Labels(), Labels_Of(At(256, 400)));
    R().Move(-30, -40);
    EXPECT_EQ(F().W.Pal_X, 0);
    EXPECT_EQ(F().W.Pal_Y, 0);
    R().Release(mbLeft, -30, -40);
    EXPECT_EQ(F().S.Act_Color, 0u) << "a release outside is no click";
}

TEST_F(Palette_Test, SetTransparentTakesTheDrawingColourNotTheHoveredOne) {
    Start();
    // Transp_565 is given a marker value so the check below can show the button did not recompute
    // it.
    F().S.Transp_565 = 0x1234;
    F().S.Act_Color = 0x00123456;
    // Hovering another colour first proves the button ignores the hovered cell.
    R().Move(10, 20);
    F().ButtTransparent->User_Click();
    EXPECT_EQ(F().S.Transp_Color, 0x00123456u);
    EXPECT_EQ(F().ImgTransparent->Pixel(50, 15), 0x00123456u);
    EXPECT_EQ(F().S.Transp_565, 0x1234) << "only a save derives the key";
}

TEST_F(Palette_Test, PaintingUsesThePickedColour) {
    Start();
    R().Move(200, 30);
    R().Press(mbLeft, 200, 30, false);
    R().Release(mbLeft, 200, 30);
    auto& canvas = F().ImgSprite->Router();
    canvas.Move(5, 5);
    canvas.Press(mbLeft, 5, 5, false);
    canvas.Release(mbLeft, 5, 5);
    EXPECT_EQ(Sprite(0).Pixels[0][0], At(200, 30));
    // A black pick would let the pixel check pass without painting anything, so the picked colour
    // must not be black.
    EXPECT_NE(At(200, 30), 0u);
}

TEST_F(Palette_Test, MissingPictureShowsOneErrorThenAWorkingWindow) {
    // Start(false) starts without a palette picture in place.
    Start(false);
    ASSERT_EQ(box_.Texts.size(), 1u);
    EXPECT_NE(box_.Texts[0].find("palette.bmp"), std::string::npos);
    EXPECT_EQ(box_.Titles[0], "Pixmoor");
    EXPECT_EQ(terminated_, 0);
    // The reset ran, the grid did not: the canvas stays black.
    EXPECT_EQ(F().S.Last_Sprite, 499);
    EXPECT_EQ(Canvas(0, 0), 0u);
    EXPECT_FALSE(F().ImgPalette16->Has_Picture());
    // With no picture, hovering shows black and a click chooses nothing.
    R().Move(100, 100);
    EXPECT_EQ(Labels(), "0,0,0");
    R().Press(mbLeft, 100, 100, false);
    R().Release(mbLeft, 100, 100);
    EXPECT_EQ(F().S.Act_Color, 0u);
    F().Butt_ClearAll->User_Click();
    EXPECT_EQ(Canvas(0, 0), 0x808080u) << "the first redraw brings the grid";
}

TEST_F(Palette_Test, CancelOnTheStartUpErrorEndsTheProgram) {
    // Answering Cancel to the start-up error ends the program, which terminated_ counts.
    box_.Answer_OK = false;
    Start(false);
    EXPECT_EQ(terminated_, 1);
}

} // namespace
} // namespace pixmoor::ui::testing
