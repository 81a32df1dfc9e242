// The drawing tools, the onion skin, the preview and the key list in the
// real window, driven by Qt's own key and mouse events.

#include "form_fixture.h"
#include "ui/logic/preview_colours.h"
#include "ui/sprite_preview.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

#include <functional>

namespace pixmoor::ui::testing {
namespace {

// Colours keep red in the low byte and blue in the high byte, as the picker's 0x80FF00 (red 0,
// green 255, blue 128) shows, so Red is 0x0000FF here.
constexpr TColor Green = 0x00FF00;
constexpr TColor Red = 0x0000FF;
constexpr TColor White = 0xFFFFFF;

// Each test starts with the window shown, the focus on a plain button and green as the active
// colour.
class Tools_Test : public Form_Test {
  protected:
    // A failed start stops SetUp here, so no test body runs against a window that never opened.
    void SetUp() override {
        Form_Test::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start_Shown());
        // The focus goes to a button, not a number field, so letters arrive as tool keys rather
        // than as typed text.
        F().Butt_FlipH->setFocus();
        F().S.Act_Color = Green;
    }
    // The key goes wherever a real key press would land: the focused widget, or the window when
    // nothing has focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &F().Window, key, mods);
    }
    // A cell is 10 canvas pixels, and +5 aims at its middle; cell (2, 3) is (25, 35) on the
    // canvas. The point is then mapped into window coordinates, because the mouse events are sent
    // to the window.
    QPoint At(Cell c) const {
        return F().ImgSprite->mapTo(&F().Window, QPoint(c.X * 10 + 5, c.Y * 10 + 5));
    }
    // Mouse events go to the native window, so Qt itself finds the widget under the point, as it
    // would for a real pointer.
    QWindow* Win() const { return F().Window.windowHandle(); }
    // The pointer moves over the cell before the button goes down, as a real mouse does.
    void Press(Qt::MouseButton b, Cell c, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseMove(Win(), At(c));
        QTest::mousePress(Win(), b, mods, At(c));
    }
    void Release(Qt::MouseButton b, Cell c) { QTest::mouseRelease(Win(), b, {}, At(c)); }
    // Only one move lies between the press and the release, so a tool has to work from the two end
    // points alone.
    void Drag(Qt::MouseButton b, Cell from, Cell to) {
        Press(b, from);
        QTest::mouseMove(Win(), At(to));
        Release(b, to);
    }
    void Click(Qt::MouseButton b, Cell c, Qt::KeyboardModifiers mods = {}) {
        Press(b, c, mods);
        Release(b, c);
    }
    // The colour the canvas shows for a cell.
    TColor Shown(Cell c) const { return Canvas(c.X * 10 + 4, c.Y * 10 + 4); }
    TSprite& Current() { return Sprite(F().S.Act_Sprite); }
    // A change of the bank made by the test, as a step of its own.
    void Edit(const std::function<void()>& change) {
        const pixmoor::Step_Scope step(F().Window.Session());
        change();
    }
    // The sprite with the cells painted.
    static TSprite With(TSprite s, const std::vector<Cell>& cells, TColor colour) {
        Paint_Cells(s, cells, Sprite_Edge, Sprite_Edge, colour);
        return s;
    }
    std::string Help(int line) const {
        const auto labels = F().Window.findChildren<QLabel*>();
        const char* starts[] = {"Left Mouse", "Middle Mouse", "Right Mouse"};
        for (QLabel* l : labels)
            if (l->text().startsWith(QString::fromUtf8(starts[line])))
                return l->text().toStdString();
        return {};
    }
};

