// A picture or a text sprite file chosen in a bank load: the message says
// what the file is and what reads it, and nothing changes.

#include "form_fixture.h"

#include <fstream>

namespace pixmoor::ui::testing {
namespace {

class Not_A_Bank_Test : public Form_Test {};

TEST_F(Not_A_Bank_Test, ABankLoadNamesAPictureOrATextFileAndChangesNothing) {
    Start();
    Sprite(7).Pixels[3][4] = 0x00FF00;
    Move_Away_From_Defaults();
    const Window_State before = Take();
    const std::string folder = folder_.path().toStdString();
    // The PNG signature contains NUL bytes, so its content string is built with an explicit length
    // of 24; built from the literal alone, it would stop at the first NUL.
    const struct {
        std::string name, content, message;
    } files[] = {
        {"art.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x08\0\0\0\x08", 24),
         "This is a PNG picture, not a bank file: pixmoor-tool from-png cuts a picture into "
         "a bank."},
        {"font.fnt", "8,8,0,1\nXXXXXXXX\n",
         "This is a text sprite file, not a bank file: Import 2 Color or Import 8 Color reads "
         "it, as does pixmoor-tool import-text."},
    };
    // Each file goes through both load buttons, which makes four loads in all, and every load must
    // add exactly one message.
    for (const auto& file : files)
        for (TButton* button : {F().ButtLoadNew, F().ButtLoad565}) {
            const std::string path = folder + "/" + file.name;
            // The temporary stream is flushed and closed at the end of this statement, so the file
            // is complete before the click reads it.
            std::ofstream(path, std::ios::binary) << file.content;
            const std::size_t shown = box_.Texts.size();
            open_->Next.push_back(path);
            button->User_Click();
            const std::string why = file.name + " through " + button->text().toStdString();
            ASSERT_EQ(box_.Texts.size(), shown + 1) << why;
            EXPECT_EQ(First_Line(box_.Texts.back()), file.message) << why;
            // The state taken before the first load must still hold after every load, so no load
            // may leave even a partial change.
            Expect_Unchanged(before, why);
        }
    // None of the refused loads ended the program.
    EXPECT_EQ(terminated_, 0);
}

} // namespace
} // namespace pixmoor::ui::testing
