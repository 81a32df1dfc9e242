// The window's saves against every kind of target, and what the window says
// when unsaved work has no recovery copy, or a copy is not to be trusted.

#include "../run_as.h"
#include "../unusual_targets.h"
#include "files/recovery.h"
#include "form_fixture.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace pixmoor::ui::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Window_Saves starts one window per test. Its helpers put unsaved work on the canvas and save it
// to a chosen path, and Case gives each table row's files a subfolder of their own.
class Window_Saves : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        Start(false);
    }

  public:
    // In the folder of the case that runs (Case), inside the test's folder.
    std::string Path(const std::string& name) const {
        // Case is joined to name with no separator, so Case must end in "/" (the loop sets
        // "case3/") or be empty. Path("") then names the case's own folder.
        return folder_.filePath(QString::fromStdString(Case + name)).toStdString();
    }
    static Bytes Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file as raw bytes. A path that cannot be opened gives an empty vector
        // rather than an error.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void Save(const std::string& path) {
        // The path goes into save_'s queue before the click, so it is already waiting when the
        // click starts the save.
        save_->Next.push_back(path);
        F().ButtSaveNew->User_Click();
    }
    // Some work that is not saved: a stroke of a new colour on the canvas.
    void Change() {
        // Each call raises strokes_, so each stroke gets a colour unlike the last: the first call
        // gives 0x0000FF + 1, the second 0x0000FF + 2.
        F().S.Act_Color = 0x0000FF + static_cast<TColor>(++strokes_);
        Canvas_Mouse_Router& r = F().ImgSprite->Router();
        r.Move(15, 15);
        r.Press(mbLeft, 15, 15, false);
        r.Release(mbLeft, 0, 0);
        // An ASSERT inside this void helper ends only the helper, not the calling test.
        ASSERT_TRUE(F().Has_Unsaved_Changes());
    }
    std::string Case;

  private:
    int strokes_ = 0;
};

// One row of the table: how to make the target, the first line the error box must show, and an
// optional check of the files afterwards.
struct Window_Case {
    const char* what;
    std::string target; // in the test's folder unless absolute
    std::function<void(Window_Saves&)> make;
    const char* message; // the error box's first line, "" for success
    // When set, check runs after the save whether or not a message was expected.
    std::function<void(Window_Saves&)> check = nullptr;
};

TEST_F(Window_Saves, EveryKindOfTarget) {
    // Every target that takes the save must end up holding a file of exactly this size.
    const auto saved = [](Window_Saves& t, const std::string& path) {
        EXPECT_EQ(t.Read(path).size(), 1026002u) << path;
    };
    const std::vector<Window_Case> cases = {
        {"a regular file keeps its bits", "t.bin",
         [](Window_Saves& t) {
             // The temporary stream writes "old" and closes at the end of the statement, before
             // chmod sets the mode.
             std::ofstream(t.Path("t.bin")) << "old";
             ::chmod(t.Path("t.bin").c_str(), 0604);
         },
         "",
         [&](Window_Saves& t) {
             saved(t, t.Path("t.bin"));
             struct stat info {};
             ::stat(t.Path("t.bin").c_str(), &info);
             // Masking with 07777 drops the file-type bits, so only the permission, setuid, setgid
             // and sticky bits are compared with 0604.
             EXPECT_EQ(info.st_mode & 07777, 0604u);
         }},
        {"a link", "t.bin",
         [](Window_Saves& t) {
             std::ofstream(t.Path("real.bin")) << "old";
             // The link's target is relative, so it is resolved in the link's own folder and names
             // real.bin there.
             fs::create_symlink("real.bin", t.Path("t.bin"));
         },
         "",
         [&](Window_Saves& t) {
             EXPECT_TRUE(fs::is_symlink(t.Path("t.bin")));
             saved(t, t.Path("real.bin"));
         }},
        {"a dangling link", "t.bin",
         [](Window_Saves& t) { fs::create_symlink("made.bin", t.Path("t.bin")); }, "",
         [&](Window_Saves& t) {
             EXPECT_TRUE(fs::is_symlink(t.Path("t.bin")));
             // The save must create the file the dangling link names and leave the link itself in
             // place.
             saved(t, t.Path("made.bin"));
         }},
        {"a device", "/dev/null", [](Window_Saves&) {}, "",
         [](Window_Saves&) {
             struct stat info {};
             ::stat("/dev/null", &info);
             // /dev/null must still be a character device after the save, not a file put in its
             // place.
             EXPECT_TRUE(S_ISCHR(info.st_mode));
         }},
        {"a FIFO without a reader", "t.bin",
         [](Window_Saves& t) { ::mkfifo(t.Path("t.bin").c_str(), 0600); },
         "No program reads from this pipe (FIFO)."},
        {"a socket", "t.sock", [](Window_Saves& t) { test_support::Make_Socket(t.Path("t.sock")); },
         "This is a socket; a file cannot be written into it."},
        {"a folder", "t.bin", [](Window_Saves& t) { fs::create_directory(t.Path("t.bin")); },
         "Access denied."},
        {"a link of another user in a shared folder", "shared/t.bin",
         [](Window_Saves& t) {
             // Mode 01777 makes shared a sticky folder that any user can write to. The link in it
             // is then given to another user, which needs root.
             fs::create_directory(t.Path("shared"));
             ::chmod(t.Path("shared").c_str(), 01777);
             std::ofstream(t.Path("victim.bin")) << "old";
             // The check afterwards expects victim.bin to still hold its three bytes, "old".
             fs::create_symlink(t.Path("victim.bin"), t.Path("shared/t.bin"));
             ::lchown(t.Path("shared/t.bin").c_str(), test_support::Other_User,
                      test_support::Other_User);
         },
         "The name is a link of another user in a shared folder; it is not followed.",
         [](Window_Saves& t) { EXPECT_EQ(t.Read(t.Path("victim.bin")).size(), 3u); }},
    };
    for (const Window_Case& c : cases) {
        // Rows that plant another user's link are found by the words in what and skipped without
        // root, since lchown to another owner needs it.
        if (std::string(c.what).find("another user") != std::string::npos &&
            !test_support::Is_Root()) {
            std::printf("skipped \"%s\": needs root to plant a link owned by another user\n",
                        c.what);
            continue;
        }
        // The row's index in the vector names its folder: the third row gets "case2/".
        Case = "case" + std::to_string(&c - cases.data()) + "/";
        std::filesystem::create_directory(Path(""));
        c.make(*this);
        // Boxes from earlier rows are cleared so that only this save's box is read.
        box_.Texts.clear();
        // An absolute target such as /dev/null is used as it stands; any other is put in the
        // case's folder.
        const std::string path = c.target.front() == '/' ? c.target : Path(c.target);
        Save(path);
        // No box counts as success and is read as "", which is what the rows with an empty message
        // expect.
        const std::string shown = box_.Texts.empty() ? "" : First_Line(box_.Texts.front());
        EXPECT_EQ(shown, c.message) << c.what;
        if (*c.message == '\0' && c.check) c.check(*this);
        if (*c.message != '\0' && c.check) c.check(*this);
    }
}

