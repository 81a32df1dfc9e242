// The live link's engine against boards that run the firmware's receiver:
// a whole bank and each kind of edit arrive as a save in the board's format
// writes them, only what changed is sent, and edits made while the board
// hangs, the line is lost or the board restarts arrive once it answers.

#include "fake_board.h"

#include "core/error.h"
#include "files/binary_bank.h"
#include "link/link_frames.h"
#include "link/live_link.h"

#include <gtest/gtest.h>

#include <thread>

#include <unistd.h>

namespace pixmoor::link_test {
namespace {

using namespace std::chrono_literals;
using files::Pixel_Encoding;
using link::Link_Options;
using link::Link_State;
using link::Live_Link;

constexpr auto In_Time = 60s; // the limit of a wait that should never be reached

// Sprites that differ from each other in size and in every cell.
std::vector<TSprite> Art(int count, int salt = 0) {
    std::vector<TSprite> sprites(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        TSprite& s = sprites[static_cast<std::size_t>(k)];
        s.Wide = static_cast<std::uint16_t>(1 + (k * 7 + salt) % 32);
        s.Height = static_cast<std::uint16_t>(1 + (k * 11) % 32);
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                s.Pixels[x][y] = RGB_To_Color(8 * x + k, 8 * y + salt, 3 * k);
    }
    return sprites;
}

// What a save of sprites 0..last in the format writes.
Bytes Saved(const std::vector<TSprite>& sprites, int last, Pixel_Encoding format,
            TColor transparent = clBlack) {
    return files::Encode_Sprites(std::span(sprites).first(static_cast<std::size_t>(last + 1)),
                                 format, files::Save_Key(format, transparent, 0));
}

Link_Options Options(const Fake_Board& board, std::chrono::milliseconds timeout = 5000ms) {
    return {board.Port(), 115200, timeout};
}

// Waits until the link's state is s.
bool Reaches(const Live_Link& link, Link_State s, std::chrono::milliseconds limit = 20s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (link.State() != s)
        if (std::chrono::steady_clock::now() > end)
            return false;
        else
            std::this_thread::sleep_for(5ms);
    return true;
}

TEST(Live_Link, AWholeBankArrivesAsASaveInTheBoardsFormatWritesIt) {
    struct Case {
        int format;
        Pixel_Encoding encoding;
        TColor transparent;
    };
    // The ARGB1555 board's transparent colour is one of the art's colours.
    for (const Case c : {Case{2, Pixel_Encoding::RGB565, clBlack},
                         Case{1, Pixel_Encoding::ARGB1555, RGB_To_Color(8 * 3 + 5, 8 * 4, 15)}}) {
        Fake_Board board({.Format = c.format});
        const std::vector<TSprite> art = Art(Bank_Size);
        Live_Link link(Options(board));
        link.Whole_Bank(art, 499, 7, c.transparent);
        ASSERT_TRUE(link.Wait_In_Step(In_Time)) << link.Status_Text();
        const Bytes file = Saved(art, 499, c.encoding, c.transparent);
        EXPECT_EQ(board.Bank_File(), file);
        EXPECT_EQ(board.Current(), 7);
        EXPECT_EQ(link.State(), Link_State::In_Step);
        EXPECT_EQ(link.Status_Text(), "in step");
        const auto report = link.Board();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Format, c.encoding);
        EXPECT_EQ(report->Capacity, 500);
        EXPECT_EQ(report->Count, 500);
        EXPECT_EQ(report->Checksum, link::Crc_32(file));
    }
}

TEST(Live_Link, AnEditSendsTheRectangleThatChanged) {
    Fake_Board board;
    std::vector<TSprite> art = Art(20);
    Live_Link link(Options(board));
    link.Whole_Bank(art, 19, 0, clBlack);
    ASSERT_TRUE(link.Wait_In_Step(In_Time));
    board.Take_Painted();

    for (int x = 3; x < 6; ++x)
        for (int y = 10; y < 12; ++y)
            art[4].Pixels[x][y] = clWhite;
    link.Sprite_Changed(4, art[4]);
    ASSERT_TRUE(link.Wait_In_Step(In_Time));
    std::vector<Fake_Board::Painted> painted = board.Take_Painted();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(std::vector<int>(
                  {painted[0].Sprite, painted[0].X, painted[0].Y, painted[0].W, painted[0].H}),
              std::vector<int>({4, 3, 10, 3, 2}));

    // A size alone, Last Sprite and the current sprite.
    art[6].Wide = 3;
    link.Sprite_Changed(6, art[6]);
    link.Last_Sprite_Changed(10);
    link.Current_Sprite_Changed(6);
    ASSERT_TRUE(link.Wait_In_Step(In_Time));
    painted = board.Take_Painted();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].W * painted[0].H, 0);
    EXPECT_EQ(board.Bank_File(), Saved(art, 10, Pixel_Encoding::RGB565));
    EXPECT_EQ(board.Current(), 6);
}

