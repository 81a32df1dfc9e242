// Work restored from its recovery copy keeps the file it was loaded from or
// saved to: the caption names it as unsaved and Ctrl+S saves to it in its
// format, as before the program ended; a copy that names no file (as older
// copies all do) restores as work without a file.

#include "../bank_bytes.h"
#include "files/binary_bank.h"
#include "files/recovery.h"
#include "form_fixture.h"

#include <QTest>

#include <filesystem>
#include <utility>

namespace pixmoor::ui::testing {
namespace {

using files::Pixel_Encoding;
using test_support::Bytes;

constexpr TColor Green = 0x00FF00;
const std::string Title = TForm1::Caption;

class Restored_File_Test : public Form_Test {
  protected:
    // The program started again in the same folders, as after a crash, and
    // the work restored.
    void Restart_And_Restore() {
        form_.reset();
        Start(false);
        F().Window.show();
        F().Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&F().Window));
        F().Events().Run([this] { F().Offer_Recovery(); });
        ASSERT_EQ(prompt_.Asked.size(), 1u);
        prompt_.Asked.clear();
    }
};

TEST_F(Restored_File_Test, TheCaptionAndCtrlSFollowTheFileTheWorkCameFrom) {
    const Bytes bank =
        test_support::Bank_File(4, [](int, int, int) { return std::uint16_t{0x8421}; });
    const struct {
        const char* name;
        TButton* Form_Parts::*button; // the load or import; none: no file
        const char* file;
        std::optional<Pixel_Encoding> format;
    } cases[] = {
        {"an ARGB1555 bank", &Form_Parts::ButtLoadNew, "hero.bin", Pixel_Encoding::ARGB1555},
        {"an RGB565 bank", &Form_Parts::ButtLoad565, "hero.bin", Pixel_Encoding::RGB565},
        {"a 2-colour import", &Form_Parts::ButtImport2bit, "font.fnt", std::nullopt},
        {"no file", nullptr, "", std::nullopt},
    };
    bool first = true;
    for (const auto& c : cases) {
        form_.reset();
        std::filesystem::remove_all(State_Folder());
        Write("hero.bin", bank);
        Write("font.fnt", std::string("t\n2,2,0,0\nX \n X\n"));
        Start(std::exchange(first, false));
        if (c.button) {
            open_->Next.push_back(Path(c.file));
            (F().*c.button)->User_Click();
        }
        Paint(1, 1, Green);
        ASSERT_TRUE(box_.Texts.empty()) << c.name << ": " << box_.Texts[0];
        F().Update_Recovery();
        ASSERT_NO_FATAL_FAILURE(Restart_And_Restore());

        const std::string file = c.button ? Path(c.file) : "";
        EXPECT_EQ(Caption(), Title + (c.button ? std::string(" - ") + c.file : "") + " *")
            << c.name;
        EXPECT_EQ(F().Session.Last_File(), file) << c.name;
        EXPECT_EQ(F().Session.Last_Format(), c.format) << c.name;
        EXPECT_EQ(F().Sprites->front().Pixels[1][1], Green) << c.name;

        const std::size_t dialogs = save_->Seen.size();
        Ctrl_Key(Qt::Key_S);
        EXPECT_TRUE(box_.Texts.empty()) << c.name << ": " << box_.Texts[0];
        EXPECT_TRUE(questions_.Asked_Yes_No.empty()) << c.name;
        if (!c.format) {
            // Nothing to save to in a known format: the ARGB1555 save dialog.
            ASSERT_EQ(save_->Seen.size(), dialogs + 1) << c.name;
            EXPECT_EQ(save_->Seen.back().Title, "Save a Sprite File in ARGB1555") << c.name;
            EXPECT_TRUE(F().Has_Unsaved_Changes()) << c.name;
            continue;
        }
        EXPECT_EQ(save_->Seen.size(), dialogs) << c.name << ": no dialog";
        const files::Decoded_Bank saved = files::Decode_Bank(Read(c.file), *c.format, 0);
        EXPECT_EQ(saved.Sprites[0].Pixels[1][1], files::Stored_Color(*c.format, Green)) << c.name;
        EXPECT_EQ(Caption(), Title + " - " + c.file) << c.name;
        EXPECT_FALSE(F().Has_Unsaved_Changes()) << c.name;
    }
}

// Cleared after a load, the bank equals the one a new window starts with:
// restored, it is still unsaved work on that file, and undoing the restore
// does not make the empty bank that file's.
TEST_F(Restored_File_Test, WorkThatLooksLikeANewWindowIsStillUnsaved) {
    const Bytes bank =
        test_support::Bank_File(1, [](int, int, int) { return std::uint16_t{0x8421}; });
    Write("hero.bin", bank);
    Start();
    open_->Next.push_back(Path("hero.bin"));
    F().ButtLoadNew->User_Click();
    F().Butt_ClearAll->User_Click();
    ASSERT_TRUE(F().Has_Unsaved_Changes());
    F().Update_Recovery();
    ASSERT_NO_FATAL_FAILURE(Restart_And_Restore());
    EXPECT_EQ(Caption(), Title + " - hero.bin *");
    EXPECT_TRUE(F().Has_Unsaved_Changes());
    F().Undo_Step();
    EXPECT_EQ(Caption(), Title + " - hero.bin *");
    EXPECT_TRUE(F().Has_Unsaved_Changes());
}

// A copy as older programs wrote it, with no file: restored as work
// without one.
TEST_F(Restored_File_Test, AnOlderCopyRestoresAsWorkWithoutAFile) {
    files::Recovery_Copy copy;
    for (TSprite& s : *copy.Sprites)
        s.Wide = s.Height = 32;
    (*copy.Sprites)[0].Pixels[2][3] = Green;
    copy.Last_Sprite = 5;
    copy.Selectable_Last = 5;
    const std::vector<std::uint8_t> bytes = files::Encode_Recovery(copy);
    std::filesystem::create_directories(State_Folder());
    Write("state/pixmoor/unsaved-1-1.pixmoor-recovery", bytes); // in State_Folder()
    Start(); // puts the palette in place; the restart reads the copy
    ASSERT_NO_FATAL_FAILURE(Restart_And_Restore());
    EXPECT_EQ(F().Sprites->front().Pixels[2][3], Green);
    EXPECT_EQ(Caption(), Title + " *");
    EXPECT_EQ(F().Session.Last_File(), "");
    Ctrl_Key(Qt::Key_S);
    EXPECT_EQ(save_->Seen.size(), 1u) << "the save dialog";
}

} // namespace
} // namespace pixmoor::ui::testing
