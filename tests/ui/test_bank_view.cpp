// The bank view (key V), through real mouse and keys: the order of the
// thumbnails and their marks, a click and the keys making a sprite current,
// a drag swapping or copying sprites as one step, and its redrawing of just
// what changed.

#include "form_fixture.h"
#include "ui/bank_view.h"
#include "ui/form1_bank_view.h"
#include "ui/logic/preview_colours.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <vector>

namespace pixmoor::ui::testing {
namespace {

constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, White = 0xFFFFFF;
constexpr QRgb Gold = 0xFFD000, Cyan = 0x20C0FF, Dark_Green = 0x2E6B30;

class Bank_View_Test : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        QSettings(QStringLiteral("Pixmoor"), QStringLiteral("pixmoor")).clear(); // a first start
        ASSERT_NO_FATAL_FAILURE(Start_Shown());
        Type_And_Enter(F().EditLastSprite, "20");
        Open();
    }
    void Open() {
        Main_Key(Qt::Key_V);
        view_ = F().Bank->View();
        ASSERT_NE(view_, nullptr);
        ASSERT_TRUE(view_->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view_));
    }
    // A key as pressed in the main window.
    void Main_Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        // The view, a window of the main one, counts as the main one's
        // being active: wait for the main window itself.
        F().Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &F().Window; }));
        F().Butt_FlipH->setFocus();
        QTest::keyClick(F().Butt_FlipH, key, mods);
    }
    QWidget* Grid() const { return view_->viewport(); }
    QPoint Centre(int sprite) const { return view_->Cell_Rect(sprite).center(); }
    // The view as the screen shows it, drawn whole (not counted as drawn).
    QImage Shot() const {
        const QImage shot = view_->viewport()->grab().toImage();
        view_->Take_Drawn();
        return shot;
    }
    // A thumbnail's pixel (px, py), or one outside it.
    QRgb Pixel(int sprite, int px, int py) const {
        const QPoint at =
            view_->Cell_Rect(sprite).topLeft() + QPoint(Thumb_Inset + px, Thumb_Inset + py);
        return Shot().pixel(at) & 0xFFFFFF;
    }
    static QRgb Rgb(TColor c) { return qRgb(Get_Red(c), Get_Green(c), Get_Blue(c)) & 0xFFFFFF; }
    // A left-button drag from a cell to a point of the grid, released with mods.
    void Drag(int from, QPoint to, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(Grid(), Qt::LeftButton, {}, Centre(from));
        QTest::mouseMove(Grid(), Centre(from) + QPoint(8, 8));
        QTest::mouseMove(Grid(), to);
        QTest::mouseRelease(Grid(), Qt::LeftButton, mods, to);
    }
    // The pointer moved over the grid with no button down (through the
    // window: a widget's move without a button only moves the cursor).
    void Hover(QPoint p) { QTest::mouseMove(view_->windowHandle(), Grid()->mapTo(view_, p)); }
    // What the view draws once the window system has its turn.
    std::vector<int> Drawn_Next() {
        QApplication::processEvents();
        return view_->Take_Drawn();
    }

    Bank_View* view_ = nullptr;
};