// A state folder where no copy can be kept: the window says so in the
// window, once, and closing it with unsaved work asks first.
TEST_F(Window_Saves, NoRecoveryCopyIsToldAndClosingAsks) {
    // The form is dropped first so that Start builds a new one after the state path is blocked.
    form_.reset();
    // A plain file takes the path where the state folder would be made, so no recovery copy can be
    // written.
    std::ofstream(folder_.filePath("state").toStdString()) << "a file where the folder goes";
    Start(false);
    Change();
    F().Update_Recovery();
    // Pending events are processed so that what the window says has reached prompt_ before it is
    // counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(prompt_.Told.size(), 1u);
    EXPECT_NE(prompt_.Told[0].find("cannot keep a recovery copy of your unsaved work"),
              std::string::npos)
        << prompt_.Told[0];
    Change();
    F().Update_Recovery();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt_.Told.size(), 1u) << "said once";

    // With Close set to false the question is answered no, so close() returns false and the window
    // stays open.
    prompt_.Close = false;
    EXPECT_FALSE(F().Window.close());
    EXPECT_EQ(prompt_.Close_Asked.size(), 1u);
    // Saved, the work needs no copy: closing asks nothing.
    box_.Texts.clear();
    // Once saved, nothing is unsaved, so the next close succeeds and Close_Asked stays at one.
    Save(Path("saved.bin"));
    ASSERT_TRUE(box_.Texts.empty()) << box_.Texts.front();
    EXPECT_TRUE(F().Window.close());
    EXPECT_EQ(prompt_.Close_Asked.size(), 1u);
}

TEST_F(Window_Saves, WithACopyKeptClosingAsksNothing) {
    // With the usual state folder a copy can be kept, so closing asks nothing and nothing is told.
    Change();
    EXPECT_TRUE(F().Window.close());
    EXPECT_TRUE(prompt_.Close_Asked.empty());
    EXPECT_TRUE(prompt_.Told.empty());
}

// A copy that is a link, or another user's, is never offered; the window
// says why.
TEST_F(Window_Saves, ForeignOrLinkedCopiesAreNotOffered) {
    Change();
    F().Update_Recovery(); // the folder exists now, this program's own
    const std::string outside = Path("outside.pixmoor-recovery");
    {
        // A copy written by a real slot elsewhere is copied outside the state folder, so both the
        // link and the foreign copy hold valid content.
        files::Recovery_Slot other(Path("elsewhere"));
        other.Write(files::Recovery_Copy{});
        fs::copy_file(other.Path(), outside);
    }
    fs::create_symlink(outside, State_Folder() + "/unsaved-1-1.pixmoor-recovery");
    // Only root can give a file to another user; without root, only the link case is checked.
    if (test_support::Is_Root()) {
        fs::copy_file(outside, State_Folder() + "/unsaved-2-2.pixmoor-recovery");
        ::chown((State_Folder() + "/unsaved-2-2.pixmoor-recovery").c_str(),
                test_support::Other_User, test_support::Other_User);
    }
    F().Offer_Recovery();
    // Neither copy is offered, and both reasons arrive in the same single message.
    EXPECT_TRUE(prompt_.Asked.empty());
    ASSERT_EQ(prompt_.Told.size(), 1u);
    EXPECT_NE(prompt_.Told[0].find("unsaved-1-1.pixmoor-recovery is a link; it is not offered"),
              std::string::npos)
        << prompt_.Told[0];
    if (test_support::Is_Root()) {
        EXPECT_NE(prompt_.Told[0].find(
                      "unsaved-2-2.pixmoor-recovery belongs to another user; it is not offered"),
                  std::string::npos)
            << prompt_.Told[0];
    }
}

} // namespace
} // namespace pixmoor::ui::testing
