// Files that are no bank or text file, through the four load and import
// buttons: each is refused at once with a readable message, and the bank,
// the state and every control stay as they were.

#include "../hostile_files.h"
#include "form_fixture.h"

namespace pixmoor::ui::testing {
namespace {

using pixmoor::testing::Hostile_Time_Bound;

class Hostile_Input_Test : public Form_Test {};

TEST_F(Hostile_Input_Test, EveryInputIsRefusedAtOnceAndChangesNothing) {
    Start();
    Sprite(7).Pixels[3][4] = 0x00FF00;
    Move_Away_From_Defaults();
    const Window_State before = Take();

    const pixmoor::testing::Hostile_Files files(folder_.path().toStdString());
    const pixmoor::testing::Memory_Cap cap;
    const pixmoor::testing::Fifo_Watchdog watchdog(files.Fifo());
    const struct {
        TButton* button;
        bool bank;
    } commands[] = {{F().ButtLoadNew, true},
                    {F().ButtLoad565, true},
                    {F().ButtImport2bit, false},
                    {F().ButtImport3bit, false}};
    for (const auto& input : files.Inputs())
        for (const auto& command : commands) {
            const std::string why =
                std::string(input.What) + " through " + command.button->text().toStdString();
            const std::size_t shown = box_.Texts.size();
            open_->Next.push_back(input.Path);
            const auto took = pixmoor::testing::Timed([&] { command.button->User_Click(); });
            EXPECT_LT(took, Hostile_Time_Bound) << why;
            ASSERT_EQ(box_.Texts.size(), shown + 1) << why;
            EXPECT_EQ(First_Line(box_.Texts.back()),
                      (command.bank ? input.Bank_Message : input.Text_Message) + ".")
                << why;
            Expect_Unchanged(before, why);
        }
    EXPECT_EQ(terminated_, 0);
}

} // namespace
} // namespace pixmoor::ui::testing
