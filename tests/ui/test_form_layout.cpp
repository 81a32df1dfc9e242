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

// Layout_Test adds nothing to Form_Test. Each test calls Start() itself, then reads the built
// window and the fixture's box_, open_ and save_ members.
class Layout_Test : public Form_Test {};

// The client areas of Panel1 to Panel4 in the window, inside their borders.
const QRect Panel_Clients[] = {
    {178, 380, 268, 234}, {5, 5, 441, 369}, {5, 380, 169, 234}, {450, 5, 268, 609}};

// Equal minimum and maximum sizes are how this checks that the window cannot be resized. The title
// is compared as one whole string, so any change to its wording fails here.
TEST_F(Layout_Test, WindowSettings) {
    Start();
    EXPECT_EQ(F().Window.size(), QSize(721, 617));
    EXPECT_EQ(F().Window.minimumSize(), F().Window.maximumSize()) << "fixed size";
    EXPECT_TRUE(F().Window.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(F().Window.pos(), QPoint(100, 100));
    EXPECT_EQ(F().Window.windowTitle().toStdString(),
              "Pixmoor for STM32F7 Discovery Orlanto implementation version 2.2");
    // An empty box_.Texts means that building the window showed no error box.
    EXPECT_TRUE(box_.Texts.empty());
}

// The icon is set once the window's events run, from the installed picture's
// own pixels.
TEST_F(Layout_Test, TheIconIsTheInstalledPicture) {
    Start();
    // Without running the pending events the icon is still null, and the first assertion below
    // stops the test.
    QCoreApplication::processEvents();
    const QIcon icon = F().Window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    // The source-directory macro joins the asset path by adjacent string literals. Both images are
    // converted to ARGB32 so that QImage equality compares pixel values rather than storage
    // formats.
    const QImage expected = QImage(QStringLiteral(PIXMOOR_SOURCE_DIR "/assets/pixmoor.png"))
                                .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(expected.isNull());
    // The pixmap is asked for at the picture's own size, so no scaling happens and every pixel
    // must match.
    EXPECT_EQ(icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32),
              expected);
}

// Whatever a control's callback may reach still lives while the controls are
// destroyed: they go first when the window closes.
TEST_F(Layout_Test, ControlsDieBeforeWhatTheirHandlersUse) {
    Start();
    (*F().Sprites)[499].Wide = 17;
    // With the timer running, teardown also has to cope with a live timer that could call into the
    // bank.
    F().Tmr_Speed->Set_Enabled(true);
    // f is a copy taken before parts_ is reset, so the lambda can still reach Sprites through it
    // after the fixture drops its own handles.
    const Form_Parts f = F();
    bool bank_alive = false;
    // destroyed is emitted from inside Butt_ClearAll's QObject destructor, so the lambda samples
    // the bank at the moment that control dies.
    QObject::connect(f.Butt_ClearAll, &QObject::destroyed,
                     [&] { bank_alive = (*f.Sprites)[499].Wide == 17; });
    // parts_ goes first, and resetting form_ then tears the window down. bank_alive stays false if
    // the handler never ran, or if the bank was already gone when it ran.
    parts_.reset();
    form_.reset();
    EXPECT_TRUE(bank_alive);
}

