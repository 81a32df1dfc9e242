// Painting with the mouse, through the same router Qt's events reach.

#include "form_fixture.h"

#include <QLabel>
#include <QTest>

#include <algorithm>
#include <vector>

namespace pixmoor::ui::testing {
namespace {

// The router gets the same calls that Qt's mouse events make, so most tests drive painting without
// showing the window.
class Mouse_Test : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        Start();
        // Every test paints with this green. Each 0x00FF00 check below means "painted by the left
        // button".
        F().S.Act_Color = 0x00FF00;
    }
    Canvas_Mouse_Router& R() { return F().ImgSprite->Router(); }
    // Reads the current sprite, indexed [x][y] with the column first.
    TColor Cell(int x, int y) { return Sprite(F().S.Act_Sprite).Pixels[x][y]; }
};

TEST_F(Mouse_Test, LeftClickPaintsTheCellUnderThePointer) {
    // Pixel (15, 3) falls in cell (1, 0), because cells are 10 pixels wide.
    R().Move(15, 3);
    R().Press(mbLeft, 15, 3, false);
    EXPECT_EQ(Cell(1, 0), 0u) << "a press paints nothing";
    R().Release(mbLeft, 15, 3);
    EXPECT_EQ(Cell(1, 0), 0x00FF00u);
    EXPECT_EQ(Canvas(15, 5), 0x00FF00u);
    EXPECT_FALSE(F().S.Mouse_Held);
    // Pixel 319 is the last pixel of cell 31, the far corner of the canvas.
    R().Move(319, 319);
    R().Press(mbLeft, 319, 319, false);
    R().Release(mbLeft, 319, 319);
    EXPECT_EQ(Cell(31, 31), 0x00FF00u);
}

TEST_F(Mouse_Test, LeftDragPastEveryEdge) {
    R().Move(5, 5);
    R().Press(mbLeft, 5, 5, false);
    // Right of the canvas maps to the last column; up to 9 pixels left of it
    // to column 0; further out nothing is painted.
    const struct {
        int x, y;
        int cx, cy;
    } moves[] = {
        {400, 15, 31, 1}, {-5, 25, 0, 2}, {-15, 35, -1, 3}, {45, 500, 4, 31}, {55, -30, 5, -3}};
    for (const auto& m : moves) {
        R().Move(m.x, m.y);
        EXPECT_EQ(F().EditPosX->Text(), std::to_string(m.cx));
        EXPECT_EQ(F().EditPosY->Text(), std::to_string(m.cy));
    }
    EXPECT_EQ(Cell(31, 1), 0x00FF00u);
    EXPECT_EQ(Cell(0, 2), 0x00FF00u);
    // Column -1 lies outside the sprite, so the move to (-15, 35) paints nothing in row 3.
    EXPECT_EQ(Cell(0, 3), 0u);
    EXPECT_EQ(Cell(4, 31), 0x00FF00u);
    EXPECT_TRUE(F().S.Mouse_Held) << "no leave while the left button holds the mouse";
    R().Release(mbLeft, 55, -30);
    EXPECT_FALSE(F().S.Mouse_Held);
    // The release happens outside the canvas, so leaving takes effect only then and the position
    // field goes back to 0.
    EXPECT_EQ(F().EditPosX->Text(), "0") << "leaving after the release";
}

TEST_F(Mouse_Test, RightDragPaintsBlackAndEndsWhenLeaving) {
    // Row 0 is made white, so black from the right button shows as 0 against it.
    for (int x = 0; x < 32; ++x)
        Sprite(0).Pixels[x][0] = 0xFFFFFF;
    R().Move(5, 5);
    R().Press(mbRight, 5, 5, false);
    R().Release(mbRight, 5, 5);
    EXPECT_EQ(Cell(0, 0), 0u) << "a right click paints its cell black";
    EXPECT_EQ(Cell(1, 0), 0xFFFFFFu);
    R().Press(mbRight, 5, 5, false);
    R().Move(15, 5);
    R().Move(25, 5);
    EXPECT_EQ(Cell(1, 0), 0u);
    EXPECT_EQ(Cell(2, 0), 0u);
    R().Move(330, 5); // leaves the canvas
    EXPECT_FALSE(F().S.Mouse_Held);
    EXPECT_EQ(F().EditPosX->Text(), "0");
    // The hold ended when the pointer left the canvas. Coming back with the button down paints
    // nothing.
    R().Move(35, 5); // back with the button still down
    EXPECT_EQ(Cell(3, 0), 0xFFFFFFu);
    R().Release(mbRight, 35, 5);
}