TEST(Live_Link, TheTransparentColourRewritesTheWordsOfAnArgb1555Board) {
    Fake_Board board({.Format = 1});
    std::vector<TSprite> art = Art(6);
    // Blue above anything the art holds: no cell is transparent at first.
    Live_Link link(Options(board));
    link.Whole_Bank(art, 5, 0, RGB_To_Color(0, 4, 200));
    ASSERT_TRUE(link.Wait_In_Step(In_Time));
    board.Take_Painted();
    // A colour only sprite 2 holds, in one cell, becomes the transparent one.
    const TColor only = RGB_To_Color(0, 0, 248);
    art[2].Pixels[9][4] = only;
    link.Sprite_Changed(2, art[2]);
    link.Transparent_Changed(only);
    ASSERT_TRUE(link.Wait_In_Step(In_Time));
    const Bytes file = Saved(art, 5, Pixel_Encoding::ARGB1555, only);
    EXPECT_EQ(board.Bank_File(), file);
    EXPECT_EQ(file[2 + 2 * files::Record_Bytes + 4 + 2 * (4 * 32 + 9) + 1] & 0x80, 0);
    const std::vector<Fake_Board::Painted> painted = board.Take_Painted();
    ASSERT_FALSE(painted.empty());
    for (const Fake_Board::Painted& p : painted)
        EXPECT_EQ(std::vector<int>({p.Sprite, p.X, p.Y, p.W, p.H}),
                  std::vector<int>({2, 9, 4, 1, 1}));
}

// The board hangs: edits wait, the link says the board is gone, and once it
// answers again it gets what it lacks.
TEST(Live_Link, EditsWhileTheBoardHangsArriveWhenItAnswersAgain) {
    Fake_Board board;
    std::vector<TSprite> art = Art(30);
    Live_Link link(Options(board, 400ms));
    link.Whole_Bank(art, 29, 0, clBlack);
    ASSERT_TRUE(link.Wait_In_Step(In_Time));
    board.Mute(true);
    art[3].Pixels[0][0] = clWhite;
    link.Sprite_Changed(3, art[3]);
    ASSERT_TRUE(Reaches(link, Link_State::Retrying)) << link.Status_Text();
    art[17] = art[5];
    link.Sprite_Changed(17, art[17]);
    link.Last_Sprite_Changed(20);
    ASSERT_TRUE(Reaches(link, Link_State::Gone)) << link.Status_Text();
    EXPECT_EQ(link.Status_Text(), "board gone: no answer for 0.4 s");
    EXPECT_FALSE(link.Wait_In_Step(50ms));
    board.Mute(false);
    ASSERT_TRUE(link.Wait_In_Step(In_Time)) << link.Status_Text();
    EXPECT_EQ(board.Bank_File(), Saved(art, 20, Pixel_Encoding::RGB565));
}

TEST(Live_Link, ALostLineIsOpenedAgainAndNothingIsLost) {
    Fake_Board board;
    std::vector<TSprite> art = Art(Bank_Size);
    Live_Link link(Options(board));
    link.Whole_Bank(art, 499, 0, clBlack);
    // Lost in the middle of the bank, and once more after an edit.
    ASSERT_TRUE(Reaches(link, Link_State::Sending));
    std::this_thread::sleep_for(20ms);
    board.Drop_Connection();
    art[250].Pixels[31][31] = clWhite;
    link.Sprite_Changed(250, art[250]);
    board.Drop_Connection();
    ASSERT_TRUE(link.Wait_In_Step(In_Time)) << link.Status_Text();
    EXPECT_EQ(board.Bank_File(), Saved(art, 499, Pixel_Encoding::RGB565));
}

TEST(Live_Link, ABoardThatRestartsGetsWhatItLacks) {
    Fake_Board board;
    const std::vector<TSprite> art = Art(40);
    Live_Link link(Options(board));
    link.Whole_Bank(art, 39, 2, clBlack);
    ASSERT_TRUE(link.Wait_In_Step(In_Time));
    board.Take_Painted();

    // Its bank kept (a firmware that keeps it over a reset): nothing again.
    board.Restart(false);
    ASSERT_TRUE(Reaches(link, Link_State::Sending));
    ASSERT_TRUE(link.Wait_In_Step(In_Time));
    EXPECT_TRUE(board.Take_Painted().empty());
    EXPECT_EQ(board.Current(), 2);

    // Its bank cleared: everything again.
    board.Restart(true);
    ASSERT_TRUE(Reaches(link, Link_State::Sending));
    ASSERT_TRUE(link.Wait_In_Step(In_Time));
    EXPECT_EQ(board.Bank_File(), Saved(art, 39, Pixel_Encoding::RGB565));
    EXPECT_EQ(board.Take_Painted().size(), 40u);
}