TEST_F(Tools_Test, KeysChooseToolsWithTheirCursorAndHelpWhereverTheFocusIs) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        Drawing_Tool tool;
    } cases[] = {{Qt::Key_L, {}, Drawing_Tool::Line},
                 {Qt::Key_U, {}, Drawing_Tool::Rectangle},
                 {Qt::Key_U, Qt::ShiftModifier, Drawing_Tool::Filled_Rectangle},
                 {Qt::Key_G, {}, Drawing_Tool::Fill},
                 {Qt::Key_I, {}, Drawing_Tool::Picker},
                 {Qt::Key_B, {}, Drawing_Tool::Pencil}};
    // The keys are tried with the focus on a button, on the sprite number scroller and on a
    // position field.
    QWidget* places[] = {F().Butt_FlipH, F().ScrollSpriteNum->Widget(), F().EditPosX};
    for (QWidget* place : places) {
        place->setFocus();
        for (const auto& c : cases) {
            Key(c.key, c.mods);
            const int t = static_cast<int>(c.tool);
            EXPECT_EQ(F().S.Tool, c.tool)
                << t << " in " << place->metaObject()->className();
            const Mouse_Help help = Mouse_Help_Of(c.tool);
            EXPECT_EQ(Help(0), help.Left) << t;
            EXPECT_EQ(Help(1), help.Middle) << t;
            EXPECT_EQ(Help(2), help.Right) << t;
            EXPECT_EQ(F().ImgSprite->cursor().shape(),
                      c.tool == Drawing_Tool::Pencil ? Qt::ArrowCursor : Qt::BitmapCursor)
                << t;
        }
        // Escape is tried from a tool other than the pencil, so a return to the pencil can be
        // seen.
        Key(Qt::Key_G);
        Key(Qt::Key_Escape);
        EXPECT_EQ(F().S.Tool, Drawing_Tool::Pencil) << "Escape: the pencil";
    }
    EXPECT_EQ(Help(0), "Left Mouse       : Set a pixel in the Picture");
    EXPECT_EQ(Help(2), "Right Mouse     : Set the pixel to Black");
    // While a number field is typed into, a letter is text.
    F().Txt_CopyFrom->setFocus();
    QTest::keyClicks(F().Txt_CopyFrom, "L");
    EXPECT_EQ(F().Txt_CopyFrom->Text(), "0L");
    EXPECT_EQ(F().S.Tool, Drawing_Tool::Pencil);
}

TEST_F(Tools_Test, ALineShowsWhileDraggedAndIsWrittenOnReleaseAsOneStep) {
    // This change is its own step, so the undo at the end takes away only the line.
    Edit([&] { Current().Pixels[5][5] = White; });
    // The canvas is repainted after the direct change and only then copied, so the copy agrees
    // with the bank.
    Show_Sprite_Again();
    const TSprite before = Current();
    const QImage canvas_before = F().ImgSprite->Picture().copy();
    Key(Qt::Key_L);
    Press(Qt::LeftButton, {2, 3});
    QTest::mouseMove(Win(), At({12, 8}));
    const std::vector<Cell> line = Line_Cells({2, 3}, {12, 8});
    for (const Cell& c : line)
        EXPECT_EQ(Shown(c), Green) << c.X << "," << c.Y;
    EXPECT_TRUE(Current() == before) << "nothing is written while dragging";
    // The end of the band moves away from (12, 8), so that cell goes back to the blank it was.
    QTest::mouseMove(Win(), At({4, 20}));
    EXPECT_EQ(Shown({12, 8}), 0u) << "the band follows the pointer";
    // The pointer comes back before the release, so the line is written to (12, 8).
    QTest::mouseMove(Win(), At({12, 8}));
    Release(Qt::LeftButton, {12, 8});
    EXPECT_TRUE(Current() == With(before, line, Green));
    EXPECT_EQ(Shown(line[5]), Green);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Current() == before) << "one undo takes the whole line";
    EXPECT_TRUE(F().ImgSprite->Picture() == canvas_before);
}

TEST_F(Tools_Test, RectanglesWithEitherButton) {
    // Written directly and not as a step, so the step count is taken afterwards. White makes both
    // the green outline and the black filled rectangle stand out.
    for (auto& column : Current().Pixels)
        for (auto& p : column)
            p = White;
    const TSprite white = Current();
    const std::size_t steps = F().Steps().Undo_Count();
    Key(Qt::Key_U);
    // The drag runs from right to left; the rectangle is expected with its corners put in order,
    // (3, 2) to (9, 6).
    Drag(Qt::LeftButton, {9, 2}, {3, 6});
    EXPECT_TRUE(Current() == With(white, Rectangle_Cells({3, 2}, {9, 6}, false), Green));
    EXPECT_EQ(Shown({5, 4}), White) << "an outline leaves the inside";
    Key(Qt::Key_U, Qt::ShiftModifier);
    Drag(Qt::RightButton, {20, 20}, {25, 22});
    const TSprite both = With(With(white, Rectangle_Cells({3, 2}, {9, 6}, false), Green),
                              Rectangle_Cells({20, 20}, {25, 22}, true), clBlack);
    EXPECT_TRUE(Current() == both) << "the right button draws black";
    EXPECT_EQ(Shown({22, 21}), clBlack);
    // One step for each rectangle.
    EXPECT_EQ(F().Steps().Undo_Count(), steps + 2);
    // A right-button drag that leaves the canvas gets no release: the line
    // is written as it stood when the pointer left.
    Key(Qt::Key_L);
    // The router takes canvas pixels, not cells: (5, 305) is cell (0, 30) and (45, 305) is cell
    // (4, 30). A y of 330 lies past the 32 rows of 10 pixels, so that move leaves the canvas.
    auto& router = F().ImgSprite->Router();
    router.Move(5, 305);
    router.Press(mbRight, 5, 305, false);
    router.Move(45, 305);
    router.Move(45, 330);
    EXPECT_FALSE(F().Tools->State().Dragging());
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(Current().Pixels[x][30], x <= 4 ? clBlack : White) << x;
    // The release after the pointer left adds nothing: the step count shows two rectangles and the
    // one line.
    router.Release(mbRight, 45, 330);
    EXPECT_EQ(F().Steps().Undo_Count(), steps + 3);
}

