// The example firmware's live view on the emulated Cortex-M7 (run by
// run_live_board.sh, which builds it): pixmoor-tool push of a real bank, then
// a series of edits through the live link, and the checksum the board
// computes over its RAM bank equal to the host's bank; the same again through
// a line that flips, drops and repeats bytes.

#include "emulated_board.h"
#include "fake_board.h"

#include "../temp_folder.h"
#include "files/binary_bank.h"
#include "link/link_frames.h"
#include "link/live_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace pixmoor::link_test {
namespace {

using namespace std::chrono_literals;
using files::Pixel_Encoding;

// The bank as the window holds it after loading a file, and what a save of
// sprites 0..Last Sprite writes in the board's format.
struct Host_Bank {
    std::vector<TSprite> Sprites = std::vector<TSprite>(Bank_Size, TSprite{32, 32, {}});
    int Last = 0;
    TColor Transparent = clBlack;

    Bytes Saved(Pixel_Encoding format) const {
        return files::Encode_Sprites(std::span(Sprites).first(static_cast<std::size_t>(Last + 1)),
                                     format, files::Save_Key(format, Transparent, 0));
    }
};

Host_Bank Loaded(const std::string& path, Pixel_Encoding encoding) {
    const files::Decoded_Bank decoded = files::Decode_Bank(Read_File(path), encoding, 0);
    Host_Bank bank;
    std::copy(decoded.Sprites.begin(), decoded.Sprites.end(), bank.Sprites.begin());
    bank.Last = decoded.Count() - 1;
    bank.Transparent = RGB565_To_Color(decoded.Transp_565);
    return bank;
}

class Live_Board : public ::testing::Test {
  protected:
    void SetUp() override {
        if (Env("PIXMOOR_LIVE_ELF").empty())
            GTEST_SKIP() << "run by run_live_board.sh, which builds the firmware";
        board_ = std::make_unique<Emulated_Board>(folder_);
        ASSERT_TRUE(board_->Started());
    }
    void TearDown() override {
        if (!board_) return;
        const std::string output = board_->Output();
        EXPECT_EQ(output.find("fault"), std::string::npos) << output;
        EXPECT_EQ(output.find("refused"), std::string::npos) << output;
    }

    // pixmoor-tool push; its status, and its error output in err.
    int Push(const std::string& bank, const char* format, const std::string& port,
             std::string& err) {
        const std::string output = folder_.Path("push.txt");
        const pid_t pid = Spawn(
            {PIXMOOR_TOOL, "push", bank, "--format", format, "--port", port, "--timeout", "30"},
            output);
        const int status = Exit_Status(pid);
        const Bytes text = Read_File(output);
        err.assign(text.begin(), text.end());
        return status;
    }

    // Edits as the window makes them, through the link, until the board's
    // checksum says it holds the bank.
    void Edit_Through(const std::string& port, Host_Bank& bank) {
        link::Live_Link live({port, 115200, 30s});
        live.Whole_Bank(bank.Sprites, bank.Last, 0, bank.Transparent);
        ASSERT_TRUE(live.Wait_In_Step(120s)) << live.Status_Text();

        // A stroke across sprite 3, each move told as the window tells it.
        for (int k = 0; k < 10; ++k) {
            bank.Sprites[3].Pixels[k][2 * k % 32] = RGB_To_Color(255, 8 * k, 0);
            live.Sprite_Changed(3, bank.Sprites[3]);
            std::this_thread::sleep_for(2ms);
        }
        // A size, a sprite copied beyond the file's, Last Sprite over it,
        // and the sprite being edited.
        bank.Sprites[5].Wide = 10;
        live.Sprite_Changed(5, bank.Sprites[5]);
        bank.Sprites[bank.Last + 4] = bank.Sprites[1];
        live.Sprite_Changed(bank.Last + 4, bank.Sprites[bank.Last + 4]);
        bank.Last += 9;
        live.Last_Sprite_Changed(bank.Last);
        live.Current_Sprite_Changed(bank.Last - 5);
        ASSERT_TRUE(live.Wait_In_Step(120s)) << live.Status_Text();

        const std::optional<link::Board_Report> report = live.Board();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Format, Pixel_Encoding::RGB565);
        const Bytes expected = bank.Saved(report->Format);
        EXPECT_EQ(report->Count, bank.Last + 1);
        EXPECT_EQ(report->Checksum, link::Crc_32(expected));
    }

    test_support::Temp_Folder folder_;
    std::unique_ptr<Emulated_Board> board_;
};

TEST_F(Live_Board, PushThenEditsLeaveTheBoardHoldingTheBank) {
    const std::string hero = Env("PIXMOOR_LIVE_ART") + "/hero.bin";
    std::string err;
    ASSERT_EQ(Push(hero, "argb1555", board_->Port(), err), 0) << err;
    EXPECT_EQ(err, "");
    Host_Bank bank = Loaded(hero, Pixel_Encoding::ARGB1555);
    Edit_Through(board_->Port(), bank);
}

TEST_F(Live_Board, TheSameThroughANoisyLine) {
    // Per byte each way: a bit flipped, the byte dropped, the byte repeated.
    Line_Proxy noisy({.Target_Port = board_->Port_Number(),
                      .Flip = 1e-4,
                      .Drop = 1e-4,
                      .Repeat = 1e-4,
                      .Seed = 38});
    const std::string tiles = Env("PIXMOOR_LIVE_ART") + "/tiles.bin";
    std::string err;
    ASSERT_EQ(Push(tiles, "rgb565", noisy.Port(), err), 0) << err;
    Host_Bank bank = Loaded(tiles, Pixel_Encoding::RGB565);
    Edit_Through(noisy.Port(), bank);
    const Line_Proxy::Counts damage = noisy.Damage();
    std::printf("noisy line: %llu bytes, %llu flipped, %llu dropped, %llu repeated\n",
                static_cast<unsigned long long>(damage.Bytes),
                static_cast<unsigned long long>(damage.Flipped),
                static_cast<unsigned long long>(damage.Dropped),
                static_cast<unsigned long long>(damage.Repeated));
    EXPECT_GT(damage.Flipped + damage.Dropped + damage.Repeated, 0u);
}

} // namespace
} // namespace pixmoor::link_test
