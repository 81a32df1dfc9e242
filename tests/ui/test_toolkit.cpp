// The toolkit layer: the semantics of its controls, independent of the window.

#include "core/error.h"
#include "form_fixture.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/dispatch.h"
#include "ui/toolkit/find_control.h"
#include "ui/toolkit/image.h"
#include "ui/toolkit/message_boxes.h"
#include "ui/toolkit/picture_memory.h"
#include "ui/toolkit/scroll_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <new>

namespace pixmoor::ui::testing {
namespace {

// box records what the dispatcher shows and answers it, and terminated counts calls of the
// dispatcher's termination callback. parent owns the widgets that the tests create with new.
struct Toolkit_Test : ::testing::Test {
    Recording_Box box;
    int terminated = 0;
    // box and terminated are declared before events, so both exist when the dispatcher is built
    // from them.
    Dispatcher events{box, [this] { ++terminated; }};
    // Declared last and so destroyed first, which deletes the child widgets while the dispatcher
    // still exists.
    QWidget parent;
};

TEST_F(Toolkit_Test, ScrollBarWritesClampAndRunOnChangeOnlyOnRealChange) {
    auto* w = new QScrollBar(Qt::Horizontal, &parent);
    w->setRange(0, 999);
    TScrollBar bar(w, events);
    std::vector<std::string> log;
    // In these steps, program writes run only OnChange, never OnScroll, and only when the stored
    // position really moves.
    bar.OnChange = [&] { log.push_back("change " + std::to_string(bar.Position())); };
    bar.OnScroll = [&] { log.push_back("scroll " + std::to_string(bar.Position())); };

    // The steps run in order on one bar, each starting where the previous one left it. A write
    // past Max clamps to 999, lowering Max below the position drags the position down with a
    // change, and raising Min above it pushes the position up.
    struct Step {
        const char* what;
        std::function<void()> act;
        int position;
        std::vector<std::string> calls;
    } steps[] = {
        {"position 5", [&] { bar.Set_Position(5); }, 5, {"change 5"}},
        {"same position", [&] { bar.Set_Position(5); }, 5, {}},
        {"past max", [&] { bar.Set_Position(5000); }, 999, {"change 999"}},
        {"max below position", [&] { bar.Set_Max(100); }, 100, {"change 100"}},
        {"max above position", [&] { bar.Set_Max(200); }, 100, {}},
        {"below min", [&] { bar.Set_Position(-1); }, 0, {"change 0"}},
        {"min above position", [&] { bar.Set_Min(10); }, 10, {"change 10"}},
    };
    for (auto& s : steps) {
        log.clear();
        s.act();
        EXPECT_EQ(bar.Position(), s.position) << s.what;
        EXPECT_EQ(w->value(), s.position) << s.what << ": the widget follows";
        EXPECT_EQ(log, s.calls) << s.what;
    }
}

TEST_F(Toolkit_Test, ScrollBarRefusesMaxBelowMin) {
    auto* w = new QScrollBar(Qt::Horizontal, &parent);
    TScrollBar bar(w, events);
    bar.Set_Max(50);
    bar.Set_Position(20);
    try {
        // With min 0, a max of -1 is refused with an Error, and the bar keeps its max of 50 and
        // position of 20.
        bar.Set_Max(-1);
        FAIL() << "accepted";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "ScrollBar property out of range");
    }
    EXPECT_EQ(bar.Max(), 50);
    EXPECT_EQ(bar.Position(), 20);
}

TEST_F(Toolkit_Test, ScrollBarChangeHandlerRunsInsideTheWrite) {
    auto* w = new QScrollBar(Qt::Horizontal, &parent);
    w->setRange(0, 999);
    TScrollBar bar(w, events);
    std::vector<std::string> log;
    // A handler that clamps by writing the bar again runs nested.
    bar.OnChange = [&] {
        log.push_back("enter " + std::to_string(bar.Position()));
        if (bar.Position() > 10) bar.Set_Position(10);
        log.push_back("leave " + std::to_string(bar.Position()));
    };
    // The handler runs at 50, and its write of 10 runs it again at 10 before the first call
    // leaves. Both calls leave at 10, and all of it happens before Set_Position returns. The
    // nested call stops because 10 is not above 10.
    bar.Set_Position(50);
    log.push_back("after write");
    EXPECT_EQ(log, (std::vector<std::string>{"enter 50", "enter 10", "leave 10", "leave 10",
                                             "after write"}));
}

TEST_F(Toolkit_Test, UserOperationsScrollBeforeChangeWithTheirSteps) {
    auto* w = new QScrollBar(Qt::Horizontal, &parent);
    w->setRange(0, 999);
    TScrollBar bar(w, events);
    bar.Small_Change = 1;
    bar.Large_Change = 10;
    bar.Set_Position(5);
    std::vector<std::string> log;
    bar.OnChange = [&] { log.push_back("change " + std::to_string(bar.Position())); };
    bar.OnScroll = [&] { log.push_back("scroll " + std::to_string(bar.Position())); };
    using A = TScrollBar::User_Action;
    // Each user operation runs OnScroll first, still at the old position, and then OnChange at the
    // new one. From 5, the small step gives 6 and the large step 16, and a drag to 5000 clamps to
    // 999.
    struct Case {
        std::function<void()> act;
        int position;
        std::vector<std::string> calls;
    } cases[] = {
        {[&] { bar.User_Operation(A::Small_Increase); }, 6, {"scroll 5", "change 6"}},
        {[&] { bar.User_Operation(A::Large_Increase); }, 16, {"scroll 6", "change 16"}},
        {[&] { bar.User_Operation(A::Large_Decrease); }, 6, {"scroll 16", "change 6"}},
        {[&] { bar.User_Operation(A::Small_Decrease); }, 5, {"scroll 6", "change 5"}},
        {[&] { bar.User_Drag_To(700); }, 700, {"scroll 5", "change 700"}},
        {[&] { bar.User_Drag_To(5000); }, 999, {"scroll 700", "change 999"}},
        // At the end, the arrow still notifies the scroll but nothing changes.
        {[&] { bar.User_Operation(A::Small_Increase); }, 999, {"scroll 999"}},
    };
    for (auto& c : cases) {
        log.clear();
        c.act();
        EXPECT_EQ(bar.Position(), c.position);
        EXPECT_EQ(log, c.calls);
    }
}

TEST_F(Toolkit_Test, QtUserActionsGoThroughTheSameOrder) {
    auto* w = new QScrollBar(Qt::Horizontal, &parent);
    w->setRange(0, 999);
    TScrollBar bar(w, events);
    bar.Small_Change = 1;
    bar.Large_Change = 10;
    bar.Set_Max(999);
    std::vector<std::string> log;
    bar.OnChange = [&] {
        log.push_back("change " + std::to_string(bar.Position()));
        if (bar.Position() > 499) bar.Set_Position(499); // a handler that clamps
    };
    bar.OnScroll = [&] { log.push_back("scroll " + std::to_string(bar.Position())); };
    // Qt's own step actions take the same path, with scroll at the old value and change at the new
    // one; steps of 1 and 10 give 1 and 11.
    w->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    w->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(log, (std::vector<std::string>{"scroll 0", "change 1", "scroll 1", "change 11"}));
    log.clear();
    // The drag reports 700 to OnChange, whose clamp to 499 nests a second change. The bar and the
    // widget both settle at 499.
    w->setSliderPosition(700); // a thumb drag
    EXPECT_EQ(bar.Position(), 499);
    EXPECT_EQ(w->value(), 499) << "the widget shows the settled position";
    EXPECT_EQ(log, (std::vector<std::string>{"scroll 11", "change 700", "change 499"}));
}

TEST_F(Toolkit_Test, ArrowPairBarUpperArrowLowersLowerArrowRaises) {
    auto* w = new Arrow_Pair_Bar(&parent);
    w->setGeometry(0, 0, 23, 23);
    w->setRange(1, 32);
    w->setValue(16);
    TScrollBar bar(w, events);
    // On a 23 x 23 bar at 16, a click in the upper part at y 4 lowers the value to 15, and two
    // clicks in the lower part at y 19 raise it to 17.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(11, 4));
    EXPECT_EQ(bar.Position(), 15);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(11, 19));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(11, 19));
    EXPECT_EQ(bar.Position(), 17);
}

