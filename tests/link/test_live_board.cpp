// The example firmware's live view on the emulated Cortex-M7 (run by
// run_live_board.sh, which builds it): pixmoor-tool push of a real bank, then
// a series of edits through the live link, and the checksum the board
// computes over its RAM bank equal to the host's bank; the same again through
// a line that flips, drops and repeats bytes.

#include "fake_board.h"

#include "../temp_folder.h"
#include "files/binary_bank.h"
#include "link/link_frames.h"
#include "link/live_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pixmoor::link_test {
namespace {

using namespace std::chrono_literals;
using files::Pixel_Encoding;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

Bytes Read_File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts a program (no shell) with its output and error output in a file;
// its process.
pid_t Spawn(const std::vector<std::string>& args, const std::string& output) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

int Exit_Status(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The emulated board running sprite_live, its UART at a loopback port.
class Emulated_Board {
  public:
    explicit Emulated_Board(const test_support::Temp_Folder& folder)
        : output_(folder.Path("qemu.txt")) {
        ::close(Listen_On_Loopback(port_)); // a port free a moment ago
        pid_ = Spawn({"qemu-system-arm", "-M", "mps2-an500", "-nographic", "-monitor", "none",
                      "-serial", "tcp:127.0.0.1:" + std::to_string(port_) + ",server=on,wait=off",
                      "-semihosting-config", "enable=on,target=native", "-kernel",
                      Env("PIXMOOR_LIVE_ELF")},
                     output_);
        for (int tries = 0; pid_ > 0 && tries < 500; ++tries) {
            const int s = Connect_To_Loopback(port_);
            if (s >= 0) {
                ::close(s);
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
    }
    ~Emulated_Board() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        Exit_Status(pid_);
    }
    Emulated_Board(const Emulated_Board&) = delete;
    Emulated_Board& operator=(const Emulated_Board&) = delete;

    bool Started() const { return pid_ > 0; }
    int Port_Number() const { return port_; }
    std::string Port() const { return "tcp:127.0.0.1:" + std::to_string(port_); }
    std::string Output() const {
        const Bytes b = Read_File(output_);
        return {b.begin(), b.end()};
    }

  private:
    std::string output_;
    int port_ = 0;
    pid_t pid_ = -1;
};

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