TEST(Live_Link, ABoardThatHoldsTheBankAlreadyGetsNoPixels) {
    Fake_Board board;
    const std::vector<TSprite> art = Art(25);
    {
        Live_Link first(Options(board));
        first.Whole_Bank(art, 24, 0, clBlack);
        ASSERT_TRUE(first.Wait_In_Step(In_Time));
    }
    board.Take_Painted();
    Live_Link second(Options(board));
    second.Whole_Bank(art, 24, 0, clBlack);
    ASSERT_TRUE(second.Wait_In_Step(In_Time));
    EXPECT_TRUE(board.Take_Painted().empty());
}

TEST(Live_Link, ABoardOfFewerSpritesTakesWhatItCanHold) {
    Fake_Board board({.Capacity = 10});
    const std::vector<TSprite> art = Art(30);
    Live_Link link(Options(board));
    link.Whole_Bank(art, 29, 12, clBlack);
    ASSERT_TRUE(link.Wait_In_Step(In_Time));
    EXPECT_EQ(board.Bank_File(), Saved(art, 9, Pixel_Encoding::RGB565));
    EXPECT_EQ(link.Status_Text(), "in step (the board holds 10 sprites)");
    EXPECT_EQ(link.Board()->Count, 10);
}

TEST(Live_Link, ABoardOfSmallFramesGetsRectanglesItCanTake) {
    Fake_Board board({.Small_Payload = true});
    std::vector<TSprite> art = Art(5);
    Live_Link link(Options(board));
    link.Whole_Bank(art, 4, 0, clBlack);
    ASSERT_TRUE(link.Wait_In_Step(In_Time));
    EXPECT_EQ(link.Board()->Max_Payload, 72);
    EXPECT_EQ(board.Bank_File(), Saved(art, 4, Pixel_Encoding::RGB565));
    for (const Fake_Board::Painted& p : board.Take_Painted())
        EXPECT_LE(p.W * p.H, 32);
}

TEST(Live_Link, NoBoardIsReportedGone) {
    int port = 0;
    const int listener = Listen_On_Loopback(port);
    ::close(listener); // nothing listens there now
    Live_Link nothing({"tcp:127.0.0.1:" + std::to_string(port), 115200, 300ms});
    ASSERT_TRUE(Reaches(nothing, Link_State::Gone));
    EXPECT_EQ(nothing.Status_Text(), "board gone: cannot open the port: Connection refused");
    Live_Link no_device({"/dev/pixmoor-no-such-port", 115200, 300ms});
    ASSERT_TRUE(Reaches(no_device, Link_State::Gone));
    EXPECT_EQ(no_device.Status_Text().rfind("board gone: cannot open the port: ", 0), 0u)
        << no_device.Status_Text();

    // A port that takes the connection but never answers.
    Fake_Board silent;
    silent.Mute(true);
    Live_Link link(Options(silent, 300ms));
    link.Whole_Bank(Art(1), 0, 0, clBlack);
    EXPECT_EQ(link.State(), Link_State::Connecting);
    ASSERT_TRUE(Reaches(link, Link_State::Gone));
    EXPECT_EQ(link.Status_Text(), "board gone: no answer for 0.3 s");
    EXPECT_FALSE(link.Board());
}

TEST(Live_Link, PortTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"tcp:127.0.0.1:5555", ""},
        {"tcp:localhost:1", ""},
        {"tcp:[::1]:65535", ""},
        {"/dev/ttyACM0", ""},
        {"", "no port given"},
        {"tcp:127.0.0.1", "tcp:HOST:PORT needs a port number in 1..65535"},
        {"tcp:127.0.0.1:0", "tcp:HOST:PORT needs a port number in 1..65535"},
        {"tcp:127.0.0.1:65536", "tcp:HOST:PORT needs a port number in 1..65535"},
        {"tcp:127.0.0.1:+80", "tcp:HOST:PORT needs a port number in 1..65535"},
        {"tcp::80", "tcp:HOST:PORT needs a host"},
    };
    for (const auto& [port, problem] : cases)
        EXPECT_EQ(link::Port_Problem(port), problem) << port;
    EXPECT_THROW(Live_Link({"tcp:nowhere", 115200, 1000ms}), Error);
}

} // namespace
} // namespace pixmoor::link_test
