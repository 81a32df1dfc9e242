// Files that are no bank or text file: loads and imports refuse them at once
// with a readable message, never block and never read more of a file than
// its format can use.

#include "../hostile_files.h"
#include "../temp_folder.h"

#include "colour/colour.h"
#include "core/error.h"
#include "files/binary_bank.h"
#include "files/file_io.h"
#include "files/text_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace pixmoor::files {
namespace {

namespace fs = std::filesystem;
using pixmoor::testing::Hostile_Files;
using pixmoor::testing::Hostile_Time_Bound;

// Each test gets a fresh temporary folder from test_support::Temp_Folder. Path and Put only
// forward to it, so the names given to them are relative to that folder.
class Hostile_Input_Test : public ::testing::Test {
  protected:
    std::string Path(const std::string& name) const { return folder_.Path(name); }
    void Put(const std::string& name, const std::string& content) const {
        folder_.Put(name, content);
    }

    test_support::Temp_Folder folder_;
    // Built from folder_, which must stay declared above this member. Members are built in
    // declaration order, so swapping the two would call Dir() on a folder not yet made.
    std::string dir_ = folder_.Dir().string();
};

// Returns the message of the Error that step throws, or "(no error)" when step returns normally.
// An exception of any other type passes through and fails the test.
std::string Message_Of(auto&& step) {
    try {
        step();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

TEST_F(Hostile_Input_Test, EveryInputIsRefusedAtOnceByLoadsAndImports) {
    const Hostile_Files files(dir_);
    const auto bank = std::make_unique<TBank>();
    // Both live until the test ends, so they cover every load and import below.
    const pixmoor::testing::Memory_Cap cap;
    const pixmoor::testing::Fifo_Watchdog watchdog(files.Fifo());
    for (const auto& input : files.Inputs()) {
        for (const auto encoding : {Pixel_Encoding::ARGB1555, Pixel_Encoding::RGB565}) {
            std::string message;
            // The read and the decode are timed together, so a read that blocks or runs long shows
            // as time over Hostile_Time_Bound, not only as a wrong message.
            const auto took = pixmoor::testing::Timed([&] {
                message =
                    Message_Of([&] { Decode_Bank(Read_Bank_File(input.Path).Bytes, encoding, 0); });
            });
            EXPECT_EQ(message, input.Bank_Message) << input.What << " as a bank";
            EXPECT_LT(took, Hostile_Time_Bound) << input.What << " as a bank";
        }
        for (const bool eight : {false, true}) {
            std::string message;
            const auto took = pixmoor::testing::Timed([&] {
                message = Message_Of([&] {
                    const auto text = Read_Text_File(input.Path);
                    // eight picks the 8-colour import, which also takes the bank. The 2-colour
                    // import takes the text alone.
                    eight ? Import_8_Color(text, *bank) : Import_2_Color(text);
                });
            });
            EXPECT_EQ(message, input.Text_Message) << input.What << (eight ? " (8)" : " (2)");
            EXPECT_LT(took, Hostile_Time_Bound) << input.What << (eight ? " (8)" : " (2)");
        }
    }
}

TEST_F(Hostile_Input_Test, BankLoadReadsOnlyTheRecordsItsCountAnnounces) {
    // A two-record bank of zero bytes with count word 2, then 5000 bytes of padding. The read
    // keeps exactly Bank_File_Bytes(2) bytes and still reports the file's full size.
    std::string two(Bank_File_Bytes(2), '\0');
    two[0] = 2;
    Put("padded.bin", two + std::string(5000, 'x'));
    Bank_File_Read read = Read_Bank_File(Path("padded.bin"));
    EXPECT_EQ(read.Bytes.size(), Bank_File_Bytes(2));
    EXPECT_EQ(read.File_Size, Bank_File_Bytes(2) + 5000);

    // A count or length that rules the file out: the count word alone.
    const struct Case {
        const char* name;
        std::string content;
        // How many bytes the read keeps. It keeps just the two-byte count when the count is 0,
        // when it is too large ("\xF5\x01" is 501 little-endian), or when the file is shorter than
        // the count needs. It keeps fewer when not even a whole count word is there.
        std::size_t read;
    } cases[] = {
        {"empty", "", 0},
        {"half a count", "\x01", 1},
        {"count 0", std::string("\0\0", 2) + std::string(5000, 'x'), 2},
        {"count 501", "\xF5\x01" + std::string(Bank_File_Bytes(501), 'x'), 2},
        {"one byte short", two.substr(0, two.size() - 1), 2},
    };
    for (const auto& c : cases) {
        Put("bad.bin", c.content);
        read = Read_Bank_File(Path("bad.bin"));
        EXPECT_EQ(read.Bytes.size(), c.read) << c.name;
        EXPECT_EQ(read.File_Size, c.content.size()) << c.name;
    }
}

TEST_F(Hostile_Input_Test, ReadStopsAtItsLimitWhateverTheSystemSaysOfTheSize) {
    Put("ten.txt", "0123456789");
    // A limit equal to the file's size is accepted. One byte less is refused with a message naming
    // the limit and the purpose passed in.
    EXPECT_EQ(Read_File_Bytes(Path("ten.txt"), 10, "tests").size(), 10u);
    EXPECT_EQ(Message_Of([&] { Read_File_Bytes(Path("ten.txt"), 9, "tests"); }),
              "The file is larger than 9 bytes, the limit for tests");
    // Files of /proc report a size of 0 and still have content.
    EXPECT_FALSE(Read_File_Bytes("/proc/self/status", 1 << 20, "tests").empty());
    EXPECT_EQ(Message_Of([&] { Read_File_Bytes("/proc/self/status", 10, "tests"); }),
              "The file is larger than 10 bytes, the limit for tests");

    // The header "1,1,0\nX\n" is 8 bytes, so limit.fnt is exactly Text_File_Limit long and is read
    // whole. over.fnt is one byte more and is refused.
    Put("limit.fnt", "1,1,0\nX\n" + std::string(Text_File_Limit - 8, ' '));
    EXPECT_EQ(Read_Text_File(Path("limit.fnt")).size(), Text_File_Limit);
    Put("over.fnt", "1,1,0\nX\n" + std::string(Text_File_Limit - 7, ' '));
    EXPECT_EQ(Message_Of([&] { Read_Text_File(Path("over.fnt")); }),
              "The file is larger than 4 MiB, the limit for text sprite files");
}

TEST(Text_Import, LinesOfTenMegabytesAreHandledAtOnce) {
    // 10 << 20 is 10,485,760 bytes of '1'. They appear once as the first number of a header and
    // once as a row of pixels.
    const std::string ten_mb(10 << 20, '1');
    auto bytes = [](const std::string& text) {
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    const auto header = bytes(ten_mb + ",4,0,1\nX\n");
    const auto row = bytes("1,0\n" + ten_mb + "\n");
    const auto bank = std::make_unique<TBank>();
    std::string message;
    Text_Import imported;
    const auto took = pixmoor::testing::Timed([&] {
        message = Message_Of([&] { Import_2_Color(header); });
        imported = Import_8_Color(row, *bank);
    });
    // The invalid integer is quoted by its first 40 characters and "...", not in full.
    EXPECT_EQ(message, "\"" + std::string(40, '1') + "...\" is an invalid integer");
    EXPECT_EQ(imported.Last_Sprite, 0);
    EXPECT_EQ(imported.Sprites[0].Pixels[0][0], 0xFF0000u) << "'1' is blue";
    EXPECT_LT(took, Hostile_Time_Bound);
}

} // namespace
} // namespace pixmoor::files
