// Saving to the file this window last loaded or saved, after another program
// changed or replaced it: the window asks first, whether the save comes from
// Ctrl+S or from a dialog choosing that file; a file it still knows, or one
// that is gone, is saved without a question.

#include "../bank_bytes.h"
#include "files/binary_bank.h"
#include "form_fixture.h"

#include <QTest>

#include <filesystem>

namespace pixmoor::ui::testing {
namespace {

using files::Pixel_Encoding;
using test_support::Bytes;

constexpr TColor Green = 0x00FF00;
const std::string Question =
    "s.bin was changed by another program since it was last loaded or saved here.\n"
    "Save over it, or save under another name?";

class Saved_Elsewhere_Test : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start_Shown());
        // This window saves s.bin first.
        Paint(0, 0, Green);
        save_->Next.push_back(Path("s.bin"));
        QTest::mouseClick(F().ButtSave565, Qt::LeftButton);
        ASSERT_FALSE(F().Has_Unsaved_Changes());
        questions_.Asked.clear();
        questions_.Asked_Yes_No.clear();
    }
    // Another window's save: a new file renamed over s.bin.
    void Saved_By_Another(const Bytes& bytes) {
        Write("other.tmp", bytes);
        std::filesystem::rename(Path("other.tmp"), Path("s.bin"));
    }
    Pixel_Encoding Format() const { return Pixel_Encoding::RGB565; }
};

const Bytes Theirs = test_support::Bank_File(2, [](int, int, int) { return std::uint16_t{7}; });

TEST_F(Saved_Elsewhere_Test, CtrlSAsksAndEachAnswerDoesWhatItSays) {
    const struct {
        const char* name;
        int answer; // Save over it, Save under another name, Cancel
        bool written;
        bool renamed;
    } cases[] = {
        {"cancel", -1, false, false},
        {"save over it", 0, true, false},
        {"another name", 1, false, true},
    };
    for (const auto& c : cases) {
        Saved_By_Another(Theirs);
        Paint(1, 1, Green);
        questions_.Answer = c.answer;
        questions_.Asked.clear();
        if (c.renamed) save_->Next.push_back(Path("mine.bin"));
        Ctrl_Key(Qt::Key_S);
        ASSERT_EQ(questions_.Asked.size(), 1u) << c.name;
        EXPECT_EQ(questions_.Asked[0], Question) << c.name;
        EXPECT_EQ(questions_.Answers.back(),
                  (std::vector<std::string>{"Save over it", "Save under another name"}));
        EXPECT_TRUE(box_.Texts.empty()) << c.name;
        EXPECT_EQ(Read("s.bin") == Theirs, !c.written) << c.name;
        EXPECT_EQ(F().Has_Unsaved_Changes(), !c.written && !c.renamed) << c.name;
        if (c.written) {
            EXPECT_EQ(files::Decode_Bank(Read("s.bin"), Format(), 0).Sprites[0].Pixels[1][1],
                      files::Stored_Color(Format(), Green))
                << c.name;
        }
        if (c.renamed) {
            EXPECT_TRUE(std::filesystem::exists(Path("mine.bin"))) << c.name;
            EXPECT_NE(Caption().find("mine.bin"), std::string::npos) << c.name;
            // The window goes on with its new file; s.bin is the other's.
            save_->Next.push_back(Path("s.bin"));
            QTest::mouseClick(F().ButtSave565, Qt::LeftButton);
        }
    }
}

TEST_F(Saved_Elsewhere_Test, AFileChangedInPlaceIsAskedAboutAlsoFromTheDialog) {
    // Written into, not replaced: same file, another size and time.
    std::filesystem::resize_file(Path("s.bin"), 10);
    questions_.Answer = 0;
    Paint(2, 2, Green);
    save_->Next.push_back(Path("s.bin"));
    QTest::mouseClick(F().ButtSave565, Qt::LeftButton);
    ASSERT_EQ(questions_.Asked.size(), 1u);
    EXPECT_EQ(questions_.Asked[0], Question);
    EXPECT_TRUE(questions_.Asked_Yes_No.empty()) << "one question, not two";
    EXPECT_FALSE(F().Has_Unsaved_Changes());
}

TEST_F(Saved_Elsewhere_Test, AFileStillAsSavedOrGoneIsSavedWithoutAQuestion) {
    Paint(3, 3, Green);
    Ctrl_Key(Qt::Key_S);
    EXPECT_FALSE(F().Has_Unsaved_Changes());
    std::filesystem::remove(Path("s.bin"));
    Paint(4, 4, Green);
    Ctrl_Key(Qt::Key_S);
    EXPECT_FALSE(F().Has_Unsaved_Changes());
    EXPECT_TRUE(std::filesystem::exists(Path("s.bin")));
    EXPECT_TRUE(questions_.Asked.empty());
    EXPECT_TRUE(questions_.Asked_Yes_No.empty());
}

} // namespace
} // namespace pixmoor::ui::testing
