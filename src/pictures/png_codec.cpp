#include "pictures/png_codec.h"

#include "core/error.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace pixmoor::pictures {

namespace {

constexpr const char* Layout_Keyword = "Pixmoor sheet";

// libpng reports a failure by a long jump back into Write_Png, which owns
// nothing that needs a destructor from its setjmp on.
[[noreturn]] void On_Png_Error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void On_Png_Warning(png_structp, png_const_charp) {}

void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    try {
        out->insert(out->end(), data, data + size);
    } catch (...) {
        png_error(png, "out of memory");
    }
}
void No_Flush(png_structp) {}

bool Write_Png(const Sheet& sheet, std::vector<std::uint8_t>* out) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, On_Png_Error, On_Png_Warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, Append, No_Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(sheet.Wide),
                 static_cast<png_uint_32>(sheet.Height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // libpng copies the text and changes neither string.
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>(Layout_Keyword);
    text.text = const_cast<char*>(sheet.Layout.c_str());
    text.text_length = sheet.Layout.size();
    if (!sheet.Layout.empty()) png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    // A pixel word 0xAARRGGBB lies in memory as B, G, R, A; libpng is given
    // R, G, B, A once told the order is swapped.
    png_set_bgr(png);
    for (int y = 0; y < sheet.Height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(sheet.Row(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::uint32_t Big_Endian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// What the chunks before the pixel data say that libpng is not asked for:
// the sheet layout, and whether the picture asks for a colour conversion.
struct Chunk_Facts {
    std::string Layout;
    std::vector<std::string> Colour_Chunks;
};

// sRGB's own gamma (1 / 2.2) and chromaticities, as the chunks store them:
// a picture that states only these asks for nothing beyond its values.
constexpr std::uint32_t Srgb_Gamma = 45455;
constexpr std::uint32_t Srgb_Chromaticities[8] = {31270, 32900, 64000, 33000,
                                                  30000, 60000, 15000, 6000};

// Whether a colour chunk states only what sRGB is anyway.
bool Srgb_Values(std::string_view type, const std::uint8_t* data, std::uint32_t length) {
    if (type == "gAMA") return length == 4 && Big_Endian(data) == Srgb_Gamma;
    if (type != "cHRM" || length != 32) return false;
    for (std::size_t k = 0; k < 8; ++k)
        if (Big_Endian(data + 4 * k) != Srgb_Chromaticities[k]) return false;
    return true;
}

Chunk_Facts Walk_Chunks(std::span<const std::uint8_t> bytes) {
    Chunk_Facts facts;
    bool layout_found = false;
    std::size_t at = sizeof Signature;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = Big_Endian(&bytes[at]);
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (length > bytes.size() - at - 12 || type == "IDAT" || type == "IEND") break;
        const std::uint8_t* data = &bytes[at + 8];
        const std::string_view chunk(reinterpret_cast<const char*>(data), length);
        const std::string_view keyword(Layout_Keyword);
        if (type == "tEXt" && !layout_found && length <= Max_Text_Chunk &&
            chunk.size() > keyword.size() && chunk.substr(0, keyword.size()) == keyword &&
            chunk[keyword.size()] == '\0') {
            facts.Layout = std::string(chunk.substr(keyword.size() + 1));
            layout_found = true;
        } else if (type == "gAMA" || type == "cHRM" || type == "iCCP") {
            if (!Srgb_Values(type, data, length) &&
                std::find(facts.Colour_Chunks.begin(), facts.Colour_Chunks.end(), type) ==
                    facts.Colour_Chunks.end())
                facts.Colour_Chunks.emplace_back(type);
        }
        at += 12 + std::size_t{length};
    }
    return facts;
}

// The picture's bytes as libpng reads them, and its last error message.
struct Png_Input {
    std::span<const std::uint8_t> Bytes;
    std::size_t At = 0;
    char Message[200] = {};
};

[[noreturn]] void On_Read_Error(png_structp png, png_const_charp message) {
    auto* input = static_cast<Png_Input*>(png_get_error_ptr(png));
    std::snprintf(input->Message, sizeof input->Message, "%s", message);
    png_longjmp(png, 1);
}

void Read_Bytes(png_structp png, png_bytep data, png_size_t size) {
    auto* input = static_cast<Png_Input*>(png_get_io_ptr(png));
    if (size > input->Bytes.size() - input->At) png_error(png, "the file ends inside the picture");
    std::memcpy(data, input->Bytes.data() + input->At, size);
    input->At += size;
}

[[noreturn]] void Not_A_Picture() {
    throw Error("The file is not a picture (PNG expected)");
}

// The size in the header, checked against the limits before libpng sees
// the picture, so that no size it announces costs memory or time.
void Check_Size(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sizeof Signature || std::memcmp(bytes.data(), Signature, sizeof Signature))
        Not_A_Picture();
    if (bytes.size() < 8 + 8 + 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0)
        throw Error("The PNG picture is damaged: it has no header");
    const std::uint32_t wide = Big_Endian(&bytes[16]);
    const std::uint32_t high = Big_Endian(&bytes[20]);
    if (wide > Max_Picture_Edge || high > Max_Picture_Edge ||
        std::uint64_t{wide} * high > Max_Picture_Pixels)
        throw Error("The picture of " + std::to_string(wide) + " x " + std::to_string(high) +
                    " pixels is larger than the tool reads (" + std::to_string(Max_Picture_Edge) +
                    " pixels a side, " + std::to_string(Max_Picture_Pixels) + " in all)");
}

// libpng's reading state for one picture.
class Png_Reader {
  public:
    explicit Png_Reader(std::span<const std::uint8_t> bytes) {
        input_.Bytes = bytes;
        png_ =
            png_create_read_struct(PNG_LIBPNG_VER_STRING, &input_, On_Read_Error, On_Png_Warning);
        if (png_) info_ = png_create_info_struct(png_);
        if (!png_ || !info_) {
            png_destroy_read_struct(&png_, &info_, nullptr);
            throw Error("Out of memory");
        }
        png_set_read_fn(png_, &input_, Read_Bytes);
        // Only the header, the palette, tRNS and the pixels are read; every
        // other chunk is skipped unread, whatever length it claims.
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_set_user_limits(png_, Max_Picture_Edge, Max_Picture_Edge);
        png_set_chunk_cache_max(png_, 100);
        png_set_chunk_malloc_max(png_, Max_Chunk_Bytes);
    }
    ~Png_Reader() { png_destroy_read_struct(&png_, &info_, nullptr); }
    Png_Reader(const Png_Reader&) = delete;
    Png_Reader& operator=(const Png_Reader&) = delete;

    // Throws Error naming what libpng found wrong.
    void Check(bool done) const {
        if (!done) throw Error(std::string("The PNG picture is damaged: ") + input_.Message);
    }

    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

  private:
    // No chunk libpng allocates for may be larger than a picture file.
    static constexpr png_alloc_size_t Max_Chunk_Bytes = 64 * 1024 * 1024;
    Png_Input input_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// libpng reports a failure by a long jump back here; nothing from the
// setjmp on needs a destructor.
bool Read_Info(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    return true;
}

// Every kind of picture becomes 8-bit B, G, R, A bytes (the pixel words
// 0xAARRGGBB) of the stored samples: palettes and grey expanded, tRNS made
// alpha, 16 bits rounded to 8; no gamma is asked for, so none is applied.
bool Set_Transforms(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    const int colour = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (trns) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !trns) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

// Each pass of an interlaced picture fills its pixels into the rows.
bool Read_Rows(png_structp png, Sheet* sheet) {
    if (setjmp(png_jmpbuf(png))) return false;
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < sheet->Height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(sheet->Row(y)), nullptr);
    return true;
}

class Libpng_Codec : public Sheet_Codec {
  public:
    std::vector<std::uint8_t> Encode_Png(const Sheet& sheet) override {
        if (sheet.Wide <= 0 || sheet.Height <= 0 || sheet.Wide > 0x7FFFFFFF / 4)
            throw Error("A sheet of " + std::to_string(sheet.Wide) + " x " +
                        std::to_string(sheet.Height) + " pixels is too large");
        std::vector<std::uint8_t> out;
        if (!Write_Png(sheet, &out)) throw Error("The PNG picture could not be made");
        return out;
    }

    Sheet Read_Header(std::span<const std::uint8_t> bytes) override {
        Check_Size(bytes);
        Png_Reader reader(bytes);
        reader.Check(Read_Info(reader.Png(), reader.Info()));
        Sheet sheet;
        sheet.Wide = static_cast<int>(png_get_image_width(reader.Png(), reader.Info()));
        sheet.Height = static_cast<int>(png_get_image_height(reader.Png(), reader.Info()));
        Chunk_Facts facts = Walk_Chunks(bytes);
        sheet.Layout = std::move(facts.Layout);
        sheet.Colour_Chunks = std::move(facts.Colour_Chunks);
        return sheet;
    }

    Sheet Decode_Picture(std::span<const std::uint8_t> bytes) override {
        Sheet sheet = Read_Header(bytes);
        sheet.Pixels.resize(static_cast<std::size_t>(sheet.Wide) *
                            static_cast<std::size_t>(sheet.Height));
        Png_Reader reader(bytes);
        reader.Check(Read_Info(reader.Png(), reader.Info()));
        reader.Check(Set_Transforms(reader.Png(), reader.Info()));
        if (png_get_rowbytes(reader.Png(), reader.Info()) !=
            4 * static_cast<std::size_t>(sheet.Wide))
            throw Error("The PNG picture is of a kind the tool cannot read");
        reader.Check(Read_Rows(reader.Png(), &sheet));
        return sheet;
    }
};

} // namespace

std::unique_ptr<Sheet_Codec> Make_Png_Codec() {
    return std::make_unique<Libpng_Codec>();
}

} // namespace pixmoor::pictures
