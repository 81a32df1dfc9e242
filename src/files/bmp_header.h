#pragma once
// The headers of a BMP picture, read and checked before any pixel is: what
// the picture is, where its pixels lie, and whether the file holds them all.

#include <cstdint>
#include <span>

namespace pixmoor::files {

struct Bmp_Layout {
    std::int32_t Width = 0;
    std::int32_t Height = 0; // rows, always positive
    bool Top_Down = false;   // rows stored top first (a negative height in the file)
    std::uint16_t Bits = 0;  // bits per pixel
    std::uint32_t Compression = 0;
    std::uint32_t Pixel_Offset = 0;
    std::uint64_t Row_Bytes = 0; // one stored row, padded to 4 bytes; 0 when compressed
    // Stored as 8-bit blue, green, red (and a fourth byte unused), so rows
    // can be read directly.
    bool Plain_Rgb = false;
};

// The headers need at most this many bytes from the start of the file.
inline constexpr std::size_t Bmp_Header_Bytes = 14 + 124 + 16;

// Checks the first bytes of a file of file_size bytes (all of it when
// shorter than Bmp_Header_Bytes). Throws Error saying what is wrong: not a
// BMP, a header cut short, no pixels, an unknown pixel format, or pixel data
// that would lie past the end of the file.
Bmp_Layout Check_Bmp(std::span<const std::uint8_t> head, std::uint64_t file_size);

} // namespace pixmoor::files
