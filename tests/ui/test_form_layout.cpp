// The window as created: settings, every control's place, text and colour,
// and the tab order.

#include "form_fixture.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QScrollBar>

namespace pixmoor::ui::testing {
namespace {

class Layout_Test : public Form_Test {};

TEST_F(Layout_Test, WindowSettings) {
    Start();
    EXPECT_EQ(F().Window.size(), QSize(721, 617));
    EXPECT_EQ(F().Window.minimumSize(), F().Window.maximumSize()) << "fixed size";
    EXPECT_TRUE(F().Window.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(F().Window.pos(), QPoint(100, 100));
    EXPECT_EQ(F().Window.windowTitle().toStdString(),
              "Pixmoor for STM32F7 Discovery Orlanto implementation version 2.2");
    EXPECT_TRUE(box_.Texts.empty());
}

// The icon is set once the window's events run, from the installed picture's
// own pixels.
TEST_F(Layout_Test, TheIconIsTheInstalledPicture) {
    Start();
    QCoreApplication::processEvents();
    const QIcon icon = F().Window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage expected = QImage(QStringLiteral(PIXMOOR_SOURCE_DIR "/assets/pixmoor.png"))
                                .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32),
              expected);
}

// Whatever a control's callback may reach still lives while the controls are
// destroyed: they go first when the window closes.
TEST_F(Layout_Test, ControlsDieBeforeWhatTheirHandlersUse) {
    Start();
    (*F().Sprites)[499].Wide = 17;
    F().Tmr_Speed->Set_Enabled(true);
    const Form_Parts f = F();
    bool bank_alive = false;
    QObject::connect(f.Butt_ClearAll, &QObject::destroyed,
                     [&] { bank_alive = (*f.Sprites)[499].Wide == 17; });
    parts_.reset();
    form_.reset();
    EXPECT_TRUE(bank_alive);
}

TEST_F(Layout_Test, ControlsStandAtTheirPlacesWithTheirTexts) {
    Start();
    struct Place {
        QWidget* widget;
        QRect rect;
        const char* text; // null: no text to check
    } places[] = {
        {F().EditSprWide, {8, 188, 70, 23}, "32"},
        {F().EditSprHeight, {8, 228, 70, 23}, "32"},
        {F().EditPosX, {27, 252, 24, 19}, "0"},
        {F().EditPosY, {70, 252, 24, 19}, "0"},
        {F().ScrollWide->Widget(), {79, 188, 23, 23}, nullptr},
        {F().ScrollHeight->Widget(), {79, 228, 23, 23}, nullptr},
        {F().ScrollSpriteNum->Widget(), {112, 347, 320, 16}, nullptr},
        {F().EditSprNum, {294, 327, 40, 19}, "0"},
        {F().EditLastSprite, {20, 329, 70, 21}, "499"},
        {F().Butt_ClearAll, {112, 327, 96, 20}, "Clear All"},
        {F().Butt_ClearThis, {336, 327, 96, 20}, "Clear This Sprite"},
        {F().Check_FixedSize->Widget(), {85, 276, 20, 19}, ""},
        {F().ButtLoadNew, {7, 8, 96, 24}, "Load ARGB1555"},
        {F().ButtSaveNew, {7, 56, 96, 24}, "Save ARGB1555"},
        {F().ButtImport2bit, {7, 104, 96, 24}, "Import 2 Color"},
        {F().ButtImport3bit, {7, 128, 96, 24}, "Import 8 Color"},
        {F().ButtSave565, {7, 80, 96, 24}, "Save RGB565"},
        {F().ButtLoad565, {7, 32, 96, 24}, "Load RGB565"},
        {F().ImgSprite, {112, 8, 320, 320}, nullptr},
        {F().Butt_CopyPrev, {6, 7, 120, 20}, "Copy to Prev"},
        {F().Butt_CopyNext, {139, 7, 120, 20}, "Copy to Next"},
        {F().Butt_MoveUP, {74, 26, 120, 20}, "Move UP"},
        {F().Butt_MoveLeft, {6, 46, 120, 20}, "Move Left"},
        {F().Butt_MoveRight, {139, 46, 120, 20}, "Move Right"},
        {F().Butt_MoveDown, {74, 66, 120, 20}, "Move Down"},
        {F().Butt_FlipH, {6, 86, 120, 20}, "Flip Horizontal"},
        {F().Butt_FlipV, {139, 86, 120, 20}, "Flip Vertical"},
        {F().Butt_Mirror_UD, {6, 106, 120, 20}, "Mirror Up Down"},
        {F().Butt_MirrorLR, {139, 106, 120, 20}, "Mirror Left Right"},
        {F().Butt_MirrorDU, {6, 126, 120, 20}, "Mirror Down Up"},
        {F().Butt_MirrorRL, {139, 126, 120, 20}, "Mirror Right Left"},
        {F().Butt_RotateL, {6, 146, 120, 20}, "Rotate to Left"},
        {F().Butt_RotateR, {139, 146, 120, 20}, "Rotate to Right"},
        {F().Txt_CopyFrom, {71, 172, 37, 20}, "0"},
        {F().Txt_CopyTo, {135, 172, 37, 20}, "0"},
        {F().Txt_CopyAtPos, {223, 172, 37, 20}, "0"},
        {F().Butt_CopyBlock, {6, 196, 120, 20}, "Copy the Block"},
        {F().Butt_PlayForward, {6, 62, 157, 25}, "Play Forward"},
        {F().Butt_PlayReverse, {6, 88, 157, 25}, "Play Reverse"},
        {F().Butt_PlayLoop, {6, 114, 157, 25}, "Play Loop"},
        {F().Butt_PlayPingPong, {6, 140, 157, 25}, "Play PingPong"},
        {F().Butt_PlayStop, {6, 166, 157, 25}, "Play Stop"},
        {F().Scroll_Speed->Widget(), {6, 212, 157, 17}, nullptr},
        {F().Edit_Speed, {117, 190, 46, 20}, "100"},
        {F().Txt_Anim_Start, {117, 6, 46, 20}, "0"},
        {F().Txt_Anim_End, {117, 34, 46, 20}, "0"},
        {F().ButtTransparent, {158, 440, 102, 22}, "Set Transparent"},
        {F().ImgPalette16, {6, 7, 257, 401}, nullptr},
        {F().ImgActcolor, {8, 416, 102, 51}, nullptr},
        {F().ImgTransparent, {158, 464, 105, 31}, nullptr},
        {F().Lbl_R, {48, 472, 62, 16}, "0"},
        {F().Lbl_G, {48, 490, 62, 16}, "0"},
        {F().Lbl_B, {48, 508, 62, 16}, "0"},
    };
    for (const auto& p : places) {
        EXPECT_EQ(p.widget->geometry(), p.rect)
            << p.widget->metaObject()->className() << " " << (p.text ? p.text : "");
        if (!p.text) continue;
        QString text;
        if (auto* e = qobject_cast<QLineEdit*>(p.widget)) text = e->text();
        if (auto* b = qobject_cast<QAbstractButton*>(p.widget)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(p.widget)) text = l->text();
        EXPECT_EQ(text.toStdString(), p.text);
    }
}

TEST_F(Layout_Test, PanelsAndLabels) {
    Start();
    // Panel client areas sit inside their borders.
    struct Panel {
        QWidget* member;
        QRect client_in_window;
    } panels[] = {
        {F().ImgSprite, {5, 5, 441, 369}},
        {F().Butt_CopyPrev, {178, 380, 268, 234}},
        {F().Butt_PlayForward, {5, 380, 169, 234}},
        {F().ButtTransparent, {450, 5, 268, 609}},
    };
    for (const auto& p : panels) {
        QWidget* client = p.member->parentWidget();
        EXPECT_EQ(QRect(client->mapTo(&F().Window, QPoint(0, 0)), client->size()),
                  p.client_in_window);
        EXPECT_EQ(client->parentWidget()->palette().color(QPalette::Window), QColor(192, 192, 192));
    }
    struct Label {
        const char* caption;
        QRect rect;
        QColor colour;
        bool left_aligned;
    } labels[] = {
        {"Sprite Wide", {8, 168, 96, 20}, {175, 235, 228}, false},
        {"Sprite Height", {7, 212, 96, 20}, {175, 235, 228}, false},
        {"X", {8, 252, 19, 20}, {255, 255, 0}, false},
        {"Y", {51, 252, 19, 20}, {255, 255, 0}, false},
        {"Fixed Size", {9, 276, 71, 20}, {175, 235, 228}, false},
        {"Last Sprite", {9, 305, 96, 20}, {175, 235, 228}, false},
        {"Sprite Number", {211, 331, 80, 16}, {175, 235, 228}, false},
        {"Copy from", {6, 172, 64, 20}, {255, 255, 0}, false},
        {"To", {110, 172, 24, 20}, {255, 255, 0}, false},
        {"at Pos", {174, 172, 48, 20}, {255, 255, 0}, false},
        {"Animation Start", {6, 6, 101, 20}, {255, 255, 0}, false},
        {"Animation End", {6, 34, 101, 20}, {255, 255, 0}, false},
        {"Animation Speed", {8, 190, 101, 20}, {255, 255, 0}, false},
        {"Transparent Color", {158, 416, 102, 20}, {175, 235, 228}, false},
        {"R", {16, 472, 24, 16}, {255, 0, 0}, false},
        {"G", {16, 490, 24, 16}, {128, 255, 128}, false},
        {"B", {16, 508, 24, 16}, {128, 255, 255}, false},
        {"Left Mouse       : Set a pixel in the Picture", {8, 536, 252, 20}, {255, 255, 255}, true},
        {"Middle Mouse  : Get a color from Picture", {8, 560, 252, 20}, {255, 255, 255}, true},
        {"Right Mouse     : Set the pixel to Black", {8, 584, 252, 20}, {255, 255, 255}, true},
    };
    const auto all = F().Window.findChildren<QLabel*>();
    for (const auto& l : labels) {
        QLabel* found = nullptr;
        for (QLabel* q : all)
            if (q->text() == QString::fromUtf8(l.caption)) found = q;
        ASSERT_NE(found, nullptr) << l.caption;
        EXPECT_EQ(found->geometry(), l.rect) << l.caption;
        EXPECT_TRUE(found->autoFillBackground()) << l.caption;
        EXPECT_EQ(found->palette().color(QPalette::Window), l.colour) << l.caption;
        EXPECT_EQ(found->alignment().testFlag(Qt::AlignLeft), l.left_aligned) << l.caption;
        EXPECT_EQ(found->alignment().testFlag(Qt::AlignHCenter), !l.left_aligned) << l.caption;
    }
}

TEST_F(Layout_Test, ReadOnlyFieldsBarsTimerAndDialogs) {
    Start();
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(F().EditSprWide), static_cast<QLineEdit*>(F().EditSprHeight),
          static_cast<QLineEdit*>(F().EditPosX), static_cast<QLineEdit*>(F().EditPosY),
          static_cast<QLineEdit*>(F().EditSprNum), static_cast<QLineEdit*>(F().Edit_Speed)})
        EXPECT_TRUE(e->isReadOnly());
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(F().EditLastSprite), static_cast<QLineEdit*>(F().Txt_CopyFrom),
          static_cast<QLineEdit*>(F().Txt_Anim_Start)}) {
        EXPECT_FALSE(e->isReadOnly());
        EXPECT_TRUE(e->alignment().testFlag(Qt::AlignHCenter));
    }
    EXPECT_EQ(F().ScrollSpriteNum->Min(), 0);
    EXPECT_EQ(F().ScrollSpriteNum->Max(), 999);
    EXPECT_EQ(F().ScrollSpriteNum->Small_Change, 1);
    EXPECT_EQ(F().ScrollSpriteNum->Large_Change, 10);
    EXPECT_EQ(F().Scroll_Speed->Min(), 1);
    EXPECT_EQ(F().Scroll_Speed->Max(), 1000);
    EXPECT_EQ(F().Scroll_Speed->Position(), 900);
    EXPECT_EQ(F().Scroll_Speed->Small_Change, 10);
    EXPECT_EQ(F().Scroll_Speed->Large_Change, 100);
    EXPECT_EQ(F().ScrollWide->Min(), 1);
    EXPECT_EQ(F().ScrollWide->Max(), 32);
    EXPECT_FALSE(F().Tmr_Speed->Enabled());
    EXPECT_EQ(F().Tmr_Speed->Interval(), 100);
    EXPECT_EQ(F().S.App_Dir, "/opt/pixmoor/bin/");
    EXPECT_EQ(open_->InitialDir, "/opt/pixmoor/bin/");
    EXPECT_EQ(save_->InitialDir, "/opt/pixmoor/bin/");
}

