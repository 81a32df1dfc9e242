/*
 * Checks the bank codec byte by byte. A file is a little-endian count word followed by one record
 * per sprite: a width word, a height word, then 32 x 32 pixel words stored row by row. Helpers
 * build such files with test_support::Bank_File and then patch single words with Put_Word at the
 * offsets Pixel_Offset computes, so each test sets only the word it cares about. The tests cover
 * encoding, decoding, size limits, refusals and a round trip, and last how the key carried in
 * Transp_565 changes across a sequence of saves and loads.
 */
#include "files/binary_bank.h"

#include "../bank_bytes.h"
#include "colour/colour.h"
#include "core/error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace pixmoor::files {
namespace {

constexpr auto ARGB = Pixel_Encoding::ARGB1555;
constexpr auto RGB = Pixel_Encoding::RGB565;

// Resets sprites 0 through Bank_Size - 1 inclusive, so every test starts from the same bank with
// every size at 32.
std::unique_ptr<TBank> Reset_Bank() {
    auto bank = std::make_unique<TBank>();
    Reset_Sprites(*bank, 0, Bank_Size - 1);
    return bank;
}

using test_support::Word_At;

// Stores the low byte first, matching the file's little-endian words; at() throws if the word
// would run past the end of the file.
void Put_Word(Bytes& bytes, std::size_t offset, std::uint16_t w) {
    bytes.at(offset) = static_cast<std::uint8_t>(w);
    bytes.at(offset + 1) = static_cast<std::uint8_t>(w >> 8);
}

// The six bytes are the count word plus the record's width and height, and pixel words then run
// row by row. Record_Bytes is 2052, since 500 records plus the count make 1026002 bytes. Example:
// sprite 1 at x 3, y 1 gives 6 + 2052 + 2 * 35 = 2128.
std::size_t Pixel_Offset(int sprite, int x, int y) {
    return 6 + Record_Bytes * static_cast<std::size_t>(sprite) +
           2 * static_cast<std::size_t>(32 * y + x);
}

// A file of `count` records, every size 32 and every pixel word `fill`.
Bytes File_Of(int count, std::uint16_t fill) {
    return test_support::Bank_File(count, [fill](int, int, int) { return fill; });
}

// Always decodes as ARGB1555 with key 0; "(decoded)" marks an accepted file, so a test that
// compares messages fails visibly.
std::string Decode_Error(const Bytes& bytes) {
    try {
        Decode_Bank(bytes, ARGB, 0);
    } catch (const Error& e) {
        return e.what();
    }
    return "(decoded)";
}

// 500 records of 2052 bytes plus the 2-byte count make 1026002, and the count 500 is 0x01F4,
// stored F4 then 01; ten records give 2 + 20520.
TEST(Encode_Bank, FileSizeAndCountFollowTheLastSprite) {
    const auto bank = Reset_Bank();
    const Bytes all = Encode_Bank(*bank, 0, 499, ARGB, 0);
    ASSERT_EQ(all.size(), 1026002u);
    EXPECT_EQ(all[0], 0xF4);
    EXPECT_EQ(all[1], 0x01);
    EXPECT_EQ(Word_At(all, 2), 32); // width, then height, of sprite 0
    EXPECT_EQ(Word_At(all, 4), 32);

    const Bytes ten = Encode_Bank(*bank, 0, 9, RGB, 0);
    ASSERT_EQ(ten.size(), 20522u);
    EXPECT_EQ(ten[0], 0x0A);
    EXPECT_EQ(ten[1], 0x00);
}

TEST(Encode_Bank, PixelWordsRowByRow) {
    struct Case {
        TColor colour;
        Pixel_Encoding encoding;
        std::uint16_t key;
        std::uint8_t low, high;
    } cases[] = {
        {0x000000FF, ARGB, 0x0000, 0x00, 0xFC}, // pure red
        {0x00000000, ARGB, 0x0000, 0x00, 0x00}, // black is the key: transparent
        {0x00FFFFFF, ARGB, 0x0000, 0xFF, 0xFF},   {0x00FFFFFF, RGB, 0x0000, 0xFF, 0xFF},
        {0x0000FF00, ARGB, 0x0000, 0xE0, 0x83},   {0x0000FF00, RGB, 0x0000, 0xE0, 0x07},
        {0x00FF00FF, ARGB, 0xF81F, 0x1F, 0x7C}, // the magenta key and its neighbours
        {0x00F800F8, ARGB, 0xF81F, 0x1F, 0x7C},   {0x00FB03FC, ARGB, 0xF81F, 0x1F, 0x7C},
        {0x00FF04FF, ARGB, 0xF81F, 0x1F, 0xFC}, // sixth green bit differs: opaque
        {0x00FF00FF, RGB, 0x0000, 0x1F, 0xF8},    {clBackground, RGB, 0xF81F, 0x00, 0x00},
        {clBackground, ARGB, 0x0000, 0x00, 0x00}, {clBackground, ARGB, 0xF81F, 0x00, 0x80},
    };
    // One bank serves every case because each case rewrites the same cell before encoding.
    // Magenta's 565 word is F81F, so under that key 0x00F800F8 and 0x00FB03FC, which lose their
    // low bits in the conversion, also come out transparent. 0x00FF04FF keeps a green bit and
    // stays opaque with its top bit set. clBackground is written as black: transparent under key
    // 0, opaque 0x8000 under F81F.
    auto bank = Reset_Bank();
    for (const auto& c : cases) {
        (*bank)[0].Pixels[3][1] = c.colour; // column 3, row 1
        const Bytes file = Encode_Bank(*bank, 0, 0, c.encoding, c.key);
        const std::size_t at = Pixel_Offset(0, 3, 1);
        EXPECT_EQ(file[at], c.low) << std::hex << c.colour;
        EXPECT_EQ(file[at + 1], c.high) << std::hex << c.colour;
    }
}

TEST(Encode_Bank, RefusesSpritesOutsideTheBank) {
    const auto bank = Reset_Bank();
    // A negative first sprite, a last sprite past the 500-sprite bank, and a range whose last
    // sprite comes before its first are each refused.
    const std::pair<int, int> bad[] = {{-1, 3}, {0, 500}, {5, 4}};
    for (const auto& [first, last] : bad)
        EXPECT_THROW(Encode_Bank(*bank, first, last, RGB, 0), Error) << first << ".." << last;
}

TEST(Decode_Bank, PixelWordsBecomeColours) {
    struct Case {
        std::uint16_t word;
        Pixel_Encoding encoding;
        TColor colour;
    } cases[] = {
        {0xFC00, ARGB, 0x000000F8}, {0xFFFF, ARGB, 0x00F8F8F8}, {0xFFFF, RGB, 0x00F8FCF8},
        {0x83E0, ARGB, 0x0000F800}, {0x07E0, RGB, 0x0000FC00},  {0x8000, ARGB, 0x00000000},
        {0x7C1F, ARGB, 0x00F800F8}, {0xA8C2, ARGB, 0x00103050}, {0x51A2, RGB, 0x00103450},
    };
    // Every other word is 0x8000, opaque black. Decoding widens each 5-bit channel by three
    // places, so 0x1F becomes 0xF8, and widens RGB565 green by two places, so 0x3F becomes 0xFC.
    // For example, 0xA8C2 splits into red 10, green 6 and blue 2, giving 0x50, 0x30 and 0x10. The
    // alpha bit does not change the colour.
    for (const auto& c : cases) {
        Bytes file = File_Of(1, 0x8000);
        Put_Word(file, Pixel_Offset(0, 5, 2), c.word);
        const Decoded_Bank d = Decode_Bank(file, c.encoding, 0);
        EXPECT_EQ(d.Sprites[0].Pixels[5][2], c.colour) << std::hex << c.word;
    }
}

TEST(Decode_Bank, SizesAreLimitedAndEveryCellKept) {
    const std::uint16_t sizes[][2] = {{0, 1}, {1, 1}, {16, 16}, {32, 32}, {33, 32}, {65535, 32}};
    // A stored size is kept within 1..32. The width of sprite 0 and the height of sprite 1 are
    // patched, and the pixel at 31,31 is still decoded when the width says 0 or 1.
    for (const auto& [stored, limited] : sizes) {
        Bytes file = File_Of(2, 0x8000);
        Put_Word(file, 2, stored);                // width of sprite 0
        Put_Word(file, 4 + Record_Bytes, stored); // height of sprite 1
        Put_Word(file, Pixel_Offset(0, 31, 31), 0xFFFF);
        const Decoded_Bank d = Decode_Bank(file, ARGB, 0);
        ASSERT_EQ(d.Count(), 2);
        EXPECT_EQ(d.Sprites[0].Wide, limited) << stored;
        EXPECT_EQ(d.Sprites[0].Height, 32);
        EXPECT_EQ(d.Sprites[1].Height, limited) << stored;
        EXPECT_EQ(d.Sprites[0].Pixels[31][31], 0x00F8F8F8u);
    }
}

TEST(Decode_Bank, BadFilesAreRefusedWithTheirMessage) {
    auto with_count = [](Bytes file, std::uint16_t count) {
        Put_Word(file, 0, count);
        return file;
    };
    auto cut = [](Bytes file, std::size_t size) {
        file.resize(size);
        return file;
    };
    // Every cut file fails with the same message. 2053 bytes is one short of the 2 + 2052 a single
    // record needs, and 2054 holds only the first of two records. A count of 65535 in a one-record
    // file is refused for its count rather than its length, so the count is checked first.
    const std::string past_end = "Read past end of file";
    const struct Case {
        const char* name;
        Bytes file;
        std::string message;
    } cases[] = {
        {"empty", {}, past_end},
        {"half a count", {0x01}, past_end},
        {"count only", cut(File_Of(1, 0), 2), past_end},
        {"inside the sizes", cut(File_Of(1, 0), 5), past_end},
        {"one byte short", cut(File_Of(1, 0), 2053), past_end},
        {"second record missing", cut(File_Of(2, 0), 2054), past_end},
        {"count 0", with_count(File_Of(1, 0), 0), "The file holds no sprites"},
        {"count 0 alone", {0x00, 0x00}, "The file holds no sprites"},
        {"count 501", File_Of(501, 0), "The file holds 501 sprites; the bank holds 500"},
        {"count 65535", with_count(File_Of(1, 0), 65535),
         "The file holds 65535 sprites; the bank holds 500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decode_Error(c.file), c.message) << c.name;
    EXPECT_EQ(Decode_Bank(File_Of(500, 0), RGB, 0).Count(), 500);
}

// Colours made of the top five bits of each channel survive either encoding.
TEST(Decode_Bank, BytesAfterTheLastRecordAreNotRead) {
    // The three bytes past the only record leave the count at 1 and raise no error.
    Bytes file = File_Of(1, 0);
    file.insert(file.end(), {0xAA, 0xBB, 0xCC});
    EXPECT_EQ(Decode_Bank(file, Pixel_Encoding::RGB565, 0).Count(), 1);
}

TEST(Bank_Round_Trip, KeepsSizesAndEveryCellInBothEncodings) {
    auto bank = Reset_Bank();
    const std::uint16_t sizes[][2] = {{8, 8}, {1, 32}, {32, 1}};
    // Every channel is a multiple of 8, so nothing is lost to the 5-bit channels or to RGB565's
    // 6-bit green. Every cell is compared, including those outside the sprite's size.
    for (int k = 0; k < 3; ++k) {
        TSprite& s = (*bank)[static_cast<std::size_t>(k)];
        s.Wide = sizes[k][0];
        s.Height = sizes[k][1];
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                s.Pixels[x][y] = RGB_To_Color(x * 8, y * 8, (x + y + k) * 8 % 256);
    }
    for (const auto encoding : {ARGB, RGB}) {
        const Bytes file = Encode_Bank(*bank, 0, 2, encoding, 0);
        const Decoded_Bank d = Decode_Bank(file, encoding, 0);
        ASSERT_EQ(d.Count(), 3);
        for (int k = 0; k < 3; ++k) {
            const TSprite& want = (*bank)[static_cast<std::size_t>(k)];
            const TSprite& got = d.Sprites[static_cast<std::size_t>(k)];
            EXPECT_EQ(got.Wide, want.Wide);
            EXPECT_EQ(got.Height, want.Height);
            EXPECT_EQ(0, std::memcmp(got.Pixels, want.Pixels, sizeof want.Pixels)) << k;
        }
        // Encoding the decoded sprites again reproduces the file byte for byte.
        EXPECT_EQ(Encode_Sprites(d.Sprites, encoding, 0), file);
    }
}

TEST(Decode_Bank, LastTransparentWordInFileOrderWins) {
    struct Mark {
        int sprite, x, y;
        std::uint16_t word;
    };
    struct Case {
        const char* name;
        Pixel_Encoding encoding;
        std::vector<Mark> marks;
        std::uint16_t transp_after;
    } cases[] = {
        {"none: unchanged", ARGB, {}, 0x1234},
        {"black word", ARGB, {{1, 0, 0, 0x0000}}, 0x0000},
        {"row 1 comes after column 31 of row 0",
         ARGB,
         {{0, 0, 1, 0x001F}, {0, 31, 0, 0x7C1F}},
         0x001F},
        {"sprite 1 comes after sprite 0", ARGB, {{1, 0, 0, 0x7C1F}, {0, 31, 31, 0x03E0}}, 0xF81F},
        {"RGB565 never", RGB, {{0, 0, 0, 0x0000}, {1, 4, 4, 0x7C1F}}, 0x1234},
    };
    // The 0x8000 background is opaque, so only marked words can be transparent, and the last one
    // in file order sets Transp_565. Row 1 lies after all of row 0, and sprite 1 after sprite 0.
    // 0x7C1F widens to 0xF81F, while an RGB565 load keeps the key it was given, 0x1234.
    for (const auto& c : cases) {
        Bytes file = File_Of(2, 0x8000);
        for (const Mark& m : c.marks)
            Put_Word(file, Pixel_Offset(m.sprite, m.x, m.y), m.word);
        EXPECT_EQ(Decode_Bank(file, c.encoding, 0x1234).Transp_565, c.transp_after) << c.name;
    }
}

// The window carries Transp_565 from one operation to the next and sets
// Transp_Color from it at the end of every load; this plays that part.
TEST(Transparent_Colour, LifeThroughLoadsAndSaves) {
    enum Op { Save_ARGB, Save_RGB, Load_ARGB, Load_RGB, Choose_Magenta, Choose_White };
    struct Case {
        const char* name;
        std::vector<Op> ops;
        TColor transp_color;
    } cases[] = {
        {"RGB565 load after start is black", {Choose_Magenta, Save_RGB, Load_RGB}, 0x000000},
        {"ARGB1555 load takes the file's key", {Choose_Magenta, Save_ARGB, Load_ARGB}, 0xF800F8},
        {"RGB565 load restores the last key",
         {Choose_Magenta, Save_ARGB, Load_ARGB, Save_RGB, Load_RGB},
         0xF800F8},
        {"file without transparent cells keeps the saved key",
         {Choose_White, Save_ARGB, Load_ARGB},
         0xF8FCF8},
        {"RGB565 save neither reads nor sets the key",
         {Choose_Magenta, Save_ARGB, Load_ARGB, Choose_White, Save_RGB, Load_RGB},
         0xF800F8},
    };
    for (const auto& c : cases) {
        auto bank = Reset_Bank(); // black cells, one magenta, one red
        (*bank)[0].Pixels[0][0] = 0x00FF00FF;
        (*bank)[0].Pixels[1][0] = 0x000000FF;
        // Choosing a colour changes only transp_color. An ARGB1555 save copies that colour into
        // transp_565, and a load copies Decode_Bank's Transp_565 back and derives transp_color
        // from it. With white chosen, for example, transp_565 becomes 0xFFFF; the bank has no
        // white cell, so the load keeps 0xFFFF, which shows as 0xF8FCF8.
        std::uint16_t transp_565 = 0;
        TColor transp_color = 0;
        Bytes file;
        auto load = [&](Pixel_Encoding encoding) {
            const Decoded_Bank d = Decode_Bank(file, encoding, transp_565);
            transp_565 = d.Transp_565;
            transp_color = RGB565_To_Color(transp_565);
            std::copy(d.Sprites.begin(), d.Sprites.end(), bank->begin());
        };
        for (Op op : c.ops) {
            switch (op) {
            case Choose_Magenta:
                transp_color = 0x00FF00FF;
                break;
            case Choose_White:
                transp_color = 0x00FFFFFF;
                break;
            case Save_ARGB:
                transp_565 = Color_To_RGB565(transp_color);
                file = Encode_Bank(*bank, 0, 1, ARGB, transp_565);
                break;
            case Save_RGB:
                file = Encode_Bank(*bank, 0, 1, RGB, transp_565);
                break;
            case Load_ARGB:
                load(ARGB);
                break;
            case Load_RGB:
                load(RGB);
                break;
            }
        }
        EXPECT_EQ(transp_color, c.transp_color) << c.name;
    }
}

} // namespace
} // namespace pixmoor::files