TEST_F(Tools_Test, EscapeCancelsTheBandAndItsRelease) {
    const Window_State before = Take();
    const std::size_t steps = F().Steps().Undo_Count();
    Key(Qt::Key_U, Qt::ShiftModifier);
    Press(Qt::LeftButton, {1, 1});
    QTest::mouseMove(Win(), At({6, 6}));
    // The band has to be visible first, or its removal by Escape would prove nothing.
    ASSERT_EQ(Shown({3, 3}), Green);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Shown({3, 3}), 0u) << "the band is gone at once";
    // Moving and releasing after Escape must not write the rectangle again.
    QTest::mouseMove(Win(), At({8, 8}));
    Release(Qt::LeftButton, {8, 8});
    Expect_Unchanged(before, "a cancelled rectangle");
    EXPECT_EQ(F().Steps().Undo_Count(), steps);
    EXPECT_EQ(F().S.Tool, Drawing_Tool::Filled_Rectangle)
        << "the first Escape cancels, the tool stays";
    Key(Qt::Key_Escape);
    EXPECT_EQ(F().S.Tool, Drawing_Tool::Pencil);
}

TEST_F(Tools_Test, FillAndPicker) {
    // A white ring around (5, 5) keeps the fill inside it.
    TSprite& s = Current();
    // The ring is written straight into the sprite. The expected sprite is filled by the same
    // flood fill the tool uses.
    for (const Cell& c : Rectangle_Cells({3, 3}, {7, 7}, false))
        s.Pixels[c.X][c.Y] = White;
    Show_Sprite_Again();
    TSprite expected = s;
    Flood_Fill(expected, {5, 5}, 32, 32, Green);
    const std::size_t steps = F().Steps().Undo_Count();
    Key(Qt::Key_G);
    Click(Qt::LeftButton, {5, 5});
    EXPECT_TRUE(Current() == expected);
    EXPECT_EQ(Shown({4, 6}), Green);
    EXPECT_EQ(Shown({0, 0}), 0u) << "outside the ring";
    // (3, 3) lies on the ring, so the right button fills the connected white ring black.
    Click(Qt::RightButton, {3, 3});
    Flood_Fill(expected, {3, 3}, 32, 32, clBlack);
    EXPECT_TRUE(Current() == expected) << "the right button fills with black";
    EXPECT_EQ(F().Steps().Undo_Count(), steps + 2);
    // Undo takes only the black fill; the green fill inside the ring stays.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Current().Pixels[3][3], White);

    Current().Pixels[9][9] = 0x80FF00; // red 0, green 255, blue 128
    Key(Qt::Key_I);
    // With the picker, a right click leaves the active colour green.
    Click(Qt::RightButton, {9, 9});
    EXPECT_EQ(F().S.Act_Color, Green) << "the right button picks nothing";
    Click(Qt::LeftButton, {9, 9});
    EXPECT_EQ(F().S.Act_Color, 0x80FF00u);
    EXPECT_EQ(F().Lbl_G->text().toStdString(), "255");
    EXPECT_EQ(F().Lbl_B->text().toStdString(), "128");
    EXPECT_EQ(Current().Pixels[9][9], 0x80FF00u) << "a pick paints nothing";
    // The middle button picks whatever the tool.
    Key(Qt::Key_L);
    Click(Qt::MiddleButton, {4, 6});
    EXPECT_EQ(F().S.Act_Color, Green);
}