TEST_F(Mouse_Test, MiddlePressPicksTheColour) {
    // Pixel (25, 35) falls in cell (2, 3), the cell set here.
    Sprite(0).Pixels[2][3] = RGB_To_Color(0, 128, 255);
    R().Move(25, 35);
    R().Press(mbMiddle, 25, 35, false);
    EXPECT_EQ(F().S.Act_Color, RGB_To_Color(0, 128, 255));
    EXPECT_EQ(F().Lbl_R->text(), "0");
    EXPECT_EQ(F().Lbl_G->text(), "128");
    EXPECT_EQ(F().Lbl_B->text(), "255");
    // The picked colour fills the swatch as well as the labels.
    EXPECT_EQ(F().ImgActcolor->Pixel(50, 25), RGB_To_Color(0, 128, 255));
    R().Move(45, 35);
    EXPECT_EQ(Cell(4, 3), 0u) << "moves paint nothing after a middle press";
    R().Release(mbMiddle, 45, 35);
}

TEST_F(Mouse_Test, MiddlePressOnANegativeCellPicksNothing) {
    Sprite(0).Pixels[1][0] = 0xFFFFFF;
    R().Move(5, 5);
    R().Press(mbLeft, 5, 5, false);
    R().Move(-25, 5);
    // Pixel -25 is column -2, a cell that does not exist.
    ASSERT_EQ(F().W.Pos_X, -2);
    R().Press(mbMiddle, -25, 5, false);
    // A middle press on a column that does not exist leaves the colour green.
    EXPECT_EQ(F().S.Act_Color, 0x00FF00u);
    // The middle button is the last pressed: a move paints neither colour.
    R().Move(15, 5);
    EXPECT_EQ(Cell(1, 0), 0xFFFFFFu);
}

TEST_F(Mouse_Test, SecondButtonDuringAHoldDecidesTheClick) {
    Sprite(0).Pixels[1][1] = 0xFFFFFF;
    R().Move(15, 15);
    R().Press(mbLeft, 15, 15, false);
    // Right is pressed second, so it is the last pressed button.
    R().Press(mbRight, 15, 15, false);
    R().Release(mbRight, 15, 15);
    EXPECT_FALSE(F().S.Mouse_Held) << "the first release ends the stroke";
    R().Release(mbLeft, 15, 15);
    EXPECT_EQ(Cell(1, 1), 0u) << "the click paints by the last pressed button: black";
}

TEST_F(Mouse_Test, LeavingShowsZeroAndRefillsTheSwatchOnly) {
    // Lbl_R then shows 48, which is 0x30, the low byte of this colour.
    Show_Colour(0x102030);
    R().Move(105, 205);
    EXPECT_EQ(F().EditPosX->Text(), "10");
    R().Leave();
    EXPECT_EQ(F().EditPosX->Text(), "0");
    EXPECT_EQ(F().EditPosY->Text(), "0");
    // The swatch is filled again with the colour the left button paints. The labels keep the shown
    // colour's values.
    EXPECT_EQ(F().ImgActcolor->Pixel(5, 5), 0x00FF00u);
    EXPECT_EQ(F().Lbl_R->text(), "48") << "the labels keep what they showed";
}

