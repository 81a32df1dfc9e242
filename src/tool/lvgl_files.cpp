/*
 * Turns a bank's sprites into the text of an LVGL header and C source. Make_Lvgl_Files reads each
 * sprite's words straight from the bank file's records and maps them through Colour_Of to RGB565
 * colours or Clear. It gathers them in a Sprite_Image, which takes RGB565A8 when a pixel is Clear
 * and RGB565 otherwise, and with Indexed a Palette_Maker shared by every sprite may switch it to
 * an indexed format. Put_Data writes each image's data as its own static variable through
 * Put_Values, while one descriptor per sprite is collected and written as the images array at the
 * end. Header_Text builds the header with its version guards, macros and declaration.
 */
#include "tool/lvgl_files.h"

#include "core/error.h"
#include "tool/tool_cli.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pixmoor::tool {

namespace {

constexpr std::size_t Values_A_Line = 16;
// A transparent pixel among the colours.
constexpr std::int32_t Clear = -1;

// Row_Of indexes Format_Rows by the Lvgl_Format value, so the rows must stay in the enum's order.
struct Format_Row {
    Lvgl_Format Format;
    int Bits; // of an index; 0 for the plain formats
    std::string_view V9_Name;
    std::string_view V8_Name;
};

constexpr std::array<Format_Row, 6> Format_Rows = {{
    {Lvgl_Format::RGB565, 0, "LV_COLOR_FORMAT_RGB565", "LV_IMG_CF_TRUE_COLOR"},
    {Lvgl_Format::RGB565A8, 0, "LV_COLOR_FORMAT_RGB565A8", "LV_IMG_CF_RGB565A8"},
    {Lvgl_Format::I1, 1, "LV_COLOR_FORMAT_I1", "LV_IMG_CF_INDEXED_1BIT"},
    {Lvgl_Format::I2, 2, "LV_COLOR_FORMAT_I2", "LV_IMG_CF_INDEXED_2BIT"},
    {Lvgl_Format::I4, 4, "LV_COLOR_FORMAT_I4", "LV_IMG_CF_INDEXED_4BIT"},
    {Lvgl_Format::I8, 8, "LV_COLOR_FORMAT_I8", "LV_IMG_CF_INDEXED_8BIT"},
}};

const Format_Row& Row_Of(Lvgl_Format f) {
    return Format_Rows[static_cast<std::size_t>(f)];
}

// One sprite as its images see it: colour or Clear, row by row.
struct Sprite_Image {
    int Wide = 0;
    int Height = 0;
    std::vector<std::int32_t> Pixels;
    bool Has_Clear = false;
    // Indexed: the palette (Clear first when there is one) and each pixel's
    // place in it.
    Lvgl_Format Format = Lvgl_Format::RGB565;
    std::vector<std::int32_t> Palette;
    std::vector<std::uint8_t> Index;

    // Two bytes a pixel for RGB565, three when the alpha plane follows: a 16 x 16 sprite with a
    // transparent pixel takes 768.
    std::size_t Plain_Bytes() const {
        return std::size_t(Has_Clear ? 3 : 2) * std::size_t(Wide) * std::size_t(Height);
    }
    // Indexed rows are whole bytes: 5 pixels of 4 bits need (20 + 7) / 8 = 3.
    int Stride() const {
        const int bits = Row_Of(Format).Bits;
        return bits == 0 ? 2 * Wide : (Wide * bits + 7) / 8;
    }
    // An indexed image is a palette of 4 bytes for each of the 2^bits entries, used or not, then
    // the rows: I4 at 5 x 5 takes 64 + 3 x 5 = 79 bytes.
    std::size_t Bytes() const {
        const int bits = Row_Of(Format).Bits;
        if (bits == 0) return Plain_Bytes();
        return 4 * (std::size_t{1} << bits) + std::size_t(Stride()) * std::size_t(Height);
    }
};

// Each colour's place in the palette being made, reused from sprite to
// sprite: only the places set are cleared again.
class Palette_Maker {
  public:
    // Slot colour + 1 for each 16-bit colour and slot 0 for Clear; -1 means the colour is not yet
    // in the palette.
    Palette_Maker() : place_(0x10001, -1) {}