TEST_F(Toolkit_Test, CheckBoxRunsOnChangeForProgramAndUser) {
    auto* w = new QCheckBox(&parent);
    TCheckBox box_control(w, events);
    int changes = 0;
    box_control.OnChange = [&] { ++changes; };
    // Writing the value already held runs nothing. A real change runs OnChange whether the program
    // or the user makes it.
    box_control.Set_Checked(false);
    EXPECT_EQ(changes, 0);
    box_control.Set_Checked(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(w->isChecked());
    box_control.User_Toggle();
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(box_control.Checked());
}

TEST_F(Toolkit_Test, EditFieldGivesVirtualKeyCodesBeforeTheFieldTakesTheKey) {
    TEdit edit(&parent, events);
    std::vector<int> keys;
    std::string text_at_key;
    // Records each virtual key code together with the field text at the moment the key arrives.
    edit.OnKeyDown = [&](int key) {
        keys.push_back(key);
        text_at_key = edit.Text();
    };
    QTest::keyClicks(&edit, "7");
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Enter);
    QTest::keyClick(&edit, Qt::Key_A);
    // Return and Enter both arrive as 13, and the key a arrives as the code of 'A', while the
    // field itself inserts a lower-case a.
    EXPECT_EQ(keys, (std::vector<int>{'7', 13, 13, 'A'}));
    // At the last key the text is still "7", so the handler ran before the field took the a.
    // Return and Enter add nothing to the text.
    EXPECT_EQ(text_at_key, "7") << "the key reaches the handler before the field";
    EXPECT_EQ(edit.Text(), "7a");
}

