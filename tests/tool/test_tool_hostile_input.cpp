// Files that are no bank, text or picture file: every command that reads one
// refuses it at once with one readable line and writes nothing.

#include "../hostile_files.h"
#include "tool_fixture.h"

namespace pixmoor::tool::test {
namespace {

using pixmoor::testing::Hostile_Time_Bound;

TEST_F(Tool_Test, HostileInputsAreRefusedAtOnceWithOneReadableLine) {
    const pixmoor::testing::Hostile_Files files(dir_.string());
    const pixmoor::testing::Memory_Cap cap;
    const pixmoor::testing::Fifo_Watchdog watchdog(files.Fifo());
    const std::string out = Path("out.x");
    for (const auto& input : files.Inputs()) {
        std::string bank_message = input.Bank_Message;
        if (bank_message == "Read past end of file")
            bank_message += " (its count of 51 sprites needs 104654 bytes, it has 15)";
        // No regular file here is a picture; the sparse one is too large to be.
        std::string picture_message = input.Bank_Message;
        if (std::filesystem::is_regular_file(input.Path))
            picture_message = std::filesystem::file_size(input.Path) > (64u << 20)
                                  ? "The file is larger than 64 MiB, the limit for pictures"
                                  : "The file is not a picture (PNG expected)";
        const struct {
            std::vector<std::string> args;
            std::string message;
        } commands[] = {
            {{"info", input.Path, "--format", "argb1555"}, bank_message},
            {{"convert", input.Path, out, "--from", "rgb565", "--to", "argb1555"}, bank_message},
            {{"to-c", input.Path, out, "--format", "rgb565", "--name", "n"}, bank_message},
            {{"import-text", input.Path, "--colours", "2", out, "--format", "rgb565"},
             input.Text_Message},
            {{"import-text", input.Path, "--colours", "8", out, "--format", "rgb565"},
             input.Text_Message},
            {{"from-png", input.Path, out, "--format", "rgb565", "--cell", "8x8"}, picture_message},
        };
        for (const auto& command : commands) {
            const std::string why = std::string(input.What) + " for " + command.args[0];
            Result r;
            const auto took = pixmoor::testing::Timed([&] { r = Run(command.args); });
            EXPECT_LT(took, Hostile_Time_Bound) << why;
            EXPECT_EQ(r.Status, Exit_Bad_Input) << why;
            EXPECT_EQ(r.Err, "pixmoor-tool: " + input.Path + ": " + command.message + "\n") << why;
            // to-c would write out.x.h and out.x.c.
            for (const char* name : {"out.x", "out.x.h", "out.x.c"})
                EXPECT_FALSE(Exists(name)) << why << ": " << name;
        }
    }
}

} // namespace
} // namespace pixmoor::tool::test