TEST_F(Bank_View_Test, VOpensAndClosesAWindowOfEverySpriteInOrder) {
    EXPECT_EQ(view_->windowTitle(), QStringLiteral("Bank"));
    EXPECT_TRUE(view_->isWindow());
    // At least 8 columns, left to right, then down.
    for (int n = 1; n < 8; ++n)
        EXPECT_EQ(view_->Cell_Rect(n).top(), view_->Cell_Rect(0).top()) << n;
    const int columns = view_->viewport()->width() / view_->Cell_Rect(0).width();
    EXPECT_EQ(view_->Cell_Rect(columns).left(), 0);
    EXPECT_GT(view_->Cell_Rect(columns).top(), view_->Cell_Rect(0).top());
    EXPECT_GE(view_->Cell_Rect(0).width(), Thumb_Edge);
    for (int n : {0, 7, 137, 499})
        EXPECT_EQ(view_->Sprite_At(Centre(n)), n);
    // Each at twice its size, its own width and height, the transparent
    // colour (black) as the checkerboard.
    Sprite(9).Wide = 3;
    Sprite(9).Height = 2;
    Sprite(9).Pixels[1][1] = Red;
    Sprite(9).Pixels[2][1] = Blue;
    QTest::keyClick(view_, Qt::Key_Down); // sprite 8: 9 is no longer current
    EXPECT_EQ(Pixel(9, 2, 2), Rgb(Red));
    EXPECT_EQ(Pixel(9, 3, 3), Rgb(Red));
    EXPECT_EQ(Pixel(9, 5, 3), Rgb(Blue));
    EXPECT_EQ(Pixel(9, 0, 0), Rgb(Checker_Colour(0, 0)));
    EXPECT_EQ(Pixel(9, 4, 0), Rgb(Checker_Colour(4, 0)));
    EXPECT_EQ(Pixel(9, 6, 0), Grid_Slot) << "right of its width";
    EXPECT_EQ(Pixel(9, 0, 4), Grid_Slot) << "below its height";
    // V in the view closes it, as does its close button; V opens it again.
    QTest::keyClick(view_, Qt::Key_V);
    EXPECT_FALSE(view_->isVisible());
    Main_Key(Qt::Key_V);
    EXPECT_TRUE(view_->isVisible());
    view_->close();
    EXPECT_FALSE(view_->isVisible());
    Main_Key(Qt::Key_V);
    EXPECT_TRUE(view_->isVisible());
    Main_Key(Qt::Key_V);
    EXPECT_FALSE(view_->isVisible());
}

TEST_F(Bank_View_Test, CellsShowTheCurrentSpriteLastSpriteAndTheAnimation) {
    Type_And_Enter(F().Txt_Anim_End, "5");
    Type_And_Enter(F().Txt_Anim_Start, "3");
    F().ScrollSpriteNum->User_Drag_To(4);
    const struct {
        int sprite;
        bool current, dimmed, animated;
    } cases[] = {{2, false, false, false}, {3, false, false, true},   {4, true, false, true},
                 {5, false, false, true},  {20, false, false, false}, {21, false, true, false},
                 {499, false, true, false}};
    for (const auto& c : cases) {
        view_->verticalScrollBar()->setValue(view_->Cell_Rect(c.sprite).top() +
                                             view_->verticalScrollBar()->value());
        const QImage shot = Shot();
        const QRect cell = view_->Cell_Rect(c.sprite);
        const QPoint thumb = cell.topLeft() + QPoint(Thumb_Inset, Thumb_Inset);
        const QRgb outline = shot.pixel(thumb + QPoint(-2, 20)) & 0xFFFFFF;
        EXPECT_EQ(outline, c.current ? Gold : Grid_Background) << c.sprite;
        const QRgb inside = shot.pixel(thumb) & 0xFFFFFF;
        EXPECT_EQ(inside, c.dimmed ? 0x7E7E7Eu : Rgb(Checker_Colour(0, 0))) << c.sprite;
        const QRgb under = shot.pixel(cell.left() + 1, thumb.y() + Thumb_Edge + 4) & 0xFFFFFF;
        EXPECT_EQ(under, c.animated ? Dark_Green : Grid_Background) << c.sprite;
    }
    // Hovering a cell names it; leaving names the current one.
    view_->verticalScrollBar()->setValue(0);
    Sprite(12).Wide = 7;
    Hover(Centre(12));
    EXPECT_EQ(view_->Status(), QStringLiteral("Sprite 12: 7 x 32"));
    Hover(Centre(4));
    EXPECT_EQ(view_->Status(), QStringLiteral("Sprite 4: 32 x 32 (current)"));
}

