// The save buttons ask before an existing file is replaced, Ctrl+S onto the
// file being edited does not, and the file dialogs start in the program's
// folder only when a user's files can go there.

#include "../bank_bytes.h"
#include "files/binary_bank.h"
#include "form_fixture.h"

#include <QDir>
#include <QTest>

namespace pixmoor::ui::testing {
namespace {

using files::Pixel_Encoding;
using test_support::Bytes;

// The colour painted into the window, used to find the edit in the saved bank.
constexpr TColor Green = 0x00FF00;
const std::string Title = TForm1::Caption;

class Replacing_Files_Test : public Form_Test {
  protected:
    // A save button clicked with the mouse, the dialog answered with name.
    void Click_Save(TButton* button, const std::string& name) {
        // Queues the answer the save dialog returns the next time it is shown.
        save_->Next.push_back(Path(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST_F(Replacing_Files_Test, ASaveOntoAnExistingFileAsksAndNoLeavesEverythingAsItWas) {
    ASSERT_NO_FATAL_FAILURE(Start_Shown());
    // The old bank holds three sprites with every pixel 1, so a refused save can be seen to leave
    // these exact bytes.
    const Bytes old = test_support::Bank_File(3, [](int, int, int) { return std::uint16_t{1}; });
    const struct {
        const char* name;
        TButton* button;
        Pixel_Encoding format;
        bool yes;
    } cases[] = {
        {"Save ARGB1555, No", F().ButtSaveNew, Pixel_Encoding::ARGB1555, false},
        {"Save RGB565, No", F().ButtSave565, Pixel_Encoding::RGB565, false},
        {"Save ARGB1555, Yes", F().ButtSaveNew, Pixel_Encoding::ARGB1555, true},
        {"Save RGB565, Yes", F().ButtSave565, Pixel_Encoding::RGB565, true},
    };
    for (const auto& c : cases) {
        // old.bin is rewritten on each pass because the Yes cases overwrite it.
        Write("old.bin", old);
        Move_Away_From_Defaults();
        Paint(1, 2, Green);
        const Window_State before = Take();
        const std::string caption = Caption();
        const std::string file_name = F().S.File_Name;
        const std::string folder = save_->InitialDir;
        const std::size_t steps = F().Steps().Size();
        questions_.Yes = c.yes;
        // The record of questions is cleared so each case must ask exactly once.
        questions_.Asked_Yes_No.clear();
        Click_Save(c.button, "old.bin");
        ASSERT_EQ(questions_.Asked_Yes_No.size(), 1u) << c.name;
        EXPECT_EQ(questions_.Asked_Yes_No[0],
                  "old.bin already exists.\nDo you want to replace it?");
        EXPECT_TRUE(box_.Texts.empty()) << c.name << ": " << box_.Texts.back();
        if (!c.yes) {
            EXPECT_EQ(Read("old.bin"), old) << c.name;
            Expect_Unchanged(before, c.name);
            EXPECT_EQ(Caption(), caption) << c.name;
            EXPECT_EQ(F().S.File_Name, file_name) << c.name;
            EXPECT_EQ(save_->InitialDir, folder) << c.name;
            EXPECT_EQ(F().Steps().Size(), steps) << c.name;
            EXPECT_TRUE(F().Has_Unsaved_Changes()) << c.name;
            continue;
        }
        const files::Decoded_Bank saved = files::Decode_Bank(Read("old.bin"), c.format, 0);
        // The saved bank holds 21 sprites, 0 through Last Sprite 20, instead of the old three.
        EXPECT_EQ(saved.Count(), 21) << c.name << ": sprites 0 to Last Sprite 20";
        // The pixel is compared as stored in this case's format, so each encoding is checked for
        // its own bytes.
        EXPECT_EQ(saved.Sprites[7].Pixels[1][2], files::Stored_Color(c.format, Green)) << c.name;
        EXPECT_EQ(Caption(), Title + " - old.bin") << c.name;
        // Ctrl+S onto the file being edited asks nothing.
        Paint(3, 4, Green);
        Ctrl_Key(Qt::Key_S);
        // Still one question, so Ctrl+S onto the current file asked nothing.
        EXPECT_EQ(questions_.Asked_Yes_No.size(), 1u) << c.name;
        EXPECT_EQ(files::Decode_Bank(Read("old.bin"), c.format, 0).Sprites[7].Pixels[3][4],
                  files::Stored_Color(c.format, Green))
            << c.name;
        EXPECT_EQ(Caption(), Title + " - old.bin") << c.name;
        // The window moves on to a file of its own: the next case's rewrite
        // of old.bin is no change behind this window's back.
        Click_Save(c.button, "elsewhere.bin");
    }
}

TEST_F(Replacing_Files_Test, ANewFileOrALoadAsksNothing) {
    ASSERT_NO_FATAL_FAILURE(Start_Shown());
    Click_Save(F().ButtSaveNew, "new.bin");
    Click_Save(F().ButtSave565, "other.bin");
    // A fresh window saves all 500 sprites through either button without a question.
    EXPECT_EQ(Read("new.bin").size(), files::Bank_File_Bytes(500));
    EXPECT_EQ(Read("other.bin").size(), files::Bank_File_Bytes(500));
    open_->Next.push_back(Path("new.bin"));
    QTest::mouseClick(F().ButtLoadNew, Qt::LeftButton);
    EXPECT_EQ(Caption(), Title + " - new.bin");
    EXPECT_TRUE(questions_.Asked_Yes_No.empty());
    EXPECT_TRUE(box_.Texts.empty());
}

TEST_F(Replacing_Files_Test, DialogsStartInTheProgramsFolderOnlyWhenItTakesFiles) {
    const std::string here = QDir::currentPath().toStdString();
    // Each pass starts the window again with the program folder writable or not.
    for (const bool writable : {true, false}) {
        program_folder_writable_ = writable;
        Start(writable); // the palette is copied once
        F().Window.show();
        // With a writable program folder, both dialogs start there; otherwise they start in the
        // current folder.
        const std::string start = writable ? "/opt/pixmoor/bin/" : here;
        QTest::mouseClick(F().ButtLoadNew, Qt::LeftButton);
        QTest::mouseClick(F().ButtSaveNew, Qt::LeftButton);
        ASSERT_EQ(open_->Seen.size(), 1u);
        ASSERT_EQ(save_->Seen.size(), 1u);
        EXPECT_EQ(open_->Seen[0].InitialDir, start) << writable;
        EXPECT_EQ(save_->Seen[0].InitialDir, start) << writable;
        // After a choice, the folder last used.
        QDir(folder_.path()).mkdir("work");
        // After a save into work, the save dialog's next start is work, while the open dialog
        // keeps its own start folder.
        Click_Save(F().ButtSaveNew, "work/a.bin");
        QTest::mouseClick(F().ButtSaveNew, Qt::LeftButton);
        EXPECT_EQ(save_->Seen.back().InitialDir, Path("work")) << writable;
        EXPECT_EQ(open_->InitialDir, start) << writable;
    }
}

} // namespace
} // namespace pixmoor::ui::testing