TEST_F(Tools_Test, ShiftClickDrawsALineFromTheLastCellPainted) {
    // The first click paints (1, 1), the last cell painted, from which the shift-click line
    // starts.
    Click(Qt::LeftButton, {1, 1});
    const TSprite after_first = Current();
    F().S.Act_Color = Red;
    Click(Qt::LeftButton, {9, 5}, Qt::ShiftModifier);
    EXPECT_TRUE(Current() == With(after_first, Line_Cells({1, 1}, {9, 5}), Red));
    EXPECT_EQ(Shown({5, 3}), Red);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Current() == after_first) << "the line is one step";
    // From the end of that line on, with the right button: black.
    Key(Qt::Key_Y, Qt::ControlModifier);
    // Row 20 is made white so the black line and the single red cell can be told apart from the
    // background.
    for (auto& column : Current().Pixels)
        column[20] = White;
    // This plain click paints (0, 20) red and makes it the start of the shift-click line, which
    // then paints over it in black.
    Click(Qt::LeftButton, {0, 20});
    Click(Qt::RightButton, {10, 20}, Qt::ShiftModifier);
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(Current().Pixels[x][20], x <= 10 ? clBlack : White) << x;
    // A plain click stays a single cell.
    Click(Qt::LeftButton, {31, 20});
    for (int x = 11; x < 31; ++x)
        EXPECT_EQ(Current().Pixels[x][20], White) << x;
    EXPECT_EQ(Current().Pixels[31][20], Red);
}

TEST_F(Tools_Test, OnionSkinIsDrawnOnlyOnTheCanvas) {
    // Cell (2, 2) is transparent in sprite 1 and coloured in the sprites on either side, so the
    // skin of each can be seen there.
    Sprite(0).Pixels[2][2] = White;
    Sprite(2).Pixels[2][2] = Red;
    F().ScrollSpriteNum->User_Drag_To(1);
    Sprite(1).Pixels[3][3] = Green; // not transparent: shows itself
    Sprite(0).Pixels[3][3] = White;
    Show_Sprite_Again();
    const Window_State before = Take();
    const std::size_t steps = F().Steps().Undo_Count();
    Key(Qt::Key_O);
    // The skin shows the colour half-way, channel by channel, between the transparent colour and
    // the neighbour's: black under white gives 7F in each channel.
    EXPECT_EQ(Shown({2, 2}), Onion_Mix(0, White));
    EXPECT_EQ(Shown({2, 2}), 0x7F7F7Fu);
    EXPECT_EQ(Shown({3, 3}), Green);
    EXPECT_EQ(Shown({9, 9}), 0u);
    // Shift+O turns to the next sprite, whose red gives 0x00007F. The same key pressed again turns
    // the skin off, and O brings back the previous sprite.
    Key(Qt::Key_O, Qt::ShiftModifier);
    EXPECT_EQ(Shown({2, 2}), 0x00007Fu) << "the next sprite";
    Key(Qt::Key_O, Qt::ShiftModifier);
    EXPECT_EQ(Shown({2, 2}), 0u) << "off";
    Key(Qt::Key_O);
    // The bank, the history and a save never see it.
    const Window_State now = Take();
    EXPECT_TRUE(now.bank == before.bank);
    EXPECT_EQ(F().Steps().Undo_Count(), steps);
    // Painting the transparent colour shows the skin at once.
    F().S.Act_Color = 0;
    Click(Qt::LeftButton, {3, 3});
    EXPECT_EQ(Shown({3, 3}), 0x7F7F7Fu);
    // Another transparent colour moves the skin with it.
    F().S.Act_Color = Green;
    // Green becomes the transparent colour, so (3, 3), now black, shows itself. Green cells show
    // the skin: white mixed with green gives 0x7FFF7F.
    F().ButtTransparent->User_Click();
    EXPECT_EQ(Shown({3, 3}), 0u);
    Edit([&] { Current().Pixels[4][4] = Green; });
    Sprite(0).Pixels[4][4] = White;
    Show_Sprite_Again();
    EXPECT_EQ(Shown({4, 4}), 0x7FFF7Fu);
    // Black is made the transparent colour again for the rest of the test.
    F().S.Act_Color = 0;
    F().ButtTransparent->User_Click();
    // Off during the animation.
    Type_And_Enter(F().Txt_Anim_Start, "1");
    Type_And_Enter(F().Txt_Anim_End, "1");
    F().Butt_PlayLoop->User_Click();
    ASSERT_TRUE(F().Tmr_Speed->Enabled());
    EXPECT_EQ(Shown({2, 2}), Current().Pixels[2][2]);
    F().Butt_PlayStop->User_Click();
    F().ScrollSpriteNum->User_Drag_To(1);
    EXPECT_EQ(Shown({2, 2}), 0x7F7F7Fu) << "back after the animation";
}

