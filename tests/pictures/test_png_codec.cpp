// Pictures read as stored: every colour type and bit depth, interlaced or
// not, with and without the chunks that ask for colour conversion, checked
// pixel by pixel against the samples written into them.

#include "../png_pictures.h"

#include "pictures/png_codec.h"

#include <gtest/gtest.h>

namespace pixmoor::pictures::test {
namespace {

using namespace pixmoor::testing::png;

std::string Kind_Text(int colour_type, int depth, bool interlaced, bool trns) {
    return "colour type " + std::to_string(colour_type) + ", " + std::to_string(depth) + " bits" +
           (interlaced ? ", interlaced" : "") + (trns ? ", tRNS" : "");
}

TEST(Png_Reading, EveryKindOfPictureGivesItsStoredSamples) {
    const auto codec = Make_Png_Codec();
    const struct Kind {
        int Colour_Type;
        std::vector<int> Depths;
    } kinds[] = {
        {PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}}, {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},
        {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},    {PNG_COLOR_TYPE_RGB, {8, 16}},
        {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}},
    };
    // Every way a picture states its colours: none, sRGB's, and others.
    const Colour_Chunks colours[] = {
        {},
        {45455, true, false, false, true},
        {100000, false, false, false, false},
        {45455, false, true, false, false},
        {std::nullopt, false, false, true, false},
    };
    unsigned seed = 1;
    for (const Kind& kind : kinds)
        for (const int depth : kind.Depths)
            for (const bool interlaced : {false, true})
                for (const bool trns : {false, true}) {
                    if (trns && (kind.Colour_Type & PNG_COLOR_MASK_ALPHA)) continue;
                    Picture p = Make_Picture(kind.Colour_Type, depth, interlaced, trns, seed++);
                    p.Colour = colours[seed % std::size(colours)];
                    const Sheet sheet = codec->Decode_Picture(Png_Of(p));
                    const std::string why = Kind_Text(kind.Colour_Type, depth, interlaced, trns);
                    ASSERT_EQ(sheet.Wide, p.Wide) << why;
                    ASSERT_EQ(sheet.Height, p.Height) << why;
                    EXPECT_EQ(sheet.Pixels, p.Expected) << why;
                }
}

TEST(Png_Reading, SixteenBitSamplesAreRoundedAndNothingElseIsApplied) {
    const auto codec = Make_Png_Codec();
    // Every 16-bit value once, with gAMA saying linear light.
    Picture p = Make_Picture(PNG_COLOR_TYPE_GRAY, 16, false, false, 7);
    p.Wide = p.Height = 256;
    p.Samples.clear();
    p.Expected.clear();
    p.Colour.Gamma = 100000;
    for (std::uint32_t v = 0; v <= 0xFFFF; ++v) {
        p.Samples.push_back({v});
        const std::uint32_t g = (v * 255u + 32767u) / 65535u;
        p.Expected.push_back(0xFF000000u | g * 0x010101u);
    }
    EXPECT_EQ(codec->Decode_Picture(Png_Of(p)).Pixels, p.Expected);

    // A 16-bit picture with no colour information: (64, 64, 64) stays so.
    Picture plain = Make_Picture(PNG_COLOR_TYPE_RGB, 16, false, false, 8);
    plain.Wide = plain.Height = 4;
    plain.Samples.assign(16, {64 * 257, 64 * 257, 64 * 257});
    const Sheet sheet = codec->Decode_Picture(Png_Of(plain));
    EXPECT_EQ(sheet.Pixels, std::vector<std::uint32_t>(16, 0xFF404040u));
}

} // namespace
} // namespace pixmoor::pictures::test