    // Indexes the sprite when its colours fit 256 and that takes fewer bytes.
    void Index(Sprite_Image& s) {
        s.Palette.clear();
        s.Index.resize(s.Pixels.size());
        if (s.Has_Clear) Place_Of(s, Clear);
        for (std::size_t i = 0; i < s.Pixels.size(); ++i) {
            const int place = Place_Of(s, s.Pixels[i]);
            // A colour past the 256th stops the scan; the palette then holds 257 entries and the
            // sprite keeps its plain format below.
            if (place < 0) break;
            s.Index[i] = static_cast<std::uint8_t>(place);
        }
        // Only the slots this sprite set are reset, which leaves the table clean for the next
        // sprite; it runs before the early return so an overfull palette is reset too.
        for (const std::int32_t colour : s.Palette)
            place_[static_cast<std::size_t>(colour + 1)] = -1;
        if (s.Palette.size() > 256) return;
        // The narrowest index that holds the palette is tried and kept only when it takes fewer
        // bytes than the plain format; no wider index follows it. A 2 x 2 sprite of 3 colours as
        // I2 needs 16 + 2 = 18 bytes against 8 plain, so it stays plain.
        for (const Lvgl_Format f :
             {Lvgl_Format::I1, Lvgl_Format::I2, Lvgl_Format::I4, Lvgl_Format::I8}) {
            if (s.Palette.size() > (std::size_t{1} << Row_Of(f).Bits)) continue;
            const Lvgl_Format plain = s.Format;
            s.Format = f;
            if (s.Bytes() >= s.Plain_Bytes()) s.Format = plain;
            return;
        }
    }

  private:
    // The colour's place, added when new; -1 once there are more than 256.
    int Place_Of(Sprite_Image& s, std::int32_t colour) {
        int& place = place_[static_cast<std::size_t>(colour + 1)];
        if (place < 0) {
            place = static_cast<int>(s.Palette.size());
            s.Palette.push_back(colour);
        }
        // The 257th colour still gets its slot set, which the reset in Index clears.
        return s.Palette.size() > 256 ? -1 : place;
    }