// A control is found by the name of the widget a user sees, also where the
// control wraps that widget; a wrong name or type finds nothing.
TEST_F(Toolkit_Test, ControlsAreFoundByTheirWidgetsNames) {
    QWidget panel(&parent);
    auto* button = Named(new TButton("Go", &panel, events), "Butt_Go");
    // The scroll bar and check box are named on the Qt widgets they wrap. All but the timer sit
    // under panel, so the search reaches the grandchildren of parent.
    auto* bar = new TScrollBar(Named(new QScrollBar(Qt::Horizontal, &panel), "Scroll_Go"), events);
    auto* check = new TCheckBox(Named(new QCheckBox(&panel), "Check_Go"), events);
    auto* timer = Named(new TTimer(&parent, events), "Tmr_Go");
    EXPECT_EQ(Find_Control<TButton>(parent, "Butt_Go"), button);
    EXPECT_EQ(Find_Control<TScrollBar>(parent, "Scroll_Go"), bar);
    // Asking for the Qt widget type under the same name finds the wrapped widget itself.
    EXPECT_EQ(Find_Control<QScrollBar>(parent, "Scroll_Go"), bar->Widget());
    EXPECT_EQ(Find_Control<TCheckBox>(parent, "Check_Go"), check);
    EXPECT_EQ(Find_Control<TTimer>(parent, "Tmr_Go"), timer);
    // A right name with the wrong type finds nothing, and so does an unknown name.
    EXPECT_EQ(Find_Control<TButton>(parent, "Scroll_Go"), nullptr);
    EXPECT_EQ(Find_Control<TScrollBar>(parent, "Butt_Go"), nullptr);
    EXPECT_EQ(Find_Control<TButton>(parent, "Butt_Gone"), nullptr);
}

TEST_F(Toolkit_Test, DispatcherShowsErrorsAndCancelTerminates) {
    // Run catches the Error and shows it in the error box: the title, the message with a full stop
    // added, and the OK and Cancel choices.
    events.Run([] { throw Error("File not found"); });
    ASSERT_EQ(box.Texts.size(), 1u);
    EXPECT_EQ(box.Titles[0], "Pixmoor");
    EXPECT_EQ(box.Texts[0], "File not found.\n\nPress OK to ignore and risk data corruption.\n"
                            "Press Cancel to kill the program.");
    EXPECT_EQ(terminated, 0);
    // Answering Cancel makes the dispatcher run its termination callback once.
    box.Answer_OK = false;
    events.Run([] { throw Error("Disk Full"); });
    EXPECT_EQ(terminated, 1);
    // A handler that throws nothing shows no box, so the count stays at 2.
    events.Run([] {});
    EXPECT_EQ(box.Texts.size(), 2u) << "no box without an error";
}

