// A file named on the command line opens as that file dropped on the window
// opens: the same bank, state, caption, questions and notes, as one step;
// anything but one existing file opens nothing.

#include "../bank_bytes.h"
#include "form_fixture.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <sys/stat.h>

namespace pixmoor::ui::testing {
namespace {

using test_support::Bytes;

class Command_Line_Test : public Form_Test {
  protected:
    // A window just started, as the program starts it.
    void Fresh_Window() {
        const bool first = !form_;
        form_.reset();
        Start(first);
        F().Window.show();
        questions_ = Scripted_Questions();
        box_.Texts.clear();
    }

    // The file dropped on the window as a file manager drops it.
    void Drop(const std::string& path) {
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        const QPoint at(200, 100);
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&F().Window, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&F().Window, &drop);
        QApplication::processEvents();
        delete mime;
    }

    // Everything a user sees of the window after an open.
    struct Outcome {
        Window_State state;
        std::string caption, last_file;
        std::optional<files::Pixel_Encoding> last_format;
        bool unsaved;
        std::size_t steps;
        std::vector<std::string> asked, notes, errors;
    };
    Outcome Outcome_Now() {
        return {Take(),
                F().Window.windowTitle().toStdString(),
                F().Session.Last_File(),
                F().Session.Last_Format(),
                F().Has_Unsaved_Changes(),
                F().Steps().Size(),
                questions_.Asked,
                questions_.Notes,
                box_.Texts};
    }
    void Expect_Same(const Outcome& dropped, const std::string& why) {
        const Outcome now = Outcome_Now();
        Expect_Unchanged(dropped.state, why);
        EXPECT_EQ(now.caption, dropped.caption) << why;
        EXPECT_EQ(now.last_file, dropped.last_file) << why;
        EXPECT_EQ(now.last_format, dropped.last_format) << why;
        EXPECT_EQ(now.unsaved, dropped.unsaved) << why;
        EXPECT_EQ(now.steps, dropped.steps) << why;
        EXPECT_EQ(now.asked, dropped.asked) << why;
        EXPECT_EQ(now.notes, dropped.notes) << why;
        EXPECT_EQ(now.errors, dropped.errors) << why;
    }
};

TEST_F(Command_Line_Test, OneFileOpensAsItsDropDoes) {
    Write("argb.bin", test_support::Bank_File(2, [](int k, int x, int y) {
              return static_cast<std::uint16_t>(0x8000 | (k * 7 + x + 32 * y));
          }));
    Write("rgb.bin", test_support::Bank_File(3, [](int, int x, int y) {
              return static_cast<std::uint16_t>(x + 32 * y);
          }));
    Write("font.fnt", std::string("t\n2,3,0,0\nX X\n X \n"));
    Write("art.spr", std::string("2,0\n12\n34\n"));
    // 600 cells of 1 x 1 at the working size set below: a note says 500 were taken.
    QImage sheet(30, 20, QImage::Format_ARGB32);
    sheet.fill(qRgb(5, 6, 7));
    ASSERT_TRUE(sheet.save(QString::fromStdString(Path("sheet.png"))));
    const struct {
        const char* file;
        int answer; // to the question of a text file
        bool small_cells;
    } cases[] = {
        {"argb.bin", -1, false}, {"rgb.bin", -1, false},  {"font.fnt", 0, false},
        {"art.spr", 1, false},   {"sheet.png", -1, true},
    };
    for (const auto& c : cases) {
        // The window as it was just before the open.
        const auto open = [&](const std::function<void()>& how) {
            Fresh_Window();
            if (c.small_cells) {
                F().ScrollWide->Set_Position(1);
                F().ScrollHeight->Set_Position(1);
            }
            questions_.Answer = c.answer;
            const Outcome before = Outcome_Now();
            how();
            return before;
        };
        const Outcome fresh = open([&] { Drop(Path(c.file)); });
        const Outcome dropped = Outcome_Now();
        ASSERT_EQ(dropped.steps, fresh.steps + 1) << c.file << ": the drop opened it";
        EXPECT_TRUE(dropped.errors.empty()) << c.file << ": " << dropped.errors[0];
        EXPECT_EQ(dropped.asked.size(), c.answer >= 0 ? 1u : 0u) << c.file;
        EXPECT_EQ(dropped.notes.size(), c.small_cells ? 1u : 0u) << c.file;

        // Named as typed in the current folder, and as a full path.
        for (const std::string& name : {std::string(c.file), Path(c.file)}) {
            open([&] { F().Window.Open_Command_Line({name}); });
            Expect_Same(dropped, name);
            F().Undo_Step();
            Expect_Unchanged(fresh.state, name + ", undone: it was one step");
        }
    }
}

TEST_F(Command_Line_Test, AnythingButOneExistingFileOpensNothing) {
    Write("a.bin", test_support::Bank_File(1, [](int, int, int) { return std::uint16_t{0x8001}; }));
    Write("b.bin", test_support::Bank_File(1, [](int, int, int) { return std::uint16_t{0x8001}; }));
    QDir(folder_.path()).mkdir("folder.bin");
    ASSERT_EQ(::mkfifo(Path("pipe.bin").c_str(), 0600), 0);
    const std::vector<std::vector<std::string>> cases = {
        {},
        {Path("missing.bin")},
        {Path("folder.bin")},
        {Path("pipe.bin")},
        {Path("a.bin"), Path("b.bin")},
        {"-reverse"},
    };
    for (const auto& arguments : cases) {
        Fresh_Window();
        const Outcome before = Outcome_Now();
        F().Window.Open_Command_Line(arguments);
        const std::string why = arguments.empty() ? "no argument" : arguments.back();
        Expect_Same(before, why);
        EXPECT_EQ(F().Window.windowTitle().toStdString(), TForm1::Caption) << why;
    }
}

} // namespace
} // namespace pixmoor::ui::testing