TEST_F(Tools_Test, ThePreviewFollowsStrokesAndUndo) {
    Key(Qt::Key_P);
    Sprite_Preview* p = F().Tools->Preview();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->isVisible());
    EXPECT_GT(p->x(), F().Window.x() + F().Window.width() - 1) << "beside the window";
    // Each scale has its own origin in the preview picture; cell (x, y) covers scale by scale
    // pixels starting at (x * scale, y * scale).
    const auto pixel = [&](int scale, int px, int py) {
        const QRgb c = p->Picture().pixel(Sprite_Preview::Origin(scale) + QPoint(px, py));
        return RGB_To_Color(qRed(c), qGreen(c), qBlue(c));
    };
    // Black, the transparent colour, is a checkerboard.
    EXPECT_EQ(pixel(1, 0, 0), Checker_Colour(0, 0));
    EXPECT_EQ(pixel(4, 4, 0), Checker_Colour(4, 0));
    // The bank keeps 0x0F0FFF, while the preview shows the saved value.
    F().S.Act_Color = 0x0F0FFF; // saved as 0x0808FF
    // A stroke over two cells (a press paints nothing, the moves do).
    Press(Qt::LeftButton, {0, 1});
    QTest::mouseMove(Win(), At({1, 1}));
    QTest::mouseMove(Win(), At({2, 1}));
    Release(Qt::LeftButton, {2, 1});
    ASSERT_EQ(Current().Pixels[1][1], 0x0F0FFFu);
    QApplication::processEvents();
    // At each scale, d walks along the diagonal of cell (1, 1) and along the top row of cell (2,
    // 1). At scale 4 these are pixels 4 to 7 and 8 to 11.
    for (int scale : {1, 2, 4})
        for (int d = 0; d < scale; ++d) {
            EXPECT_EQ(pixel(scale, scale + d, scale + d), 0x0808FFu) << scale;
            EXPECT_EQ(pixel(scale, 2 * scale + d, scale), 0x0808FFu) << scale;
        }
    EXPECT_EQ(pixel(4, 12, 4), Checker_Colour(12, 4)) << "cell (3, 1) is untouched";
    // After the undo, cell (1, 1) at scale 2 (pixel 2, 2) and cell (2, 1) at scale 4 (pixel 8, 4)
    // are checkerboard again.
    Key(Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(pixel(2, 2, 2), Checker_Colour(2, 2));
    EXPECT_EQ(pixel(4, 8, 4), Checker_Colour(8, 4));
    // It shows the sprite selected, at its working size.
    Sprite(3).Pixels[0][0] = White;
    F().ScrollSpriteNum->User_Drag_To(3);
    // A working width of 4 leaves preview column 4 at scale 1 outside the sprite, so it shows the
    // background.
    F().ScrollWide->Set_Position(4);
    QApplication::processEvents();
    EXPECT_EQ(pixel(1, 0, 0), White);
    EXPECT_EQ(pixel(1, 4, 0), Sprite_Preview::Background) << "beyond the working size";
    Key(Qt::Key_P);
    EXPECT_FALSE(p->isVisible());
}

TEST_F(Tools_Test, F1ListsEveryKey) {
    Key(Qt::Key_F1);
    QDialog* box = F().Tools->Key_Box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    QString text;
    // The labels' texts are joined, so an action is found whichever label holds it.
    for (QLabel* l : box->findChildren<QLabel*>())
        text += l->text();
    for (const Key_Help& k : Key_List())
        EXPECT_TRUE(text.contains(QString::fromUtf8(k.Action).toHtmlEscaped())) << k.Keys;
    EXPECT_TRUE(text.contains(QStringLiteral("Copy the sprite as a picture")));
    box->close();
}

} // namespace
} // namespace pixmoor::ui::testing
