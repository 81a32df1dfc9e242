/*
 * Reads a BMP file's first bytes into a Bmp_Layout and refuses, with an Error that names the
 * problem, any picture the program cannot read. Check_Bmp reads the file header, then either the
 * 12-byte core header or one of the longer info headers. It then checks the bits per pixel and the
 * compression, and confirms that the pixel data starts inside the file. Uncompressed pictures also
 * get their padded row length, a check that every row fits in file_size, and the Plain_Rgb flag;
 * run-length ones return before any of these.
 */
#include "files/bmp_header.h"

#include "core/error.h"
#include "files/byte_order.h"

#include <string>

namespace pixmoor::files {

namespace {

// Compression codes of the info header; a core header has no such field, so its Compression stays
// BI_RGB.
constexpr std::uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3,
                        BI_ALPHABITFIELDS = 6;

// Neither helper checks bounds: each caller first makes sure head holds the bytes it reads.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return Read_U16_Le(b.data() + at);
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return Read_U32_Le(b.data() + at);
}

} // namespace

Bmp_Layout Check_Bmp(std::span<const std::uint8_t> head, std::uint64_t file_size) {
    // Without this, a head longer than the file would let the size checks below pass on bytes the
    // file does not have.
    if (head.size() > file_size) head = head.first(static_cast<std::size_t>(file_size));
    if (head.size() < 2 || head[0] != 'B' || head[1] != 'M') throw Error("It is not a BMP picture");
    if (head.size() < 18) throw Error("Its header is cut short");
    const std::uint32_t info_size = U32(head, 14);
    const bool core = info_size == 12;
    if (!core && info_size != 40 && info_size != 52 && info_size != 56 && info_size != 64 &&
        info_size != 108 && info_size != 124)
        throw Error("Its header is of an unknown kind (" + std::to_string(info_size) + " bytes)");
    // From here every field read lies inside head: the core fields end at byte 26, the others at
    // 34, both within 14 + info_size.
    if (head.size() < 14 + info_size) throw Error("Its header is cut short");

    Bmp_Layout layout;
    layout.Pixel_Offset = U32(head, 10);
    std::int64_t height = 0;
    if (core) {
        layout.Width = static_cast<std::int32_t>(U16(head, 18));
        height = U16(head, 20);
        layout.Bits = static_cast<std::uint16_t>(U16(head, 24));
    } else {
        layout.Width = static_cast<std::int32_t>(U32(head, 18));
        height = static_cast<std::int32_t>(U32(head, 22));
        layout.Bits = static_cast<std::uint16_t>(U16(head, 28));
        layout.Compression = U32(head, 30);
    }
    // Height is 64-bit, so negating the most negative 32-bit value cannot overflow and the test
    // below refuses the resulting 2^31; a width of 2^31 or more reads back negative and is refused
    // too.
    layout.Top_Down = height < 0;
    if (height < 0) height = -height;
    if (layout.Width <= 0 || height <= 0 || height > 0x7FFFFFFF)
        throw Error("The picture has no pixels");
    layout.Height = static_cast<std::int32_t>(height);

    const std::uint16_t bits = layout.Bits;
    const bool known_bits =
        bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const std::uint32_t c = layout.Compression;
    const bool uncompressed = c == BI_RGB || c == BI_BITFIELDS || c == BI_ALPHABITFIELDS;
    if (!known_bits || (!uncompressed && c != BI_RLE8 && c != BI_RLE4))
        throw Error("Its pixel format is not one this program reads (" + std::to_string(bits) +
                    " bits, compression " + std::to_string(c) + ")");
    if (layout.Pixel_Offset < 14 + info_size || layout.Pixel_Offset > file_size)
        throw Error("The file ends before its pixel data does");
    // Run-length data has no fixed row length, so Row_Bytes stays 0 and no length check is made
    // here.
    if (!uncompressed) return layout;

    // Rows are padded to whole 32-bit words, e.g. width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
    // bytes; the 64-bit product cannot overflow.
    layout.Row_Bytes =
        (std::uint64_t{static_cast<std::uint32_t>(layout.Width)} * bits + 31) / 32 * 4;
    const std::uint64_t needed = layout.Pixel_Offset + layout.Row_Bytes * layout.Height;
    if (needed > file_size)
        throw Error("The file ends before its pixel data does (it holds " +
                    std::to_string(file_size) + " bytes, the picture needs " +
                    std::to_string(needed) + ")");

    // 24 bits are always blue, green, red; 32 bits are when no masks say
    // otherwise, or when the masks say just that.
    if (bits == 24 && c == BI_RGB) layout.Plain_Rgb = true;
    if (bits == 32 && c == BI_RGB) layout.Plain_Rgb = true;
    if (bits == 32 && c == BI_BITFIELDS) {
        constexpr std::size_t masks = 14 + 40; // after a short header, or inside a long one
        // With a 40-byte header the masks follow it and head may end before them; Plain_Rgb then
        // stays false.
        if (head.size() >= masks + 12)
            layout.Plain_Rgb = U32(head, masks) == 0x00FF0000 &&
                               U32(head, masks + 4) == 0x0000FF00 &&
                               U32(head, masks + 8) == 0x000000FF;
    }
    return layout;
}

} // namespace pixmoor::files
