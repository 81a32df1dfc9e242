#pragma once
// A picture as plain pixels, and the codec that turns it into PNG bytes and
// back.

#include "core/sprite.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pixmoor::pictures {

inline constexpr int Max_Sheet_Columns = Bank_Size;
inline constexpr int Max_Sheet_Scale = 8;

// The largest picture the tool reads, checked from its header before any
// pixel is decoded: what the largest sheet to-png draws can use, 500 cells
// of 32 x 32 at the largest scale, in one row or one column (128,000 pixels
// a side, 32,768,000 pixels in all, 131 MB as 32-bit pixels).
inline constexpr std::uint32_t Max_Picture_Edge = Bank_Size * Sprite_Edge * Max_Sheet_Scale;
inline constexpr std::uint64_t Max_Picture_Pixels =
    std::uint64_t{Bank_Size} * (Sprite_Edge * Max_Sheet_Scale) * (Sprite_Edge * Max_Sheet_Scale);
// Text chunks longer than this are skipped unread: a sheet layout of 500
// sprites takes some 3 kB.
inline constexpr std::size_t Max_Text_Chunk = 16 * 1024;

// Row by row from the top; each pixel 0xAARRGGBB, not premultiplied, so a
// pixel of alpha 0 keeps its colour.
struct Sheet {
    int Wide = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    // The sheet's layout as text, carried in the picture so that a sheet the
    // tool drew is cut back the same way; empty for other pictures.
    std::string Layout;
    // The picture's chunks that ask for a colour conversion (gAMA other than
    // sRGB's, cHRM other than sRGB's, iCCP), which the tool does not make:
    // it takes the stored sample values as they are.
    std::vector<std::string> Colour_Chunks = {};

    std::uint32_t* Row(int y) {
        return Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Wide);
    }
    const std::uint32_t* Row(int y) const {
        return Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Wide);
    }
    std::uint32_t& At(int x, int y) { return Row(y)[x]; }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }
};

class Sheet_Codec {
  public:
    virtual ~Sheet_Codec() = default;
    // The PNG file of the sheet, its layout in a text chunk. Throws Error
    // when it cannot be encoded.
    virtual std::vector<std::uint8_t> Encode_Png(const Sheet& sheet) = 0;
    // The size, layout and colour chunks of the picture in a PNG file's
    // bytes, no pixels: what can be checked before decoding. Throws Error for
    // bytes that are no PNG picture, or one larger than the limits above.
    virtual Sheet Read_Header(std::span<const std::uint8_t> bytes) = 0;
    // The picture with its pixels as stored: no gamma, chromaticity or
    // colour-profile conversion; every colour type and bit depth, 16-bit
    // samples rounded to 8 bits (v x 255 / 65535), tRNS as alpha. Throws
    // Error as Read_Header does, and for a picture that cannot be decoded.
    virtual Sheet Decode_Picture(std::span<const std::uint8_t> bytes) = 0;
};

} // namespace pixmoor::pictures
