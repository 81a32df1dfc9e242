// The precision of the words a save writes, and the guess which format a
// bank's words are in, on banks of both kinds.

#include "files/binary_bank.h"
#include "files/byte_order.h"
#include "files/format_guess.h"

#include <gtest/gtest.h>

#include <random>

namespace pixmoor::files {
namespace {

constexpr auto ARGB = Pixel_Encoding::ARGB1555;
constexpr auto RGB = Pixel_Encoding::RGB565;

TEST(Stored_Color, IsTheColourASaveAndALoadLeave) {
    // (7, 7, 7) is no black in RGB565 (green 4 survives) but is in ARGB1555.
    EXPECT_EQ(Stored_Color(ARGB, 0x070707), clBlack);
    EXPECT_EQ(Stored_Color(RGB, 0x070707), 0x000400u);
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        const TColor c = random() & 0xFFFFFF;
        for (const auto encoding : {ARGB, RGB}) {
            const TColor stored = Stored_Color(encoding, c);
            EXPECT_EQ(Stored_Color(encoding, stored), stored);
            TSprite s{32, 32, {}};
            s.Pixels[3][4] = c;
            const Decoded_Bank back = Decode_Bank(
                Encode_Sprites(std::span(&s, 1), encoding, Color_To_RGB565(0xFF00FF)), encoding, 0);
            EXPECT_EQ(back.Sprites[0].Pixels[3][4], stored) << std::hex << c;
        }
    }
}

// Sprites of "art": a figure of many colours, light and dark, on a clear
// background of the transparent colour.
std::vector<TSprite> Art(int sprites, TColor background, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<TSprite> art(static_cast<std::size_t>(sprites));
    for (TSprite& s : art) {
        s.Wide = static_cast<std::uint16_t>(8 + random() % 25);
        s.Height = static_cast<std::uint16_t>(8 + random() % 25);
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                s.Pixels[x][y] = (x + y) % 3 == 0 ? background : random() & 0xFFFFFF;
    }
    return art;
}

TEST(Format_Guess, TellsBanksOfBothKindsApart) {
    struct Case {
        const char* what;
        Bytes file;
        std::optional<Pixel_Encoding> looks_like;
    };
    TSprite white_on_black{32, 32, {}};
    for (int x = 0; x < 32; x += 2)
        white_on_black.Pixels[x][x] = clWhite;
    TSprite opaque = Art(1, 0x123456, 3)[0];
    const Case cases[] = {
        {"ARGB1555 with black transparent", Encode_Sprites(Art(20, clBlack, 1), ARGB, 0), ARGB},
        {"ARGB1555 with magenta transparent", Encode_Sprites(Art(20, 0xFF00FF, 2), ARGB, 0xF81F),
         ARGB},
        {"ARGB1555 without a transparent pixel", Encode_Sprites(std::span(&opaque, 1), ARGB, 0x1),
         ARGB},
        {"RGB565 on black", Encode_Sprites(Art(20, clBlack, 1), RGB, 0), RGB},
        {"RGB565 on magenta", Encode_Sprites(Art(20, 0xFF00FF, 2), RGB, 0), RGB},
        // Two colours are the same words in both formats.
        {"a font of white on black", Encode_Sprites(std::span(&white_on_black, 1), RGB, 0),
         std::nullopt},
    };
    for (const Case& c : cases) {
        const Format_Guess g = Guess_Format(c.file);
        EXPECT_EQ(g.Looks_Like, c.looks_like) << c.what << ": " << g.Reason;
        EXPECT_FALSE(g.Reason.empty()) << c.what;
    }
}

TEST(Format_Guess, CountsOnlyTheWordsInsideTheSizes) {
    // Outside its 8 x 8 the sprite holds words of many colours with bit 15
    // clear; inside, one transparent colour and opaque words.
    std::vector<TSprite> art = Art(1, clBlack, 5);
    art[0].Wide = art[0].Height = 8;
    Bytes file = Encode_Sprites(art, ARGB, 0);
    for (std::size_t i = 0; i < 1024; ++i) {
        const std::size_t at = 6 + 2 * i;
        if (i % 32 >= 8 || i / 32 >= 8) file[at + 1] = static_cast<std::uint8_t>(i & 0x7F);
    }
    const Format_Guess g = Guess_Format(file);
    EXPECT_EQ(g.Words, 64u);
    EXPECT_EQ(g.Clear_Colours, 1u);
    EXPECT_EQ(g.Looks_Like, ARGB);
}

// The check a load makes stops early, and says what the whole guess says.
TEST(Format_Guess, TheLoadsCheckAgreesWithTheWholeGuess) {
    // ARGB1555 art, then the same with a second colour of bit 15 clear in the
    // very last word inside the sizes, and with 7 and 8 such colours.
    const Bytes argb = Encode_Sprites(Art(20, clBlack, 1), ARGB, 0);
    const auto last_word = [&](const Bytes& file) {
        const std::size_t k = Read_U16_Le(file.data()) - 1u;
        const Record_Size s = Loaded_Size_Of(file, k);
        return Bank_File_Bytes(k) + 4 +
               2 * static_cast<std::size_t>(Sprite_Edge * (s.Height - 1) + s.Wide - 1);
    };
    Bytes second_at_end = argb;
    second_at_end[last_word(argb)] = 0x21;
    second_at_end[last_word(argb) + 1] = 0x04;
    // Black, the transparent colour, and n more.
    const auto with_clear_colours = [&](int n) {
        Bytes file = argb;
        for (int i = 0; i < n; ++i) {
            const std::size_t at = 6 + 2 * static_cast<std::size_t>(i);
            file[at] = static_cast<std::uint8_t>(i + 1);
            file[at + 1] = 0x10;
        }
        return file;
    };
    const std::pair<const char*, Bytes> files[] = {
        {"ARGB1555 art", argb},
        {"RGB565 art", Encode_Sprites(Art(20, 0xFF00FF, 2), RGB, 0)},
        {"a second clear colour in the last word", second_at_end},
        {"7 clear colours", with_clear_colours(6)},
        {"8 clear colours", with_clear_colours(7)},
        {"one small sprite", Encode_Sprites(std::vector<TSprite>{TSprite{2, 2, {}}}, RGB, 0)},
    };
    for (const auto& [what, file] : files)
        for (const auto encoding : {ARGB, RGB}) {
            const Format_Guess whole = Guess_Format(file);
            const std::optional<Format_Guess> other = Other_Format_Guess(file, encoding);
            const bool warns = whole.Looks_Like && *whole.Looks_Like != encoding;
            ASSERT_EQ(other.has_value(), warns) << what << " read as " << Format_Name(encoding);
            if (!other) continue;
            EXPECT_EQ(other->Looks_Like, whole.Looks_Like) << what;
            EXPECT_EQ(other->Reason, whole.Reason) << what;
            EXPECT_EQ(other->Words, whole.Words) << what;
            EXPECT_EQ(other->Clear_Colours, whole.Clear_Colours) << what;
        }
    // The cases above reach every answer.
    EXPECT_TRUE(Other_Format_Guess(argb, RGB));
    EXPECT_TRUE(Other_Format_Guess(files[1].second, ARGB));
    EXPECT_FALSE(Other_Format_Guess(second_at_end, RGB));
}

} // namespace
} // namespace pixmoor::files
