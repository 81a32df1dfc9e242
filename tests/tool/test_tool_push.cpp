// pixmoor-tool push against a board that runs the firmware's receiver behind
// a loopback port: the board ends holding what a save in its format writes,
// and every failure is one line with its reason and status 1, a wrong call 2.

#include "tool_fixture.h"

#include "fake_board.h"

#include <unistd.h>

namespace pixmoor::tool::test {
namespace {

using link_test::Fake_Board;

// Three sprites of different sizes; ARGB1555 words, some transparent.
Bytes Three_Sprites() {
    std::vector<Record> records(3);
    for (std::size_t k = 0; k < records.size(); ++k) {
        // Widths 5, 14 and 23 and heights 31, 30 and 29 give each sprite its own size.
        records[k].Wide = static_cast<std::uint16_t>(5 + 9 * k);
        records[k].Height = static_cast<std::uint16_t>(31 - k);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                records[k].At(x, y) = static_cast<std::uint16_t>(
                    (x + y) % 9 == 0 ? 0x0000 : 0x8000 | (1057 * x + 33 * y + 7 * k));
    }
    return Bank_File(records);
}

TEST_F(Tool_Test, PushLeavesTheBoardHoldingWhatASaveInItsFormatWrites) {
    Write("bank.bin", Three_Sprites());
    for (const Pixel_Encoding board_format : {ARGB, RGB}) {
        // The board is set to 1 for ARGB1555 and 2 for RGB565, so the same argb1555 bank is pushed
        // to boards of both formats.
        Fake_Board board({.Format = board_format == ARGB ? 1 : 2});
        const Result r =
            Run({"push", Path("bank.bin"), "--format", "argb1555", "--port", board.Port()});
        ASSERT_EQ(r.Status, 0) << r.Err;
        // A successful push prints nothing on either output.
        EXPECT_EQ(r.Out + r.Err, "");
        // The expected board contents come from convert into the board's format, so push must
        // leave what a save in that format writes.
        ASSERT_EQ(Run({"convert", Path("bank.bin"), Path("saved.bin"), "--from", "argb1555", "--to",
                       Name_Of(board_format)})
                      .Status,
                  0);
        EXPECT_EQ(board.Bank_File(), Read("saved.bin")) << Name_Of(board_format);
    }
}

TEST_F(Tool_Test, PushThatFailsSaysWhyWithStatus1) {
    Write("bank.bin", Three_Sprites());
    Fake_Board silent;
    silent.Mute(true);
    // A board of 2 sprites is too small for the 3 in bank.bin.
    Fake_Board small({.Capacity = 2});
    Fake_Board newer({.Refuse = 4, .Refuse_Detail = 2}); // a version it does not speak
    Fake_Board odd({.Refuse = 5});
    int closed = 0;
    ::close(link_test::Listen_On_Loopback(closed));
    const std::string nowhere = "tcp:127.0.0.1:" + std::to_string(closed);
    const std::pair<std::string, std::string> cases[] = {
        {silent.Port(), "board gone: no answer for 1 s"},
        {nowhere, "board gone: cannot open the port: Connection refused"},
        {small.Port(), "the board holds 2 sprites; bank.bin holds 3"},
        {newer.Port(),
         "board gone: the board speaks version 2 of the link, this program version 1"},
        {odd.Port(), "board gone: the board refused the hello: the board does not know a kind of "
                     "frame"},
    };
    for (const auto& [port, why] : cases) {
        // --timeout 1 limits the wait on the mute board to one second, which its message names.
        const Result r = Run(
            {"push", Path("bank.bin"), "--format", "argb1555", "--port", port, "--timeout", "1"});
        EXPECT_EQ(r.Status, 1) << port;
        EXPECT_EQ(r.Err, "pixmoor-tool: " + port + ": " + why + "\n");
    }
    const Result missing =
        Run({"push", Path("none.bin"), "--format", "argb1555", "--port", small.Port()});
    EXPECT_EQ(missing.Status, 1);
    // A missing bank is reported against its file, not the port.
    EXPECT_EQ(missing.Err, "pixmoor-tool: " + Path("none.bin") + ": File not found\n");
}

TEST_F(Tool_Test, PushWithAWrongCallIsStatus2) {
    Write("bank.bin", Three_Sprites());
    // bank.bin exists, so each case fails only on its options, and the message names the option
    // with the value or range it breaks.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--format", "argb1555"}, "missing --port"},
        {{"--format", "argb1555", "--port", "tcp:localhost"},
         "--port tcp:localhost: tcp:HOST:PORT needs a port number in 1..65535"},
        {{"--format", "argb1555", "--port", "/dev/ttyACM0", "--timeout", "0"},
         "--timeout: 0 is outside 1..3600"},
        {{"--format", "argb1555", "--port", "/dev/ttyACM0", "--baud", "9"},
         "--baud: 9 is outside 50..4000000"},
    };
    for (const auto& [options, problem] : cases) {
        std::vector<std::string> args = {"push", Path("bank.bin")};
        args.insert(args.end(), options.begin(), options.end());
        const Result r = Run(args);
        EXPECT_EQ(r.Status, 2) << problem;
        // A wrong call is prefixed by the command and ends by pointing to its help.
        EXPECT_EQ(r.Err, "pixmoor-tool push: " + problem + " (see pixmoor-tool push --help)\n");
    }
}

} // namespace
} // namespace pixmoor::tool::test