// Which kind a message is, decided in one place: the window's own controls
// show their errors in the error box; features, and every Notice, in a
// plain note that cannot end the program.
TEST_F(Toolkit_Test, DispatcherShowsFeaturesAndNoticesAsPlainNotes) {
    // Were any of these cases shown in the error box, Answer_OK false would terminate the program,
    // so a terminated count of 0 proves that none was.
    box.Answer_OK = false; // a Cancel, were the error box asked
    struct Case {
        const char* what;
        bool feature;
        std::function<void()> handler;
    } cases[] = {
        {"a feature's error", true, [] { throw Error("File not found"); }},
        {"a feature's notice", true, [] { throw Notice("Drop one file at a time"); }},
        {"a feature out of memory", true, [] { throw std::bad_alloc(); }},
        {"a notice under a control", false, [] { throw Notice("File not found."); }},
    };
    for (const Case& c : cases) {
        c.feature ? events.Run_Feature(c.handler) : events.Run(c.handler);
        EXPECT_TRUE(box.Texts.empty()) << c.what;
        EXPECT_EQ(terminated, 0) << c.what;
    }
    // Each note ends in a single full stop: "File not found." keeps its one, and bad_alloc becomes
    // "Out of memory.".
    EXPECT_EQ(box.Notes, (std::vector<std::string>{"File not found.", "Drop one file at a time.",
                                                   "Out of memory.", "File not found."}));
    // An Error raised under Run still goes to the error box.
    events.Run([] { throw Error("Disk Full"); });
    EXPECT_EQ(box.Texts.size(), 1u) << "a control's error keeps its box";
}

// The note as a user meets it: OK alone, and Escape closes it.
TEST_F(Toolkit_Test, QtNoteHasOkAloneAndEscapeClosesIt) {
    parent.show();
    const std::unique_ptr<Error_Box> qt_box = Make_Qt_Error_Box(&parent);
    std::vector<QAbstractButton*> buttons;
    QString text;
    // Show_Note blocks in the note's modal loop, so this single-shot lambda runs inside that loop:
    // it records the note's buttons and text, then presses Escape.
    QTimer::singleShot(0, [&] {
        auto* note = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no modal message box open, nothing is pressed.
        if (!note) return;
        const QList<QAbstractButton*> shown = note->buttons();
        buttons.assign(shown.begin(), shown.end());
        text = note->text();
        QTest::keyClick(note, Qt::Key_Escape);
    });
    QElapsedTimer clock;
    clock.start();
    qt_box->Show_Note("Pixmoor", "The clipboard holds no picture.");
    EXPECT_LT(clock.elapsed(), 5000) << "closed by Escape";
    EXPECT_EQ(text.toStdString(), "The clipboard holds no picture.");
    ASSERT_EQ(buttons.size(), 1u);
    // Qt marks shortcut letters with '&', which is removed before comparing.
    EXPECT_EQ(buttons[0]->text().remove('&').toStdString(), "OK");
}

TEST_F(Toolkit_Test, ImageFillAndLineLeaveTheirEndsUndrawn) {
    TImage image(&parent, events, 0, 0, 40, 30);
    EXPECT_FALSE(image.Has_Picture());
    image.Fill_Rect(0, 0, 40, 30, 0);
    // Fill_Rect takes two corners and excludes the right and bottom ones, so (2, 3, 5, 6) fills x
    // 2 to 4 and y 3 to 5.
    image.Fill_Rect(2, 3, 5, 6, 0x0000FF);
    EXPECT_EQ(image.Pixel(2, 3), 0x0000FFu);
    EXPECT_EQ(image.Pixel(4, 5), 0x0000FFu);
    EXPECT_EQ(image.Pixel(5, 5), 0u) << "right column not filled";
    EXPECT_EQ(image.Pixel(4, 6), 0u) << "bottom row not filled";
    // An x2 below x1, or equal to it, draws nothing.
    image.Fill_Rect(10, 10, 9, 12, 0xFFFFFF);  // inverted: nothing
    image.Fill_Rect(10, 10, 10, 12, 0xFFFFFF); // empty: nothing
    EXPECT_EQ(image.Pixel(9, 10), 0u);
    EXPECT_EQ(image.Pixel(10, 10), 0u);
    // A line from (20, 0) to (20, 10) colours y 0 to 9 only.
    image.Line(20, 0, 20, 10, 0x808080);
    EXPECT_EQ(image.Pixel(20, 9), 0x808080u);
    EXPECT_EQ(image.Pixel(20, 10), 0u) << "end point not drawn";
    image.Line(0, 20, 0, 20, 0x808080); // zero length: nothing
    EXPECT_EQ(image.Pixel(0, 20), 0u);
    // Drawn from x 30 to 45 on a 40-wide picture, the line's last pixel is 39.
    image.Line(30, 25, 45, 25, 0x808080); // clipped at the picture's edge
    EXPECT_EQ(image.Pixel(39, 25), 0x808080u);
    // clBackground is stored as the RGB it resolves to through To_QColor.
    image.Fill_Rect(0, 0, 1, 1, clBackground);
    EXPECT_EQ(image.Pixel(0, 0),
              RGB_To_Color(static_cast<std::uint32_t>(To_QColor(clBackground).red()),
                           static_cast<std::uint32_t>(To_QColor(clBackground).green()),
                           static_cast<std::uint32_t>(To_QColor(clBackground).blue())));
}

