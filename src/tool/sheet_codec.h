#pragma once
// A picture as plain pixels, and the codec that turns it into PNG bytes and
// back.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pixmoor::tool {

// Row by row from the top; each pixel 0xAARRGGBB, not premultiplied, so a
// pixel of alpha 0 keeps its colour.
struct Sheet {
    int Wide = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    // The sheet's layout as text, carried in the picture so that a sheet the
    // tool drew is cut back the same way; empty for other pictures.
    std::string Layout;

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
    // The picture in a PNG file's bytes, with the layout it carries. Throws
    // Error for bytes that are no readable PNG picture.
    virtual Sheet Decode_Picture(std::span<const std::uint8_t> bytes) = 0;
};

} // namespace pixmoor::tool