    std::vector<int> place_;
};

// Values as the rows of an initialiser, Values_A_Line to a line, in hex of
// the digits given: the C file of a full bank is megabytes of them, so each
// line is made in place and appended once.
template <typename Value_Of>
void Put_Values(std::string& c, std::size_t count, int digits, Value_Of value_of) {
    static constexpr char hex[] = "0123456789ABCDEF";
    // Room for 3 spaces, 16 values of up to 4 digits at 8 characters each (" 0x", the digits, the
    // comma) and the newline.
    char line[4 + Values_A_Line * 8 + 1];
    for (std::size_t start = 0; start < count; start += Values_A_Line) {
        char* at = line;
        for (int k = 0; k < 3; ++k)
            *at++ = ' ';
        for (std::size_t i = start; i < std::min(count, start + Values_A_Line); ++i) {
            const std::uint32_t value = value_of(i);
            *at++ = ' ';
            *at++ = '0';
            *at++ = 'x';
            // Exactly digits hex digits, the highest first: 0xF800 with 4 digits is written F800;
            // bits above them are left out.
            for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
                *at++ = hex[(value >> shift) & 0xF];
            *at++ = ',';
        }
        *at++ = '\n';
        c.append(line, at);
    }
}

// A channel of 5 or 6 bits as 8, its top bits repeated: what LVGL takes
// back to 5 or 6 by its top bits.
std::uint32_t Widened(std::uint32_t value, int bits) {
    // For 5 bits, 0x1F gives 0xF8 | 0x07 = 0xFF and 0x10 gives 0x80 | 0x04 = 0x84; for 6 bits,
    // 0x3F gives 0xFC | 0x03 = 0xFF.
    return (value << (8 - bits)) | (value >> (2 * bits - 8));
}

// A palette entry as lv_color32_t lays it out: blue, green, red, alpha.
std::array<std::uint32_t, 4> Palette_Entry(std::int32_t colour) {
    if (colour == Clear) return {0, 0, 0, 0};
    const auto v = static_cast<std::uint32_t>(colour);
    // RGB565 holds blue in bits 0 to 4, green in 5 to 10 and red in 11 to 15.
    return {Widened(v & 0x1F, 5), Widened((v >> 5) & 0x3F, 6), Widened(v >> 11, 5), 0xFF};
}

std::string Image_Name(const std::string& n, int k) {
    return n + "_image_" + std::to_string(k);
}

// The data of one image: a variable of its own, so that its words are
// aligned for LVGL's 16-bit reads.
void Put_Data(std::string& c, const Sprite_Image& s, const std::string& name) {
    const std::size_t pixels = s.Pixels.size();
    const auto colour = [&](std::size_t i) {
        // In RGB565A8 a Clear pixel's colour word is 0; its alpha of 0 hides it.
        return static_cast<std::uint32_t>(s.Pixels[i] == Clear ? 0 : s.Pixels[i]);
    };
    switch (s.Format) {
    case Lvgl_Format::RGB565:
        c += "static const uint16_t " + name + "[" + std::to_string(pixels) + "] = {\n";
        Put_Values(c, pixels, 4, colour);
        c += "};\n";
        return;
    // A struct keeps the colour words and the alpha bytes in one object, the alpha right after the
    // colours, so the descriptor's single data pointer reaches both.
    case Lvgl_Format::RGB565A8:
        // The alpha plane follows the colours, as LVGL reads it.
        c += "static const struct {\n    uint16_t colours[" + std::to_string(pixels) +
             "];\n    uint8_t alpha[" + std::to_string(pixels) + "];\n} " + name + " = {{\n";
        Put_Values(c, pixels, 4, colour);
        c += "}, {\n";
        Put_Values(c, pixels, 2, [&](std::size_t i) { return s.Pixels[i] == Clear ? 0u : 0xFFu; });
        c += "}};\n";
        return;
    default:
        break;
    }
    // An indexed image is one byte array of Bytes(): the palette, then the packed rows.
    const int bits = Row_Of(s.Format).Bits;
    const std::size_t entries = std::size_t{1} << bits;
    const auto stride = static_cast<std::size_t>(s.Stride());
    c += "static const uint8_t " + name + "[" + std::to_string(s.Bytes()) + "] = {\n";
    c += "    /* palette: blue, green, red, alpha */\n";
    // Byte i is byte i % 4 of entry i / 4; entries past the palette are zeros, so all 2^bits
    // entries are present.
    Put_Values(c, 4 * entries, 2, [&](std::size_t i) {
        const std::size_t entry = i / 4;
        return entry < s.Palette.size() ? Palette_Entry(s.Palette[entry])[i % 4] : 0u;
    });
    c += "    /* pixels, the leftmost in the highest bits */\n";
    const auto wide = static_cast<std::size_t>(s.Wide);
    Put_Values(c, stride * static_cast<std::size_t>(s.Height), 2, [&](std::size_t i) {
        // Output byte i is byte i % stride of row i / stride and holds the 8 / bits pixels from (i
        // % stride) * 8 / bits on.
        const std::size_t y = i / stride, first = (i % stride) * 8 / static_cast<std::size_t>(bits);
        std::uint32_t byte = 0;
        for (std::size_t x = first; x < first + 8 / static_cast<std::size_t>(bits); ++x) {
            // Shifting before each OR puts the leftmost pixel in the highest bits, and pixels past
            // Wide add zero bits: with 2 bits and Wide 5, a row's second byte holds pixel 4 in its
            // top two bits.
            byte <<= bits;
            if (x < wide) byte |= s.Index[y * wide + x];
        }
        return byte;
    });
    c += "};\n";
}

// What Lvgl_Colour gives, Clear for nothing: the loop over every pixel of a
// bank calls it.
inline std::int32_t Colour_Of(std::uint16_t word, files::Pixel_Encoding encoding,
                              std::optional<std::uint16_t> key) {
    // In RGB565 only the key word is transparent; every other word is its own colour.
    if (encoding == files::Pixel_Encoding::RGB565) return key && word == *key ? Clear : word;
    // In ARGB1555 a clear bit 15 marks a transparent pixel.
    if ((word & 0x8000u) == 0) return Clear;
    // Red moves from bits 10 to 14 up to 11 to 15, and the 5 green bits become 6 by repeating the
    // top one: 0xFFFF gives 0xF800 | 0x07E0 | 0x1F = 0xFFFF, and 0x8000 gives 0.
    const unsigned green = (word >> 5) & 0x1Fu;
    return static_cast<std::int32_t>(((word & 0x7C00u) << 1) |
                                     (((green << 1) | (green >> 4)) << 5) | (word & 0x1Fu));
}

std::string Header_Text(const Lvgl_Options& o, std::size_t count, bool v9) {
    const std::string n = Lower(o.Name);
    const std::string N = Upper(o.Name);
    const std::string guard = "PIXMOOR_LVGL_" + N + "_H_INCLUDED";
    const std::string version = v9 ? "9" : "8";
    const std::string type = v9 ? "lv_image_dsc_t" : "lv_img_dsc_t";
    const std::string last = std::to_string(o.First + static_cast<int>(count) - 1);
    std::string h = "/* " + Comment_Safe(o.Header_File) + ": the sprite bank \"" + n + "\" (" +
                    std::to_string(count) + (count == 1 ? " sprite" : " sprites") + ", " +
                    std::to_string(o.First) + " to " + last + ") as LVGL " + version +
                    " images,\n * made by pixmoor-tool from " + Comment_Safe(o.Bank_File) +
                    ". Its data is in " + Comment_Safe(o.Source_File) +
                    ": compile that file once\n * into the firmware and include this one "
                    "wherever the sprites are used.\n *\n";
    h += " * " + n + "_images[k - " + N + "_FIRST] is sprite k at its own width and height:\n" +
         " *     " + (v9 ? "lv_image_set_src" : "lv_img_set_src") + "(image, &" + n +
         "_images[k - " + N + "_FIRST]);\n" +
         " * A sprite whose pixels are all opaque is RGB565, one with transparent\n"
         " * pixels RGB565A8 (alpha 0 or 255)";
    if (o.Indexed) h += ", one of few colours indexed (2, 4, 16\n * or 256) where that is smaller";
    h += ". On a 16-bit display every opaque pixel\n * shows exactly its colour. All data is "
         "const.\n */\n";
    h += "#ifndef " + guard + "\n#define " + guard + "\n\n#include \"lvgl.h\"\n\n";
    // The build stops when the header is compiled against an LVGL major version other than the one
    // it was made for.
    h += "#if LVGL_VERSION_MAJOR != " + version + "\n#error \"" + o.Header_File +
         " holds images for LVGL " + version + " (pixmoor-tool to-lvgl --lvgl " + version +
         ")\"\n#endif\n";
    // LVGL 8 images here are plain 16-bit words, so LVGL 8 must use 16-bit colour without the byte
    // swap.
    if (!v9)
        h += "#if LV_COLOR_DEPTH != 16 || LV_COLOR_16_SWAP\n#error \"" + o.Header_File +
             " holds images for LV_COLOR_DEPTH 16 with LV_COLOR_16_SWAP 0\"\n#endif\n";
    h += "\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
    h += "#define " + N + "_COUNT " + std::to_string(count) + "\n";
    h += "#define " + N + "_FIRST " + std::to_string(o.First) + "\n\n";
    if (!o.Names_Enum.empty()) h += o.Names_Enum + "\n";
    h += "extern const " + type + " " + n + "_images[" + N + "_COUNT];\n\n";
    h += "#ifdef __cplusplus\n}\n#endif\n\n#endif /* " + guard + " */\n";
    return h;
}

} // namespace