// Every control by its name, at its place in its panel's client area, with
// its text, as the window's layout gives them.
TEST_F(Layout_Test, ControlsStandAtTheirPlacesWithTheirTexts) {
    Start();
    // panel is 1 to 4 and indexes Panel_Clients as panel - 1. The rectangle is relative to the
    // control's parent, the panel's client area.
    const struct Place {
        int panel;
        const char* name;
        int left, top, width, height;
        const char* text; // null: no text to check
    } places[] = {
        {2, "EditSprWide", 8, 188, 70, 23, "32"},
        {2, "EditSprHeight", 8, 228, 70, 23, "32"},
        {2, "EditPosX", 27, 252, 24, 19, "0"},
        {2, "EditPosY", 70, 252, 24, 19, "0"},
        {2, "ScrollWide", 79, 188, 23, 23, nullptr},
        {2, "ScrollHeight", 79, 228, 23, 23, nullptr},
        {2, "ScrollSpriteNum", 112, 347, 320, 16, nullptr},
        {2, "EditSprNum", 294, 327, 40, 19, "0"},
        {2, "EditLastSprite", 20, 329, 70, 21, "499"},
        {2, "Butt_ClearAll", 112, 327, 96, 20, "Clear All"},
        {2, "Butt_ClearThis", 336, 327, 96, 20, "Clear This Sprite"},
        {2, "Check_FixedSize", 85, 276, 20, 19, ""},
        {2, "ButtLoadNew", 7, 8, 96, 24, "Load ARGB1555"},
        {2, "ButtSaveNew", 7, 56, 96, 24, "Save ARGB1555"},
        {2, "ButtImport2bit", 7, 104, 96, 24, "Import 2 Color"},
        {2, "ButtImport3bit", 7, 128, 96, 24, "Import 8 Color"},
        {2, "ButtSave565", 7, 80, 96, 24, "Save RGB565"},
        {2, "ButtLoad565", 7, 32, 96, 24, "Load RGB565"},
        {2, "ImgSprite", 112, 8, 320, 320, nullptr},
        {1, "Butt_CopyPrev", 6, 7, 120, 20, "Copy to Prev"},
        {1, "Butt_CopyNext", 139, 7, 120, 20, "Copy to Next"},
        {1, "Butt_MoveUP", 74, 26, 120, 20, "Move UP"},
        {1, "Butt_MoveLeft", 6, 46, 120, 20, "Move Left"},
        {1, "Butt_MoveRight", 139, 46, 120, 20, "Move Right"},
        {1, "Butt_MoveDown", 74, 66, 120, 20, "Move Down"},
        {1, "Butt_FlipH", 6, 86, 120, 20, "Flip Horizontal"},
        {1, "Butt_FlipV", 139, 86, 120, 20, "Flip Vertical"},
        {1, "Butt_Mirror_UD", 6, 106, 120, 20, "Mirror Up Down"},
        {1, "Butt_MirrorLR", 139, 106, 120, 20, "Mirror Left Right"},
        {1, "Butt_MirrorDU", 6, 126, 120, 20, "Mirror Down Up"},
        {1, "Butt_MirrorRL", 139, 126, 120, 20, "Mirror Right Left"},
        {1, "Butt_RotateL", 6, 146, 120, 20, "Rotate to Left"},
        {1, "Butt_RotateR", 139, 146, 120, 20, "Rotate to Right"},
        {1, "Txt_CopyFrom", 71, 172, 37, 20, "0"},
        {1, "Txt_CopyTo", 135, 172, 37, 20, "0"},
        {1, "Txt_CopyAtPos", 223, 172, 37, 20, "0"},
        {1, "Butt_CopyBlock", 6, 196, 120, 20, "Copy the Block"},
        {3, "Butt_PlayForward", 6, 62, 157, 25, "Play Forward"},
        {3, "Butt_PlayReverse", 6, 88, 157, 25, "Play Reverse"},
        {3, "Butt_PlayLoop", 6, 114, 157, 25, "Play Loop"},
        {3, "Butt_PlayPingPong", 6, 140, 157, 25, "Play PingPong"},
        {3, "Butt_PlayStop", 6, 166, 157, 25, "Play Stop"},
        {3, "Scroll_Speed", 6, 212, 157, 17, nullptr},
        {3, "Edit_Speed", 117, 190, 46, 20, "100"},
        {3, "Txt_Anim_Start", 117, 6, 46, 20, "0"},
        {3, "Txt_Anim_End", 117, 34, 46, 20, "0"},
        {4, "ButtTransparent", 158, 440, 102, 22, "Set Transparent"},
        {4, "ImgPalette16", 6, 7, 257, 401, nullptr},
        {4, "ImgActcolor", 8, 416, 102, 51, nullptr},
        {4, "ImgTransparent", 158, 464, 105, 31, nullptr},
        {4, "Lbl_R", 48, 472, 62, 16, "0"},
        {4, "Lbl_G", 48, 490, 62, 16, "0"},
        {4, "Lbl_B", 48, 508, 62, 16, "0"},
    };
    for (const Place& p : places) {
        // findChild searches all descendants by objectName, so every control must carry exactly
        // this object name. A missing one stops the test through the ASSERT and names the control.
        const auto* widget = F().Window.findChild<QWidget*>(QString::fromUtf8(p.name));
        ASSERT_NE(widget, nullptr) << p.name;
        EXPECT_EQ(widget->geometry(), QRect(p.left, p.top, p.width, p.height)) << p.name;
        // The parent is the panel's client widget, and mapTo gives its origin in window
        // coordinates. For example, a panel 2 control's parent must sit at (5, 5) with size 441 x
        // 369.
        const QWidget* client = widget->parentWidget();
        EXPECT_EQ(QRect(client->mapTo(&F().Window, QPoint(0, 0)), client->size()),
                  Panel_Clients[p.panel - 1])
            << p.name;
        // At most one of the three casts succeeds for a widget. A check box is a QAbstractButton,
        // so Check_FixedSize is compared against its empty caption; a widget of none of these
        // kinds also yields empty text.
        if (!p.text) continue;
        QString text;
        if (auto* e = qobject_cast<const QLineEdit*>(widget)) text = e->text();
        if (auto* b = qobject_cast<const QAbstractButton*>(widget)) text = b->text();
        if (auto* l = qobject_cast<const QLabel*>(widget)) text = l->text();
        EXPECT_EQ(text.toStdString(), p.text) << p.name;
    }
}

