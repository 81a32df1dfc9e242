/*
 * Encodes a Sheet as an 8-bit RGBA PNG through libpng's low-level write calls, and decodes PNG
 * bytes through libpng's simplified png_image calls; Make_Png_Codec hands both out behind
 * Sheet_Codec. Encoding appends to a byte vector through a write callback. Any libpng error
 * long-jumps back into Write_Png, which then returns false, and Encode_Png turns that into an
 * Error. The sheet's layout travels in a tEXt chunk keyed by Layout_Keyword. Decoding reads the
 * pixels with libpng, then finds that chunk by walking the raw chunks itself.
 */
#include "tool/png_codec.h"

#include "core/error.h"

#include <png.h>

#include <csetjmp>
#include <string>
#include <string_view>

namespace pixmoor::tool {

namespace {

// Key of the text chunk that carries Sheet::Layout; writing and Find_Text must use the same key
// for a layout to survive a round trip.
constexpr const char* Layout_Keyword = "Pixmoor sheet";

// libpng reports a failure by a long jump back into Write_Png, which owns
// nothing that needs a destructor from its setjmp on.
[[noreturn]] void On_Png_Error(png_structp png, png_const_charp) {
    // The message is dropped: Write_Png's caller only learns that writing failed.
    png_longjmp(png, 1);
}
// Warnings are ignored so that libpng prints nothing of its own.
void On_Png_Warning(png_structp, png_const_charp) {}

// Write callback that appends each block to the vector set as io pointer in Write_Png. An
// exception must not cross libpng's C frames, so a failed insert becomes png_error, which
// long-jumps back to Write_Png.
void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    try {
        out->insert(out->end(), data, data + size);
    } catch (...) {
        png_error(png, "out of memory");
    }
}
// libpng needs a flush callback; a vector in memory has nothing to flush.
void No_Flush(png_structp) {}

bool Write_Png(const Sheet& sheet, std::vector<std::uint8_t>* out) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, On_Png_Error, On_Png_Warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero when On_Png_Error jumps back here; that path and a missing info
    // struct both destroy what exists and report failure.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, Append, No_Flush);
    // 8 bits a channel, RGB plus alpha, not interlaced: four bytes a pixel, one uint32_t of the
    // sheet.
    png_set_IHDR(png, info, static_cast<png_uint_32>(sheet.Wide),
                 static_cast<png_uint_32>(sheet.Height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // libpng copies the text and changes neither string.
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>(Layout_Keyword);
    text.text = const_cast<char*>(sheet.Layout.c_str());
    text.text_length = sheet.Layout.size();
    // An empty layout writes no text chunk, so decoding such a file gives an empty Layout again.
    if (!sheet.Layout.empty()) png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    // A pixel word 0xAARRGGBB lies in memory as B, G, R, A; libpng is given
    // R, G, B, A once told the order is swapped.
    png_set_bgr(png);
    // Rows go straight from the sheet's pixel vector, Wide * 4 bytes each, top row first.
    for (int y = 0; y < sheet.Height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(sheet.Row(y)));
    png_write_end(png, nullptr);
    // On success the struct is freed here as well; out keeps the bytes.
    png_destroy_write_struct(&png, &info);
    return true;
}

// PNG stores chunk lengths as four-byte big-endian integers.
std::uint32_t Big_Endian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

// The text of the first tEXt chunk named `keyword`, walking the chunks
// before the pixel data; empty when there is none.
std::string Find_Text(std::span<const std::uint8_t> bytes, std::string_view keyword) {
    // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, 12 bytes beyond the
    // data. Decode_Picture calls this only after libpng has accepted the bytes.
    std::size_t at = 8; // the signature
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = Big_Endian(&bytes[at]);
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        // Stops at a length that runs past the end, and at the image data, so text placed after
        // IDAT is not found. Subtracting from bytes.size() instead of adding to at keeps a huge
        // length from overflowing.
        if (length > bytes.size() - at - 12 || type == "IDAT" || type == "IEND") break;
        const auto* data = reinterpret_cast<const char*>(&bytes[at + 8]);
        const std::string_view chunk(data, length);
        // A tEXt chunk is the keyword, a zero byte, then the text; with the 13-byte keyword
        // "Pixmoor sheet" the text starts at offset 14.
        if (type == "tEXt" && chunk.size() > keyword.size() &&
            chunk.substr(0, keyword.size()) == keyword && chunk[keyword.size()] == '\0')
            return std::string(chunk.substr(keyword.size() + 1));
        at += 12 + std::size_t{length};
    }
    return {};
}

class Libpng_Codec : public Sheet_Codec {
  public:
    std::vector<std::uint8_t> Encode_Png(const Sheet& sheet) override {
        // Wide is capped at 0x7FFFFFFF / 4 so that a row's byte count, Wide * 4, stays within a
        // signed 32-bit value.
        if (sheet.Wide <= 0 || sheet.Height <= 0 || sheet.Wide > 0x7FFFFFFF / 4)
            throw Error("A sheet of " + std::to_string(sheet.Wide) + " x " +
                        std::to_string(sheet.Height) + " pixels is too large");
        std::vector<std::uint8_t> out;
        if (!Write_Png(sheet, &out)) throw Error("The PNG picture could not be made");
        return out;
    }

    Sheet Decode_Picture(std::span<const std::uint8_t> bytes) override {
        // The simplified API needs a zeroed png_image with its version set before begin_read.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
            throw Error("The file is not a picture (PNG expected)");
        // B, G, R, A bytes: the pixel words 0xAARRGGBB, not premultiplied.
        image.format = PNG_FORMAT_BGRA;
        Sheet sheet;
        sheet.Wide = static_cast<int>(image.width);
        sheet.Height = static_cast<int>(image.height);
        // Checked before any buffer is allocated. The row stride must fit png_int_32, and the
        // pixel count must not pass 2^31: 40000 x 60000 is 2.4e9 pixels and is refused. The image
        // is freed here because no finish_read will follow.
        if (image.width > 0x7FFFFFFF / 4 || image.height > 0x7FFFFFFF ||
            std::uint64_t{image.width} * image.height > (std::uint64_t{1} << 31)) {
            png_image_free(&image);
            throw Error("The picture is too large (" + std::to_string(image.width) + " x " +
                        std::to_string(image.height) + ")");
        }
        sheet.Pixels.resize(std::size_t{image.width} * image.height);
        // BGRA needs no background or colour map. A positive stride stores rows top first, as
        // Sheet expects.
        if (!png_image_finish_read(&image, nullptr, sheet.Pixels.data(),
                                   static_cast<png_int_32>(image.width * 4), nullptr))
            throw Error("The file is not a picture (PNG expected)");
        // The layout comes from a separate walk over the raw bytes, not from libpng's decode.
        sheet.Layout = Find_Text(bytes, Layout_Keyword);
        return sheet;
    }
};

} // namespace

// Each call returns a new codec of its own.
std::unique_ptr<Sheet_Codec> Make_Png_Codec() {
    return std::make_unique<Libpng_Codec>();
}

} // namespace pixmoor::tool
