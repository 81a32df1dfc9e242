// The live link from the real window to the example firmware's live view on
// the emulated Cortex-M7 (run by run_live_board.sh, which builds it): F5 with
// the board's port typed into the question, Last Sprite, painted cells and a
// stroke, a flip and another sprite, and then the bank the board checksums
// equal to what the window saves, byte for byte. The window's line to the
// board goes through a noisy loopback line of the test's own, which also
// overhears what the board answers.

#include "e2e_steps.h"
#include "emulated_board.h"
#include "fake_board.h"

#include "link/link_frames.h"

#include <gtest/gtest.h>

#include <QFile>

#include <chrono>

namespace pixmoor::e2e {
namespace {

constexpr int Last_Sprite_X = 5 + 20 + 35, Last_Sprite_Y = 5 + 329 + 10;
constexpr int Save_565_X = 5 + 7 + 48, Save_565_Y = 5 + 8 + 24 * 3 + 12;
constexpr int Flip_Horizontal_X = 176 + 6 + 60, Flip_Horizontal_Y = 378 + 86 + 10;

// The board's bank in step with a file's bytes: its count and its CRC-32.
bool Board_Holds(const link_test::Line_Proxy& line, const QByteArray& file) {
    const auto said = line.Board_Bank();
    if (!said || file.size() < 2) return false;
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(file.data()),
                          static_cast<std::size_t>(file.size()));
    return said->Count == (bytes[0] | (bytes[1] << 8)) && said->Checksum == link::Crc_32(bytes);
}

TEST(Live_Link, TheEmulatedBoardFollowsTheRealWindow) {
    if (link_test::Env("PIXMOOR_LIVE_ELF").empty())
        GTEST_SKIP() << "run by run_live_board.sh, which builds the firmware";
    test_support::Temp_Folder folder;
    link_test::Emulated_Board board(folder);
    ASSERT_TRUE(board.Started());
    // Per byte each way: a bit flipped, the byte dropped, the byte repeated.
    link_test::Line_Proxy line({.Target_Port = board.Port_Number(),
                                .Flip = 1e-4,
                                .Drop = 1e-4,
                                .Repeat = 1e-4,
                                .Seed = 41});

    Program p;
    // Ten sprites: the whole bank reaches the board in a second or two.
    p.Click(Last_Sprite_X, Last_Sprite_Y);
    Shell("xdotool windowfocus --sync " + p.Window_Id());
    Keys("ctrl+a");
    Text("9");
    Keys("Return");

    p.Key("F5");
    ASSERT_FALSE(Wait_For_Dialog("Pixmoor").empty()) << "F5 asked for no port";
    Keys("ctrl+a");
    Text(line.Port());
    Keys("Return");
    ASSERT_TRUE(Wait_Closed("Pixmoor"));
    Shell("xdotool windowfocus --sync " + p.Window_Id());

    Paint_Cell(p, 3, 4);
    p.Press(Cell_X(0), Cell_Y(10));
    for (int x = 1; x < 32; x += 3)
        p.Move(Cell_X(x), Cell_Y(10 + x / 4));
    p.Release();
    p.Click(Flip_Horizontal_X, Flip_Horizontal_Y);
    p.Key("period"); // sprite 1
    Paint_Cell(p, 31, 31);

    const auto start = std::chrono::steady_clock::now();
    p.Click(Save_565_X, Save_565_Y);
    const std::string path = p.Folder().toStdString() + "/board.bin";
    Choose("Save a Sprite File in RGB565", path);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(Poll([&] { return file.exists() && file.size() == 2 + 2052 * 10; }))
        << "size " << file.size();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(Poll([&] { return Board_Holds(line, saved); }, 60000))
        << "the board's bank never matched the saved file; qemu said: " << board.Output();
    std::printf("the board in step %.1f s after the save\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    EXPECT_EQ(board.Output().find("fault"), std::string::npos) << board.Output();
}

} // namespace
} // namespace pixmoor::e2e