// Each panel is reached through one of its controls, not by name. The client is that control's
// parent, and the bordered panel is the client's parent.
TEST_F(Layout_Test, PanelsAndLabels) {
    Start();
    // Panel client areas sit inside their borders.
    struct Panel {
        QWidget* member;
        QRect client_in_window;
    } panels[] = {
        {F().Butt_CopyPrev, Panel_Clients[0]},
        {F().ImgSprite, Panel_Clients[1]},
        {F().Butt_PlayForward, Panel_Clients[2]},
        {F().ButtTransparent, Panel_Clients[3]},
    };
    for (const auto& p : panels) {
        QWidget* client = p.member->parentWidget();
        EXPECT_EQ(QRect(client->mapTo(&F().Window, QPoint(0, 0)), client->size()),
                  p.client_in_window);
        // Every panel must paint the same grey behind its client area.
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
    // Labels are matched by their exact text. If two labels shared a text, the last one in
    // findChildren order would be checked.
    const auto all = F().Window.findChildren<QLabel*>();
    for (const auto& l : labels) {
        QLabel* found = nullptr;
        for (QLabel* q : all)
            if (q->text() == QString::fromUtf8(l.caption)) found = q;
        ASSERT_NE(found, nullptr) << l.caption;
        EXPECT_EQ(found->geometry(), l.rect) << l.caption;
        // Without autoFillBackground the palette's Window colour would never be painted behind the
        // text, so the colour check alone would prove nothing.
        EXPECT_TRUE(found->autoFillBackground()) << l.caption;
        EXPECT_EQ(found->palette().color(QPalette::Window), l.colour) << l.caption;
        // The two flags are tested separately: a label must be either left-aligned or centred, so
        // one with both flags or with neither fails.
        EXPECT_EQ(found->alignment().testFlag(Qt::AlignLeft), l.left_aligned) << l.caption;
        EXPECT_EQ(found->alignment().testFlag(Qt::AlignHCenter), !l.left_aligned) << l.caption;
    }
}

TEST_F(Layout_Test, ReadOnlyFieldsBarsTimerAndDialogs) {
    Start();
    // These six fields only show values set by the scroll bars or by code, so typing into them
    // must be impossible. The casts give the initializer list a single element type.
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(F().EditSprWide), static_cast<QLineEdit*>(F().EditSprHeight),
          static_cast<QLineEdit*>(F().EditPosX), static_cast<QLineEdit*>(F().EditPosY),
          static_cast<QLineEdit*>(F().EditSprNum), static_cast<QLineEdit*>(F().Edit_Speed)})
        EXPECT_TRUE(e->isReadOnly());
    // These fields take numbers typed by the user and show them centred.
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(F().EditLastSprite), static_cast<QLineEdit*>(F().Txt_CopyFrom),
          static_cast<QLineEdit*>(F().Txt_Anim_Start)}) {
        EXPECT_FALSE(e->isReadOnly());
        EXPECT_TRUE(e->alignment().testFlag(Qt::AlignHCenter));
    }
    // The sprite-number bar's range runs beyond the default last sprite of 499 shown in the layout
    // table. Small_Change and Large_Change are the steps of an arrow click and of a page click.
    EXPECT_EQ(F().ScrollSpriteNum->Min(), 0);
    EXPECT_EQ(F().ScrollSpriteNum->Max(), 999);
    EXPECT_EQ(F().ScrollSpriteNum->Small_Change, 1);
    EXPECT_EQ(F().ScrollSpriteNum->Large_Change, 10);
    EXPECT_EQ(F().Scroll_Speed->Min(), 1);
    EXPECT_EQ(F().Scroll_Speed->Max(), 1000);
    // The speed bar starts at 900 of 1 to 1000 while the timer stays off, with its interval at
    // 100.
    EXPECT_EQ(F().Scroll_Speed->Position(), 900);
    EXPECT_EQ(F().Scroll_Speed->Small_Change, 10);
    EXPECT_EQ(F().Scroll_Speed->Large_Change, 100);
    EXPECT_EQ(F().ScrollWide->Min(), 1);
    EXPECT_EQ(F().ScrollWide->Max(), 32);
    EXPECT_FALSE(F().Tmr_Speed->Enabled());
    EXPECT_EQ(F().Tmr_Speed->Interval(), 100);
    // The application directory and both dialogs' starting folders are the same path, so the first
    // open or save dialog starts in the program's own folder.
    EXPECT_EQ(F().W.App_Dir, "/opt/pixmoor/bin/");
    EXPECT_EQ(open_->InitialDir, "/opt/pixmoor/bin/");
    EXPECT_EQ(save_->InitialDir, "/opt/pixmoor/bin/");
}