// A picture whose memory is asked for at once behaves as an ordinary one of
// its size and format: the same row length, writable in place, and copies
// that part when one of them is written.
TEST_F(Toolkit_Test, PrefaultedPicturesAreOrdinaryPictures) {
    // In the 3-byte and 1-byte formats, odd widths need padding at the end of each row, since
    // QImage pads rows to 4 bytes. bytesPerLine must match that of an ordinary picture.
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32,
                                      QImage::Format_BGR888, QImage::Format_Grayscale8};
    for (const QImage::Format format : formats)
        for (const int width : {1, 3, 257, 320}) {
            QImage picture = Prefaulted_Picture(width, 5, format);
            const QImage plain(width, 5, format);
            ASSERT_FALSE(picture.isNull()) << format << " " << width;
            EXPECT_EQ(picture.size(), plain.size());
            EXPECT_EQ(picture.format(), format);
            EXPECT_EQ(picture.bytesPerLine(), plain.bytesPerLine()) << format << " " << width;
            const uchar* memory = picture.constBits();
            // fill must write into the memory already taken, not into a new block.
            picture.fill(Qt::red);
            EXPECT_EQ(picture.constBits(), memory) << "written in place";
            const QRgb before = picture.pixel(0, 0);
            // The copy shares memory until setPixel writes to it, after which only the copy
            // changes.
            QImage copy = picture;
            copy.setPixel(0, 0, qRgb(0, 0, 255));
            EXPECT_NE(copy.pixel(0, 0), before);
            EXPECT_EQ(picture.pixel(0, 0), before) << "the original stays";
        }
    // A zero width gives a null picture.
    EXPECT_TRUE(Prefaulted_Picture(0, 5, QImage::Format_RGB32).isNull());
}

TEST_F(Toolkit_Test, TimerKeepsPhaseOnReEnableAndRestartsOnNewInterval) {
    TTimer timer(nullptr, events);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.Set_Interval(100);
    timer.Set_Enabled(true);
    // The Qt timer id shows whether the timer was restarted.
    const int first_id = timer.Qt_Timer().timerId();
    timer.Set_Enabled(true); // enabling an enabled timer changes nothing
    EXPECT_EQ(timer.Qt_Timer().timerId(), first_id);
    timer.Set_Interval(100); // the same interval changes nothing
    EXPECT_EQ(timer.Qt_Timer().timerId(), first_id);
    timer.Set_Interval(5); // a new interval restarts the period
    EXPECT_TRUE(timer.Qt_Timer().isActive());
    EXPECT_EQ(timer.Qt_Timer().interval(), 5);
    QElapsedTimer clock;
    clock.start();
    // Waits for three ticks, for at most five seconds, processing events for up to 50 ms at a
    // time.
    while (ticks < 3 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(ticks, 3);
    timer.Set_Enabled(false);
    EXPECT_FALSE(timer.Qt_Timer().isActive());
    const int before = ticks;
    // Tick runs OnTimer only while the timer is enabled.
    timer.Tick(); // a late tick of a stopped timer runs nothing
    EXPECT_EQ(ticks, before);
}

} // namespace
} // namespace pixmoor::ui::testing