TEST_F(Mouse_Test, SmallSpriteMapsTheRestOfTheCanvasOntoItsLastCell) {
    // At 4 by 4, pixel 200 would be cell 20, but every pixel past the sprite's last cell maps to
    // cell 3.
    F().ScrollWide->Set_Position(4);
    F().ScrollHeight->Set_Position(4);
    R().Move(200, 200);
    EXPECT_EQ(F().EditPosX->Text(), "3");
    EXPECT_EQ(F().EditPosY->Text(), "3");
    R().Press(mbLeft, 200, 200, false);
    R().Release(mbLeft, 200, 200);
    EXPECT_EQ(Cell(3, 3), 0x00FF00u);
}

TEST_F(Mouse_Test, ACellLeftOutsideANewWorkingAreaIsIgnored) {
    // Pixel (45, 5) is cell (4, 0), taken while sprite 0 with its full size is current.
    R().Move(45, 5);
    Sprite(1).Wide = 4;
    Sprite(1).Height = 4;
    // Sprite 1 is 4 by 4, so column 4 is outside it once it becomes current. The click must not
    // paint into either sprite.
    F().ScrollSpriteNum->Set_Position(1);
    R().Press(mbLeft, 45, 5, false);
    R().Release(mbLeft, 45, 5);
    EXPECT_EQ(Sprite(1).Pixels[4][0], 0u);
    EXPECT_EQ(Sprite(0).Pixels[4][0], 0u);
}

TEST_F(Mouse_Test, APaintingMoveRepaintsOnlyItsCell) {
    R().Move(15, 15);
    R().Press(mbLeft, 15, 15, false);
    // Throws away the area the press repainted, so only the move's area is measured below.
    F().ImgSprite->Take_Repainted_Area();
    R().Move(35, 45);
    // The line from the press cell (1, 1) to (3, 4): the cells' insides.
    EXPECT_EQ(F().ImgSprite->Take_Repainted_Area(), QRect(QPoint(11, 11), QPoint(38, 48)));
    R().Move(36, 46);
    // Pixel (36, 46) stays in cell (3, 4). The rectangle covers pixels 31 to 38 and 41 to 48.
    EXPECT_EQ(F().ImgSprite->Take_Repainted_Area(), QRect(31, 41, 8, 8))
        << "a move within a cell repaints that cell alone";
    R().Release(mbLeft, 35, 45);
}

TEST_F(Mouse_Test, DoubleClickPaintsOnce) {
    R().Move(15, 15);
    R().Press(mbLeft, 15, 15, false);
    R().Release(mbLeft, 15, 15);
    // The first click's paint is cleared, so any paint from the double click would show.
    Sprite(0).Pixels[1][1] = 0;
    R().Press(mbLeft, 15, 15, true);
    R().Release(mbLeft, 15, 15);
    EXPECT_EQ(Cell(1, 1), 0u) << "the second press of a double click gives no click";
}