TEST_F(Layout_Test, TabOrderRunsPanel1ThenPanel2ThenPanel3ThenPanel4) {
    Start();
    const char* const order[] = {
        // Panel1
        "Butt_CopyPrev", "Butt_CopyNext", "Butt_MoveUP", "Butt_MoveLeft", "Butt_MoveRight",
        "Butt_MoveDown", "Butt_FlipH", "Butt_FlipV", "Butt_Mirror_UD", "Butt_MirrorLR",
        "Butt_MirrorDU", "Butt_MirrorRL", "Butt_RotateL", "Butt_RotateR", "Txt_CopyFrom",
        "Txt_CopyTo", "Txt_CopyAtPos", "Butt_CopyBlock",
        // Panel2
        "EditSprWide", "EditSprHeight", "EditPosX", "EditPosY", "ScrollWide", "ScrollHeight",
        "ScrollSpriteNum", "EditSprNum", "EditLastSprite", "Butt_ClearAll", "Butt_ClearThis",
        "Check_FixedSize", "ButtLoadNew", "ButtSaveNew", "ButtImport2bit", "ButtImport3bit",
        "ButtSave565", "ButtLoad565",
        // Panel3
        "Butt_PlayForward", "Butt_PlayReverse", "Butt_PlayLoop", "Butt_PlayPingPong",
        "Butt_PlayStop", "Scroll_Speed", "Edit_Speed", "Txt_Anim_Start", "Txt_Anim_End",
        // Panel4
        "ButtTransparent"};
    // Every name is resolved before the walk, so a missing control fails under its own name rather
    // than as a wrong neighbour of another control.
    std::vector<QWidget*> expected;
    for (const char* name : order) {
        expected.push_back(F().Window.findChild<QWidget*>(QString::fromUtf8(name)));
        ASSERT_NE(expected.back(), nullptr) << name;
    }
    // The next widget that Tab can reach.
    const auto next_tab_stop = [](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    // Only consecutive pairs in the list are checked, so where Tab goes after ButtTransparent is
    // left untested.
    for (std::size_t i = 0; i + 1 < expected.size(); ++i)
        EXPECT_EQ(next_tab_stop(expected[i]), expected[i + 1]) << "after " << order[i];
}

} // namespace
} // namespace pixmoor::ui::testing
