// The rules a load and a save share between the window and the tool: the key
// a save takes, whether a file held a transparent word, where a record's
// words lie, and how far a cut file falls short.

#include "core/error.h"
#include "files/binary_bank.h"

#include <gtest/gtest.h>

#include <memory>

namespace pixmoor::files {
namespace {

TEST(Bank_Rules, TheKeyOfASave) {
    // ARGB1555 takes it from the transparent colour; RGB565 keeps its own.
    EXPECT_EQ(Save_Key(Pixel_Encoding::ARGB1555, 0x00FF00FF, 0x1234), 0xF81F);
    EXPECT_EQ(Save_Key(Pixel_Encoding::ARGB1555, 0, 0x1234), 0x0000);
    EXPECT_EQ(Save_Key(Pixel_Encoding::RGB565, 0x00FF00FF, 0x1234), 0x1234);
}

TEST(Bank_Rules, ALoadTellsWhetherTheFileHeldATransparentWord) {
    auto bank = std::make_unique<TBank>();
    Reset_Sprites(*bank, 0, 1);
    (*bank)[1].Pixels[3][0] = 0x00FF00FF;
    const Bytes keyed = Encode_Bank(*bank, 0, 1, Pixel_Encoding::ARGB1555, 0xF81F);
    const Bytes plain = Encode_Bank(*bank, 0, 1, Pixel_Encoding::ARGB1555, 0x1111);

    const Decoded_Bank with = Decode_Bank(keyed, Pixel_Encoding::ARGB1555, 0x2222);
    ASSERT_TRUE(with.Transparent_565.has_value());
    EXPECT_EQ(*with.Transparent_565, 0xF81F);
    EXPECT_EQ(with.Transp_565, 0xF81F);
    // A key of any value, the sentinel-like 0xFFFF too, is kept when the
    // file has no transparent word.
    for (const std::uint16_t before : {std::uint16_t{0}, std::uint16_t{0xFFFF}}) {
        const Decoded_Bank without = Decode_Bank(plain, Pixel_Encoding::ARGB1555, before);
        EXPECT_FALSE(without.Transparent_565.has_value());
        EXPECT_EQ(without.Transp_565, before);
    }
    EXPECT_FALSE(Decode_Bank(keyed, Pixel_Encoding::RGB565, 0).Transparent_565.has_value());
}

TEST(Bank_Rules, RecordWordsAndShortfalls) {
    auto bank = std::make_unique<TBank>();
    Reset_Sprites(*bank, 0, 2);
    (*bank)[2].Pixels[5][1] = 0x0000FF00; // row 1, column 5
    const Bytes file = Encode_Bank(*bank, 0, 2, Pixel_Encoding::RGB565, 0);
    EXPECT_EQ(Record_Words_Of(file, 2)[32 + 5], 0x07E0);
    EXPECT_EQ(Record_Words_Of(file, 2)[0], 0x0000);
    EXPECT_THROW(Record_Words_Of(file, 3), Error);

    EXPECT_FALSE(Shortfall_Of(file, file.size()));
    const auto cut = Shortfall_Of(file, file.size() - 1);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Count, 3u);
    EXPECT_EQ(cut->Needed, Bank_File_Bytes(3));
    EXPECT_EQ(cut->File_Size, file.size() - 1);
    EXPECT_FALSE(Shortfall_Of(std::span(file).first(1), 1)) << "no count word";
}

} // namespace
} // namespace pixmoor::files