// A quick drag through Qt's events: each event moves 5 cells, yet every cell
// between the press and the release is painted, once per stroke and one
// step; a part of the line off the canvas paints nothing.
TEST_F(Mouse_Test, AQuickDragPaintsEveryCellOnItsWay) {
    F().Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F().Window));
    QWindow* window = F().Window.windowHandle();
    const auto at = [&](int cx, int cy) {
        // Window coordinates of the middle of a canvas cell, for events sent to the whole window.
        return F().ImgSprite->mapTo(&F().Window, QPoint(cx * 10 + 5, cy * 10 + 5));
    };
    const struct Case {
        const char* name;
        Qt::MouseButton button;
        std::vector<pixmoor::Cell> path; // press, moves, release
        std::vector<pixmoor::Cell> painted;
        TColor colour;
    } cases[] = {
        {"along a row", Qt::LeftButton, {{2, 2}, {7, 2}, {12, 2}}, Line_Cells({2, 2}, {12, 2}),
         0x00FF00},
        {"a diagonal", Qt::LeftButton, {{0, 10}, {5, 15}, {10, 20}}, Line_Cells({0, 10}, {10, 20}),
         0x00FF00},
        {"the right button", Qt::RightButton, {{20, 5}, {25, 5}, {30, 10}}, [] {
             // The right-button path turns at (25, 5), so the expected cells are its two straight
             // lines joined.
             auto cells = Line_Cells({20, 5}, {25, 5});
             const auto rest = Line_Cells({25, 5}, {30, 10});
             cells.insert(cells.end(), rest.begin(), rest.end());
             return cells;
         }(),
         0},
        {"out past the left edge and back", Qt::LeftButton, {{3, 25}, {-4, 25}, {3, 27}}, [] {
             // Only cells with X of at least 0 are expected. The part of the line off the canvas
             // paints nothing.
             std::vector<pixmoor::Cell> cells;
             for (const pixmoor::Cell& c : Line_Cells({3, 25}, {-4, 25}))
                 if (c.X >= 0) cells.push_back(c);
             for (const pixmoor::Cell& c : Line_Cells({-4, 25}, {3, 27}))
                 if (c.X >= 0) cells.push_back(c);
             return cells;
         }(),
         0x00FF00},
    };
    for (const Case& c : cases) {
        // Every cell is made white before each case, so painted cells stand out, including black
        // from the right button.
        for (auto& column : Sprite(0).Pixels)
            std::fill(std::begin(column), std::end(column), 0xFFFFFFu);
        const std::size_t steps = F().Steps().Undo_Count();
        QTest::mouseMove(window, at(c.path.front().X, c.path.front().Y));
        QTest::mousePress(window, c.button, {}, at(c.path.front().X, c.path.front().Y));
        for (std::size_t k = 1; k < c.path.size(); ++k)
            QTest::mouseMove(window, at(c.path[k].X, c.path[k].Y));
        QTest::mouseRelease(window, c.button, {}, at(c.path.back().X, c.path.back().Y));
        int painted = 0;
        for (int x = 0; x < Sprite_Edge; ++x)
            for (int y = 0; y < Sprite_Edge; ++y) {
                // A cell listed twice is still counted once, because the count runs over the grid
                // and not over the list.
                const bool want = std::find(c.painted.begin(), c.painted.end(), pixmoor::Cell{x, y}) !=
                                  c.painted.end();
                painted += want;
                EXPECT_EQ(Cell(x, y), want ? c.colour : 0xFFFFFFu)
                    << c.name << " (" << x << ", " << y << ")";
            }
        // At least 8 painted cells, so a case that paints almost nothing cannot pass by accident.
        EXPECT_GE(painted, 8) << c.name;
        EXPECT_EQ(F().Steps().Undo_Count(), steps + 1) << c.name << ": one step";
    }
}