std::optional<std::uint16_t> Lvgl_Colour(std::uint16_t word, files::Pixel_Encoding encoding,
                                         std::optional<std::uint16_t> key) {
    const std::int32_t colour = Colour_Of(word, encoding, key);
    if (colour == Clear) return std::nullopt;
    return static_cast<std::uint16_t>(colour);
}

Lvgl_Files Make_Lvgl_Files(std::span<const std::uint8_t> bank_file,
                           std::span<const TSprite> sprites, const Lvgl_Options& o) {
    const std::string n = Lower(o.Name);
    const std::string N = Upper(o.Name);
    const bool v9 = o.Version == Lvgl_Version::V9;
    const std::size_t count = sprites.size();
    const auto first = static_cast<std::size_t>(o.First);
    // Sprite k is read from record first + k, so the file must hold first + count records.
    if (bank_file.size() < files::Bank_File_Bytes(first + count))
        throw Error("The bank holds fewer records than its sprites");

    Lvgl_Files out;
    out.Files.Header = Header_Text(o, count, v9);
    std::string& c = out.Files.Source;
    c.reserve(count * 16000 + 2000);
    c = "/* " + Comment_Safe(o.Source_File) + ": the images of the sprite bank \"" + n +
        "\" for LVGL " + (v9 ? "9" : "8") + ", made by\n * pixmoor-tool from " +
        Comment_Safe(o.Bank_File) + ". Declared in " + Comment_Safe(o.Header_File) + ".\n */\n";
    c += "#include \"" + o.Header_File + "\"\n\n";

    // One Palette_Maker serves all sprites, so its table of 0x10001 slots is made once.
    Palette_Maker palettes;
    std::string descriptors;
    for (std::size_t k = 0; k < count; ++k) {
        const int number = static_cast<int>(first + k);
        const int wide = sprites[k].Wide, high = sprites[k].Height;
        // LVGL 8's image widget draws nothing of an image 1 pixel wide or
        // high (its tiling loop ends before the first tile): such a sprite
        // gets a transparent second column or row there.
        Sprite_Image s;
        s.Wide = v9 ? wide : std::max(wide, 2);
        s.Height = v9 ? high : std::max(high, 2);
        // Records keep rows Sprite_Edge words apart whatever the sprite's width, hence the index
        // Sprite_Edge * y + x.
        const auto record = files::Record_Words_Of(bank_file, first + k);
        s.Pixels.reserve(std::size_t(s.Wide) * std::size_t(s.Height));
        for (int y = 0; y < s.Height; ++y)
            for (int x = 0; x < s.Wide; ++x) {
                // Pixels added beyond the sprite for LVGL 8 are Clear: a 1 x 5 sprite becomes 2 x
                // 5 with a clear right column, and so RGB565A8.
                const std::int32_t colour =
                    x < wide && y < high
                        ? Colour_Of(record[static_cast<std::size_t>(Sprite_Edge * y + x)],
                                    o.Encoding, o.Key)
                        : Clear;
                s.Pixels.push_back(colour);
                s.Has_Clear = s.Has_Clear || colour == Clear;
            }
        s.Format = s.Has_Clear ? Lvgl_Format::RGB565A8 : Lvgl_Format::RGB565;
        if (o.Indexed) palettes.Index(s);
        out.Plain_Bytes += s.Plain_Bytes();
        out.Data_Bytes += s.Bytes();

        const std::string name = Image_Name(n, number);
        c += "/* sprite " + std::to_string(number) + ": " + std::to_string(wide) + " x " +
             std::to_string(high) + " */\n";
        Put_Data(c, s, name);
        c += "\n";
        const Format_Row& row = Row_Of(s.Format);
        descriptors += "    {.header = {";
        // LVGL 9 headers carry the magic and cf, LVGL 8 headers cf and always_zero; stride is set
        // only for LVGL 9.
        descriptors += v9 ? ".magic = LV_IMAGE_HEADER_MAGIC, .cf = " + std::string(row.V9_Name)
                          : ".cf = " + std::string(row.V8_Name) + ", .always_zero = 0";
        descriptors += ", .w = " + std::to_string(s.Wide) + ", .h = " + std::to_string(s.Height);
        if (v9) descriptors += ", .stride = " + std::to_string(s.Stride());
        // data points at the image's variable, array or struct, as bytes, and data_size is the
        // Bytes() that sized it.
        descriptors += "},\n     .data_size = " + std::to_string(s.Bytes()) +
                       ", .data = (const uint8_t *)&" + name + "}, /* " + std::to_string(number) +
                       " */\n";
    }
    // The descriptors array follows every data variable whose address it takes.
    c += "const " + std::string(v9 ? "lv_image_dsc_t " : "lv_img_dsc_t ") + n + "_images[" + N +
         "_COUNT] = {\n" + descriptors + "};\n";
    return out;
}

} // namespace pixmoor::tool