TEST_F(Bank_View_Test, AClickOrAKeyMakesASpriteCurrentAsTheSpriteBarWould) {
    const struct {
        const char* name;
        int from;
        std::optional<int> click; // else the key
        Qt::Key key;
        int to;
    } cases[] = {
        {"a click", 5, 11, {}, 11},
        {"a click past Last Sprite: the bar's end", 5, 30, {}, 20},
        {"Right", 5, {}, Qt::Key_Right, 6},
        {"Left at 0", 0, {}, Qt::Key_Left, 0},
        {"Down: a row", 5, {}, Qt::Key_Down, 13},
        {"Up: a row", 13, {}, Qt::Key_Up, 5},
        {"Home", 13, {}, Qt::Key_Home, 0},
        {"End: Last Sprite", 3, {}, Qt::Key_End, 20},
        {"Page Down: no further than Last Sprite", 0, {}, Qt::Key_PageDown, 20},
        {"Page Up", 20, {}, Qt::Key_PageUp, 0},
    };
    for (const auto& c : cases) {
        F().ScrollSpriteNum->User_Drag_To(c.from);
        if (c.click)
            QTest::mouseClick(Grid(), Qt::LeftButton, {}, Centre(*c.click));
        else
            QTest::keyClick(view_, c.key);
        EXPECT_EQ(F().S.Act_Sprite, c.to) << c.name;
        EXPECT_EQ(F().ScrollSpriteNum->Position(), c.to) << c.name;
        EXPECT_EQ(F().EditSprNum->Text(), std::to_string(c.to)) << c.name;
    }
    // With Fixed Size on, the sprite clicked takes the fixed size, one step.
    F().ScrollWide->User_Drag_To(12);
    F().Check_FixedSize->User_Toggle();
    const std::size_t steps = F().Steps().Undo_Count();
    QTest::mouseClick(Grid(), Qt::LeftButton, {}, Centre(7));
    EXPECT_EQ(Sprite(7).Wide, 12);
    EXPECT_EQ(F().Steps().Undo_Count(), steps + 1);
    EXPECT_TRUE(box_.Texts.empty());
}

TEST_F(Bank_View_Test, ADragSwapsOrCopiesAsOneStepThatCtrlZTakesBack) {
    const struct {
        const char* name;
        int to; // -1: released outside the grid
        Qt::KeyboardModifiers mods;
        TColor at_2, at_9;
        int wide_2, wide_9;
    } cases[] = {
        {"a drag swaps", 9, {}, Blue, Red, 5, 3},
        {"Ctrl+drag copies", 9, Qt::ControlModifier, Red, Red, 3, 3},
        {"onto itself: nothing", 2, {}, Red, Blue, 3, 5},
        {"outside the grid: nothing", -1, {}, Red, Blue, 3, 5},
    };
    Sprite(2).Wide = 3;
    Sprite(2).Pixels[0][0] = Red;
    Sprite(9).Wide = 5;
    Sprite(9).Pixels[0][0] = Blue;
    F().ScrollSpriteNum->User_Drag_To(15);
    for (const auto& c : cases) {
        const std::vector<TSprite> before(F().Sprites->begin(), F().Sprites->end());
        const std::size_t steps = F().Steps().Undo_Count();
        const QPoint to = c.to < 0 ? QPoint(Centre(2).x(), -40) : Centre(c.to);
        Drag(2, to, c.mods);
        EXPECT_EQ(Sprite(2).Pixels[0][0], c.at_2) << c.name;
        EXPECT_EQ(Sprite(9).Pixels[0][0], c.at_9) << c.name;
        EXPECT_EQ(Sprite(2).Wide, c.wide_2) << c.name;
        EXPECT_EQ(Sprite(9).Wide, c.wide_9) << c.name;
        EXPECT_EQ(F().S.Act_Sprite, 15) << c.name << ": a drag is no click";
        const bool changed = c.at_2 != Red || c.at_9 != Blue;
        EXPECT_EQ(F().Steps().Undo_Count(), steps + (changed ? 1 : 0)) << c.name;
        if (!changed) continue;
        EXPECT_TRUE(F().Has_Unsaved_Changes()) << c.name;
        Main_Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), F().Sprites->begin())) << c.name;
    }
    EXPECT_TRUE(box_.Texts.empty());
}