// Qt's own events through the window: only the left button holds the mouse.
// With the right or middle button down, the other controls see the pointer.
TEST_F(Mouse_Test, OnlyTheLeftButtonHoldsTheMouseForQtEvents) {
    F().Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F().Window));
    QWindow* window = F().Window.windowHandle();
    const auto on = [&](QWidget* w, int x, int y) { return w->mapTo(&F().Window, QPoint(x, y)); };
    // The palette's colour under the pointer. It must differ from the green, so the swatch check
    // can tell which widget saw the move.
    const TColor at_palette = F().W.Palette_Colors.At(200, 30);
    const std::string red = std::to_string(Get_Red(at_palette));
    ASSERT_NE(at_palette, 0x00FF00u);
    const struct Case {
        const char* name;
        Qt::MouseButton button;
        bool from_canvas; // pressed on the canvas and dragged over the palette, or back
        bool held;        // the canvas holds the mouse
    } cases[] = {
        {"right, canvas to palette", Qt::RightButton, true, false},
        {"middle, canvas to palette", Qt::MiddleButton, true, false},
        {"right, palette to canvas", Qt::RightButton, false, false},
        {"middle, palette to canvas", Qt::MiddleButton, false, false},
        {"left, canvas to palette", Qt::LeftButton, true, true},
    };
    for (const Case& c : cases) {
        Sprite(0).Pixels[5][3] = 0xFFFFFF;
        Show_Colour(0x00FF00);
        // Pixel (55, 35) on the canvas is cell (5, 3).
        const QPoint canvas = on(F().ImgSprite, 55, 35);
        const QPoint palette = on(F().ImgPalette16, 200, 30);
        QTest::mouseMove(window, c.from_canvas ? canvas : palette);
        QTest::mousePress(window, c.button, {}, c.from_canvas ? canvas : palette);
        QTest::mouseMove(window, c.from_canvas ? palette : canvas);
        if (c.from_canvas) {
            EXPECT_EQ(F().S.Mouse_Held, c.held) << c.name;
            // While held, the canvas keeps the pointer over the palette and shows column 31.
            // Without the hold, the pointer has left the canvas and the field shows 0.
            EXPECT_EQ(F().EditPosX->Text(), c.held ? "31" : "0") << c.name;
            // Without the hold, the palette sees the move and its colour reaches the labels and
            // the swatch.
            EXPECT_EQ(F().Lbl_R->text().toStdString(), c.held ? "0" : red) << c.name;
            EXPECT_EQ(F().ImgActcolor->Pixel(5, 5), c.held ? 0x00FF00u : at_palette) << c.name;
        } else {
            EXPECT_EQ(F().EditPosX->Text(), "5") << c.name;
            EXPECT_EQ(F().EditPosY->Text(), "3") << c.name;
            EXPECT_FALSE(F().S.Mouse_Held) << c.name << ": the press was not the canvas's";
            EXPECT_EQ(Sprite(0).Pixels[5][3], 0xFFFFFFu)
                << c.name << ": no stroke came in from outside the canvas";
        }
        QTest::mouseRelease(window, c.button, {}, c.from_canvas ? palette : canvas);
        EXPECT_FALSE(F().S.Mouse_Held) << c.name;
        // Pixel 75 is column 7, which proves that moves reach the canvas again after the release.
        QTest::mouseMove(window, on(F().ImgSprite, 75, 5));
        EXPECT_EQ(F().EditPosX->Text(), "7") << c.name << ": the canvas sees moves again";
        // The pointer is parked on a button, so each case starts from outside both the canvas and
        // the palette.
        QTest::mouseMove(window, on(F().Butt_ClearAll, 5, 5));
    }
}

// The left button pressed while the right is down holds the mouse as well,
// and its release ends the hold while the right is still down.
TEST_F(Mouse_Test, TheLeftButtonHoldsAlsoAmongOtherButtons) {
    F().Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F().Window));
    QWindow* window = F().Window.windowHandle();
    const auto on = [&](QWidget* w, int x, int y) { return w->mapTo(&F().Window, QPoint(x, y)); };
    const TColor at_palette = F().W.Palette_Colors.At(200, 30);
    const QPoint canvas = on(F().ImgSprite, 55, 35);
    const QPoint palette = on(F().ImgPalette16, 200, 30);
    Show_Colour(0x00FF00);
    QTest::mouseMove(window, canvas);
    QTest::mousePress(window, Qt::RightButton, {}, canvas);
    // The left press comes second, while the right button is still down.
    QTest::mousePress(window, Qt::LeftButton, {}, canvas);
    QTest::mouseMove(window, palette);
    EXPECT_TRUE(F().S.Mouse_Held);
    EXPECT_EQ(F().EditPosX->Text(), "31") << "the canvas holds the mouse";
    EXPECT_EQ(F().ImgActcolor->Pixel(5, 5), 0x00FF00u);
    QTest::mouseRelease(window, Qt::LeftButton, {}, palette);
    EXPECT_FALSE(F().S.Mouse_Held);
    // One pixel further along the palette, so a fresh move reaches it after the left release.
    QTest::mouseMove(window, on(F().ImgPalette16, 201, 30));
    EXPECT_EQ(F().ImgActcolor->Pixel(5, 5), at_palette) << "the palette sees the pointer again";
    QTest::mouseRelease(window, Qt::RightButton, {}, palette);
    // Only after the right release is the canvas checked again. Pixel 75 is column 7.
    QTest::mouseMove(window, on(F().ImgSprite, 75, 5));
    EXPECT_EQ(F().EditPosX->Text(), "7") << "the canvas sees moves again";
    QTest::mouseMove(window, on(F().Butt_ClearAll, 5, 5));
}

} // namespace
} // namespace pixmoor::ui::testing
