#include "colour/colour.h"
#include "colour/palette_table.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace pixmoor {
namespace {

// Loads one ARGB1555 word the way a file load does.
TColor Load_Argb1555(std::uint16_t word, std::uint16_t& transp_565) {
    return RGB565_To_Color(ARGB1555_To_RGB565(word, transp_565));
}

struct Worked_Example {
    TColor colour;
    std::uint16_t rgb565;
    std::uint16_t argb1555; // with the key 0
    TColor after_argb1555_load;
    TColor after_rgb565_load;
};

TEST(Colour_Encodings, WorkedExamplesWithAnyTopByte) {
    const Worked_Example examples[] = {
        {0x00000000, 0x0000, 0x0000, 0x00000000, 0x00000000},
        {0x000000FF, 0xF800, 0xFC00, 0x000000F8, 0x000000F8},
        {0x0000FF00, 0x07E0, 0x83E0, 0x0000F800, 0x0000FC00},
        {0x00FF0000, 0x001F, 0x801F, 0x00F80000, 0x00F80000},
        {0x00FFFFFF, 0xFFFF, 0xFFFF, 0x00F8F8F8, 0x00F8FCF8},
        {0x00123456, 0x51A2, 0xA8C2, 0x00103050, 0x00103450},
        {0x00808080, 0x8410, 0xC210, 0x00808080, 0x00808080},
    };
    for (const auto& e : examples) {
        for (const TColor top : {0x00000000u, 0xFF000000u, 0x80000000u}) {
            const TColor c = e.colour | top;
            SCOPED_TRACE(testing::Message() << std::hex << "colour 0x" << c);
            EXPECT_EQ(Get_Red(c), e.colour & 0xFF);
            EXPECT_EQ(Get_Green(c), (e.colour >> 8) & 0xFF);
            EXPECT_EQ(Get_Blue(c), (e.colour >> 16) & 0xFF);
            EXPECT_EQ(Color_To_RGB565(c), e.rgb565);
        }
        std::uint16_t transp_565 = 0x0020; // no loaded word can carry bit 5
        EXPECT_EQ(RGB565_To_ARGB1555(e.rgb565, 0), e.argb1555);
        EXPECT_EQ(Load_Argb1555(e.argb1555, transp_565), e.after_argb1555_load);
        EXPECT_EQ(RGB565_To_Color(e.rgb565), e.after_rgb565_load);
    }
    // Channels are taken by their low 8 bits; nothing reaches the top byte.
    EXPECT_EQ(RGB_To_Color(0x156, 0x234, 0xF12), 0x00123456u);
    EXPECT_EQ(RGB_To_Color(0xFFFFFFFF, 0, 0), 0x000000FFu);
}

TEST(Colour_Encodings, MagentaKeyMatchesAtRgb565Precision) {
    const std::uint16_t key = Color_To_RGB565(0x00FF00FF);
    ASSERT_EQ(key, 0xF81F);
    for (const TColor c : {0x00FF00FFu, 0x00F800F8u, 0x00FB03FCu})
        EXPECT_EQ(RGB565_To_ARGB1555(Color_To_RGB565(c), key), 0x7C1F) << std::hex << c;
    // Green 4 differs only in the sixth green bit: opaque, yet the same colour bits.
    EXPECT_EQ(Color_To_RGB565(0x00FF04FF), 0xF83F);
    EXPECT_EQ(RGB565_To_ARGB1555(0xF83F, key), 0xFC1F);

    std::uint16_t transp_565 = 0;
    EXPECT_EQ(Load_Argb1555(0x7C1F, transp_565), 0x00F800F8u);
    EXPECT_EQ(transp_565, 0xF81F);
    EXPECT_EQ(RGB565_To_Color(transp_565), 0x00F800F8u);
    // The opaque twin loads as the same colour and becomes transparent at the next save.
    const TColor twin = Load_Argb1555(0xFC1F, transp_565);
    EXPECT_EQ(twin, 0x00F800F8u);
    EXPECT_EQ(transp_565, 0xF81F);
    EXPECT_EQ(RGB565_To_ARGB1555(Color_To_RGB565(twin), transp_565), 0x7C1F);
}

TEST(Colour_Encodings, TransparentWordsCarryTheTransparentColour) {
    std::uint16_t transp_565 = 0xF81F;
    EXPECT_EQ(Load_Argb1555(0x8000, transp_565), clBlack);
    EXPECT_EQ(transp_565, 0xF81F) << "an opaque word leaves it";
    EXPECT_EQ(Load_Argb1555(0x0000, transp_565), clBlack);
    EXPECT_EQ(transp_565, 0x0000);

    // The last transparent word of a file wins.
    for (const std::uint16_t word : {0x7C1F, 0x801F, 0x001F, 0xFFFF})
        Load_Argb1555(word, transp_565);
    EXPECT_EQ(transp_565, 0x001F);
    EXPECT_EQ(RGB565_To_Color(transp_565), 0x00F80000u);

    // The desktop background reference saves as black.
    EXPECT_EQ(Color_To_RGB565(clBackground), 0x0000);
    EXPECT_EQ(RGB565_To_ARGB1555(Color_To_RGB565(clBackground), 0), 0x0000);
    EXPECT_EQ(RGB565_To_ARGB1555(Color_To_RGB565(clBackground), 0xF81F), 0x8000);

    // Anything darker than one RGB565 step is black to the board.
    for (std::uint32_t r = 0; r < 8; ++r)
        for (std::uint32_t g = 0; g < 4; ++g)
            for (std::uint32_t b = 0; b < 8; ++b) {
                const std::uint16_t word = Color_To_RGB565(RGB_To_Color(r, g, b));
                EXPECT_EQ(word, 0x0000);
                EXPECT_EQ(RGB565_To_ARGB1555(word, 0), 0x0000);
            }
}

TEST(Colour_Encodings, EveryArgb1555WordRoundTrips) {
    for (std::uint32_t i = 0; i <= 0xFFFF; ++i) {
        const auto a = static_cast<std::uint16_t>(i);
        std::uint16_t transp_565 = 0x0020; // bit 5 set: no converted word equals it
        const std::uint16_t v = ARGB1555_To_RGB565(a, transp_565);
        const TColor pixel = RGB565_To_Color(v);
        const TColor expected =
            RGB_To_Color(((a >> 10) & 0x1F) << 3, ((a >> 5) & 0x1F) << 3, (a & 0x1F) << 3);
        const bool transparent = (a & 0x8000) == 0;
        const std::uint16_t expected_transp = transparent ? v : 0x0020;

        // Saving the loaded pixel again, with the loaded transparent colour as the
        // key, gives the very same word back, and loading that the same pixel.
        const std::uint16_t again = RGB565_To_ARGB1555(Color_To_RGB565(pixel), transp_565);
        std::uint16_t transp_again = 0x0020;
        const TColor pixel_again = Load_Argb1555(again, transp_again);

        if (pixel != expected || (v & 0x0020) != 0 || transp_565 != expected_transp || again != a ||
            pixel_again != pixel) {
            ADD_FAILURE() << std::hex << "ARGB1555 word 0x" << i << ": pixel 0x" << pixel
                          << ", word 0x" << v << ", transp_565 0x" << transp_565
                          << ", saved again 0x" << again << " -> 0x" << pixel_again;
            return;
        }
    }
}

TEST(Colour_Encodings, EveryRgb565WordRoundTrips) {
    for (std::uint32_t i = 0; i <= 0xFFFF; ++i) {
        const auto v = static_cast<std::uint16_t>(i);
        const TColor pixel = RGB565_To_Color(v);
        const TColor expected =
            RGB_To_Color((v >> 11) << 3, ((v >> 5) & 0x3F) << 2, (v & 0x1F) << 3);
        const bool opaque_unless_key = (RGB565_To_ARGB1555(v, v) & 0x8000) == 0 &&
                                       (RGB565_To_ARGB1555(v, v ^ 0x0001) & 0x8000) != 0 &&
                                       (RGB565_To_ARGB1555(v, v ^ 0x8000) & 0x8000) != 0;
        if (pixel != expected || Color_To_RGB565(pixel) != v || !opaque_unless_key) {
            ADD_FAILURE() << std::hex << "RGB565 word 0x" << i << ": pixel 0x" << pixel
                          << ", saved again 0x" << Color_To_RGB565(pixel);
            return;
        }
    }
}

TEST(Colour_Encodings, EveryColourKeepsItsTopBits) {
    for (TColor c = 0; c <= 0xFFFFFF; ++c) {
        const std::uint16_t word = Color_To_RGB565(c);
        const TColor via_565 = RGB565_To_Color(word);
        std::uint16_t transp_565 = 0;
        const TColor via_1555 = Load_Argb1555(RGB565_To_ARGB1555(word, 0), transp_565);
        if (via_565 != (c & 0xF8FCF8) || via_1555 != (c & 0xF8F8F8) ||
            Color_To_RGB565(via_565) != word ||
            Load_Argb1555(RGB565_To_ARGB1555(Color_To_RGB565(via_1555), 0), transp_565) !=
                via_1555) {
            ADD_FAILURE() << std::hex << "colour 0x" << c << ": RGB565 0x" << word << " -> 0x"
                          << via_565 << ", through ARGB1555 -> 0x" << via_1555;
            return;
        }
    }
}

// Pictures that leave the window widen a word's 5 and 6 bits by repeating
// their top bits: the ends of each channel are 0 and 255, and the steps
// between stay even. Colours of 8 bits a channel go out as they are.
TEST(Colour_Encodings, PicturesWidenSixteenBitColoursOnly) {
    const struct {
        TColor in, out;
    } cases[] = {
        {0x000000, 0x000000}, {0xF8FCF8, 0xFFFFFF}, {0x0000F8, 0x0000FF},
        {0x008400, 0x008600}, {0x080408, 0x080408}, {0x102030, 0x102031},
        {0xFFFFFF, 0xFFFFFF}, {0x123456, 0x123456}, {0x7F00F8, 0x7F00F8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Picture_Color(c.in), c.out) << std::hex << "0x" << c.in;
    for (std::uint32_t v = 0; v <= 0xFFFF; ++v) {
        const TColor full = RGB565_To_Full_Color(static_cast<std::uint16_t>(v));
        if (Color_To_RGB565(full) != v) {
            ADD_FAILURE() << std::hex << "word 0x" << v << " widened to 0x" << full
                          << " is another word";
            return;
        }
    }
}

// The palette's cells come from their picture when first looked at: once,
// whatever is asked first, and never after a Clear.
TEST(Palette_Table, AFillRunsOnceOnFirstUseAndClearDropsIt) {
    Palette_Table table;
    EXPECT_EQ(table.At(3, 4), clBlack) << "an empty table is black";
    int runs = 0;
    table.Fill_Later([&](Palette_Table& t) {
        ++runs;
        t.Set(3, 4, 0x123456);
        t.Set(Palette_Table::Columns, 0, 0xFFFFFF); // outside: ignored
    });
    EXPECT_EQ(runs, 0) << "nothing converted before it is needed";
    EXPECT_EQ(table.At(3, 4), 0x123456u);
    EXPECT_EQ(table.At(Palette_Table::Columns - 1, Palette_Table::Rows - 1), clBlack);
    EXPECT_EQ(table.At(-1, 0), clBlack);
    EXPECT_EQ(runs, 1);
    table.Fill_Later([&](Palette_Table&) { ++runs; });
    table.Clear();
    EXPECT_EQ(table.At(3, 4), clBlack) << "a cleared table forgets its cells and its fill";
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace pixmoor