// The drag's target is outlined while the button is down; a current sprite
// that the drop writes shows its new self and size in the window at once,
// and Ctrl+Z in the view takes it back as in the window.
TEST_F(Bank_View_Test, ASwapWithTheCurrentSpriteShowsItInTheWindow) {
    Sprite(6).Wide = 4;
    Sprite(6).Height = 3;
    Sprite(6).Pixels[0][0] = White;
    F().ScrollSpriteNum->User_Drag_To(2);
    QTest::mousePress(Grid(), Qt::LeftButton, {}, Centre(6));
    QTest::mouseMove(Grid(), Centre(6) + QPoint(8, 8));
    QTest::mouseMove(Grid(), Centre(2));
    EXPECT_EQ(Pixel(2, -2, 20), Cyan) << "the target";
    QTest::mouseRelease(Grid(), Qt::LeftButton, {}, Centre(2));
    EXPECT_EQ(Pixel(2, -2, 20), Gold) << "the current sprite again";
    EXPECT_EQ(F().S.Act_Sprite, 2);
    EXPECT_EQ(F().EditSprWide->Text(), "4");
    EXPECT_EQ(F().EditSprHeight->Text(), "3");
    EXPECT_EQ(F().ScrollWide->Position(), 4);
    EXPECT_EQ(Canvas(5, 5), White);
    QTest::keyClick(view_, Qt::Key_Z, Qt::ControlModifier); // the window's keys work here too
    EXPECT_EQ(F().EditSprWide->Text(), "32");
    EXPECT_EQ(Canvas(5, 5), 0u);
}

// A stroke, its undo and a swap redraw the thumbnails of the sprites they
// changed, and no others.
TEST_F(Bank_View_Test, ItRedrawsExactlyTheSpritesThatChanged) {
    F().ScrollSpriteNum->User_Drag_To(3);
    Drawn_Next();
    Paint(1, 1, Red);
    EXPECT_EQ(Drawn_Next(), std::vector<int>{3});
    EXPECT_EQ(Pixel(3, 2, 2), Rgb(Red));
    Main_Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Drawn_Next(), std::vector<int>{3});
    EXPECT_EQ(Pixel(3, 2, 2), Rgb(Checker_Colour(2, 2)));
    Drag(8, Centre(12));
    EXPECT_EQ(Drawn_Next(), (std::vector<int>{8, 12}));
    F().ScrollSpriteNum->User_Drag_To(4);
    EXPECT_EQ(Drawn_Next(), (std::vector<int>{3, 4})) << "the outline moved";
    Type_And_Enter(F().EditLastSprite, "18");
    EXPECT_EQ(Drawn_Next(), (std::vector<int>{16, 17, 18, 19, 20, 21, 22, 23}))
        << "the rows of the sprites dimmed";
    Type_And_Enter(F().Txt_Anim_End, "9");
    const std::vector<int> marked = Drawn_Next();
    EXPECT_TRUE(std::count(marked.begin(), marked.end(), 9) == 1 && marked.size() < 20)
        << "the range newly marked";
    F().Butt_ClearAll->User_Click();
    EXPECT_EQ(Drawn_Next().size(),
              static_cast<std::size_t>(Bank_View::First_Columns * Bank_View::First_Rows))
        << "every thumbnail shown";
}

TEST_F(Bank_View_Test, ItOpensWhereItWasLeft) {
    const QRect place(150, 120, 700, 400);
    view_->setGeometry(place);
    view_->close();
    parts_.reset();
    form_.reset();
    QFile::remove(QString::fromStdString(Path("palette.bmp")));
    ASSERT_NO_FATAL_FAILURE(Start_Shown());
    Open();
    EXPECT_EQ(view_->geometry(), place);
}

} // namespace
} // namespace pixmoor::ui::testing
