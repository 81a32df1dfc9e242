/*
 * Checks the palette picture in the assets folder. A small BMP reader that does not depend on the
 * encoder decodes it, so its size and every pixel can be tested against the RGB565 round trip. Its
 * bytes are also compared with what the generator encodes now. The reader returns an empty picture
 * for any file it does not handle, and the size assertions then report that.
 */
#include "asset_makers/palette_picture.h"
#include "colour/colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pixmoor {
namespace {

// Joining the string literals at compile time points the test at the file in the source tree.
const std::string asset_path = PIXMOOR_SOURCE_DIR "/assets/palette.bmp";

std::vector<std::uint8_t> Read_File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty vector, which decodes as an empty picture.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads 1 to 4 bytes little-endian: the bytes 3A 00 00 00 give 0x3A. Callers make sure at plus
// bytes lies within b.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

struct Bmp {
    int wide = 0;
    int height = 0;
    std::vector<TColor> pixels; // row by row from the top
};

// Just enough of BMP for the palette: uncompressed 24-bit, either row order.
Bmp Decode_BMP24(const std::vector<std::uint8_t>& b) {
    Bmp bmp;
    // 54 is the 14-byte file header plus the 40-byte info header.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return bmp;
    const auto offset = Le(b, 10, 4);
    const auto wide = static_cast<std::int32_t>(Le(b, 18, 4));
    const auto height = static_cast<std::int32_t>(Le(b, 22, 4));
    // Requires an info header of at least 40 bytes, 24 bits a pixel and compression 0, which means
    // none.
    if (Le(b, 14, 4) < 40 || Le(b, 28, 2) != 24 || Le(b, 30, 4) != 0 || wide <= 0 || height == 0)
        return bmp;
    // A positive height stores the bottom row first; a negative height means top-down.
    const bool bottom_up = height > 0;
    const int rows = bottom_up ? height : -height;
    // Rows are padded to 4 bytes: 257 pixels take 771 bytes, padded to 772.
    const std::size_t row_size = (static_cast<std::size_t>(wide) * 3 + 3) / 4 * 4;
    if (offset + row_size * static_cast<std::size_t>(rows) > b.size()) return bmp;
    bmp.wide = wide;
    bmp.height = rows;
    for (int y = 0; y < rows; ++y) {
        const std::size_t row = static_cast<std::size_t>(bottom_up ? rows - 1 - y : y);
        for (int x = 0; x < wide; ++x) {
            const std::size_t at = offset + row * row_size + static_cast<std::size_t>(x) * 3;
            // Pixels are stored as blue, green, red.
            bmp.pixels.push_back(RGB_To_Color(b[at + 2], b[at + 1], b[at]));
        }
    }
    return bmp;
}

TEST(Palette_Asset, HoldsOnlyColoursTheBoardShowsExactly) {
    const Bmp bmp = Decode_BMP24(Read_File(asset_path));
    ASSERT_EQ(bmp.wide, 257) << asset_path;
    ASSERT_EQ(bmp.height, 401);
    const auto inexact = std::find_if(bmp.pixels.begin(), bmp.pixels.end(), [](TColor c) {
        return RGB565_To_Color(Color_To_RGB565(c)) != c;
    });
    // The failing index becomes x, y using the width 257.
    EXPECT_EQ(inexact, bmp.pixels.end())
        << "pixel " << (inexact - bmp.pixels.begin()) % 257 << ", "
        << (inexact - bmp.pixels.begin()) / 257 << " changes in an RGB565 save";

    // Black, the board's white at the top left, and the eight colours of the
    // 8-colour text format as an RGB565 save stores them.
    EXPECT_EQ(bmp.pixels[0], 0x00F8FCF8u);
    for (const TColor c :
         {0x000000u, 0xF80000u, 0xF8FC00u, 0x00FC00u, 0x0000F8u, 0xF800F8u, 0x00FCF8u, 0xF8FCF8u})
        EXPECT_NE(std::find(bmp.pixels.begin(), bmp.pixels.end(), c), bmp.pixels.end())
            << std::hex << "0x" << c << " is missing";
}

TEST(Palette_Asset, IsWhatTheGeneratorMakes) {
    EXPECT_TRUE(Read_File(asset_path) == Encode_BMP24(Make_Palette_Picture()))
        << "regenerate with: make_palette assets/palette.bmp";
}

} // namespace
} // namespace pixmoor