TEST_F(Layout_Test, TabOrderRunsPanel1ThenPanel2ThenPanel3ThenPanel4) {
    Start();
    const std::vector<QWidget*> expected = {F().Butt_CopyPrev,
                                            F().Butt_CopyNext,
                                            F().Butt_MoveUP,
                                            F().Butt_MoveLeft,
                                            F().Butt_MoveRight,
                                            F().Butt_MoveDown,
                                            F().Butt_FlipH,
                                            F().Butt_FlipV,
                                            F().Butt_Mirror_UD,
                                            F().Butt_MirrorLR,
                                            F().Butt_MirrorDU,
                                            F().Butt_MirrorRL,
                                            F().Butt_RotateL,
                                            F().Butt_RotateR,
                                            F().Txt_CopyFrom,
                                            F().Txt_CopyTo,
                                            F().Txt_CopyAtPos,
                                            F().Butt_CopyBlock,
                                            F().EditSprWide,
                                            F().EditSprHeight,
                                            F().EditPosX,
                                            F().EditPosY,
                                            F().ScrollWide->Widget(),
                                            F().ScrollHeight->Widget(),
                                            F().ScrollSpriteNum->Widget(),
                                            F().EditSprNum,
                                            F().EditLastSprite,
                                            F().Butt_ClearAll,
                                            F().Butt_ClearThis,
                                            F().Check_FixedSize->Widget(),
                                            F().ButtLoadNew,
                                            F().ButtSaveNew,
                                            F().ButtImport2bit,
                                            F().ButtImport3bit,
                                            F().ButtSave565,
                                            F().ButtLoad565,
                                            F().Butt_PlayForward,
                                            F().Butt_PlayReverse,
                                            F().Butt_PlayLoop,
                                            F().Butt_PlayPingPong,
                                            F().Butt_PlayStop,
                                            F().Scroll_Speed->Widget(),
                                            F().Edit_Speed,
                                            F().Txt_Anim_Start,
                                            F().Txt_Anim_End,
                                            F().ButtTransparent};
    // The next widget that Tab can reach.
    const auto next_tab_stop = [](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    for (std::size_t i = 0; i + 1 < expected.size(); ++i)
        EXPECT_EQ(next_tab_stop(expected[i]), expected[i + 1]) << "after #" << i;
}

} // namespace
} // namespace pixmoor::ui::testing
