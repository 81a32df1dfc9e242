#include "tool/c_files.h"

#include "colour/colour.h"
#include "core/error.h"
#include "core/hex_text.h"
#include "pictures/colour_text.h"
#include "tool/tool_cli.h"

#include <algorithm>
#include <cctype>

namespace pixmoor::tool {

namespace {

constexpr std::size_t Words_A_Line = 16;

// The sprite type and format numbers, the text of firmware/pixmoor_sprite.h
// that the reader includes (the build copies it from there): whichever header
// comes first defines them for all.
constexpr std::string_view Shared_Types =
#include "shared_types.inc"
    ;

bool Only(std::string_view text, std::string_view punctuation) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               punctuation.find(c) != std::string_view::npos;
    });
}

std::string Hex(std::uint32_t value, int digits) {
    return "0x" + Hex_Digits(value, digits);
}

std::uint16_t Swapped(std::uint16_t w) {
    return static_cast<std::uint16_t>((w << 8) | (w >> 8));
}

// The transparent colour as the word of the bank's own format.
std::uint16_t Transparent_Word(const C_Options& o) {
    return o.Encoding == files::Pixel_Encoding::ARGB1555
               ? RGB565_To_ARGB1555(o.Transp_565, o.Transp_565)
               : o.Transp_565;
}

// The transparent colour as RRGGBB, widened from the bank's precision.
std::string Transparent_Rgb(const C_Options& o) {
    return pictures::Colour_Text(files::Widened_Color(o.Encoding, RGB565_To_Color(o.Transp_565)));
}

std::string Header_Comment(const C_Options& o, std::size_t count) {
    const bool argb = o.Encoding == files::Pixel_Encoding::ARGB1555;
    const std::string colour = Transparent_Rgb(o);
    const std::string n = Lower(o.Name);
    std::string c = "/* " + Comment_Safe(o.Header_File) + ": the sprite bank \"" + n + "\" (" +
                    std::to_string(count) + (count == 1 ? " sprite" : " sprites") +
                    ") for the firmware,\n * made by pixmoor-tool from " +
                    Comment_Safe(o.Bank_File) + ". Its data is in " + Comment_Safe(o.Source_File) +
                    ": compile that file\n * once into the firmware and include this one "
                    "wherever the sprites are used.\n *\n";
    if (argb) {
        c += " * Pixel format: ARGB1555. Bit 15 is 1 for an opaque pixel and 0 for a\n"
             " * transparent one; bits 14..10 red, 9..5 green, 4..0 blue.\n";
        c += o.Has_Transparent ? " * Transparent colour (RRGGBB): " + colour + ".\n"
                               : std::string(" * No pixel is transparent.\n");
    } else {
        c += " * Pixel format: RGB565. Bits 15..11 red, 10..5 green, 4..0 blue. The file\n"
             " * marks no pixel transparent; the _TRANSPARENT_ macros name " +
             (o.Has_Key ? "the key colour\n * " + colour + " (RRGGBB, from --key)"
                        : std::string("black (no\n * --key was given)")) +
             " for drawing with a key colour.\n";
    }
    c += " *\n";
    if (o.Order == Byte_Order::Little)
        c += " * Byte order: le, as in the bank file. Each value is the pixel word itself;\n"
             " * a little-endian MCU such as the STM32F7 keeps its low byte first.\n";
    else
        c += " * Byte order: be, swapped. The two bytes of every pixel word are swapped\n"
             " * (0x1234 is written as 0x3412), so a little-endian MCU such as the STM32F7\n"
             " * keeps the high byte first, for displays that take the high byte first.\n"
             " * The macros and the descriptors are not swapped.\n";
    c += " *\n";
    if (o.Layout == C_Layout::Padded)
        c += " * Layout: padded. Every sprite keeps its 32 x 32 record: its rows are 32\n"
             " * words apart (stride 32), the DMA2D line offset is 32 - width.\n";
    else
        c += " * Layout: packed. Every sprite holds only its width x height pixels, row\n"
             " * after row: its stride is its width. There is no common stride.\n";
    c += " *\n * " + n + "_sprites[k] describes sprite k: width, height, stride (pixels from\n" +
         " * one row to the next) and pixels (its top-left pixel word). All data is\n"
         " * const, so it stays in flash.\n */\n";
    return c;
}

std::string Make_Header(std::span<const TSprite> sprites, std::size_t words, const C_Options& o) {
    const std::string n = Lower(o.Name);
    const std::string N = Upper(o.Name);
    // A prefix and suffix of our own: no clash with a firmware's NAME_H.
    const std::string guard = "PIXMOOR_SPRITES_" + N + "_H_INCLUDED";
    const bool argb = o.Encoding == files::Pixel_Encoding::ARGB1555;
    const std::string colour = Transparent_Rgb(o);
    std::string h = Header_Comment(o, sprites.size());
    h += "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n";
    h += "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
    h += Shared_Types;
    h += "\n#define " + N + "_FORMAT " +
         (argb ? "PIXMOOR_FORMAT_ARGB1555" : "PIXMOOR_FORMAT_RGB565");
    h += "\n#define " + N + "_BYTES_SWAPPED " + (o.Order == Byte_Order::Big ? "1" : "0");
    h += "\n/* The transparent colour, as the bank's unswapped pixel word and as RRGGBB. */";
    h += "\n#define " + N + "_HAS_TRANSPARENT " + (o.Has_Transparent ? "1" : "0");
    h += "\n#define " + N + "_TRANSPARENT_WORD " + Hex(Transparent_Word(o), 4) + "u";
    h += "\n#define " + N + "_TRANSPARENT_RGB " + "0x" + colour + "u";
    h += "\n#define " + N + "_COUNT " + std::to_string(sprites.size());
    if (o.Ranged) h += "\n#define " + N + "_FIRST " + std::to_string(o.First);
    h += "\n#define " + N + "_PACKED " + (o.Layout == C_Layout::Packed ? "1" : "0");
    if (o.Layout == C_Layout::Padded)
        h += "\n#define " + N + "_STRIDE " + std::to_string(Sprite_Edge);
    else
        h += "\n/* No " + N + "_STRIDE: each sprite's stride is its width. */";
    h += "\n#define " + N + "_PIXEL_WORDS " + std::to_string(words) + "\n\n";
    if (!o.Names_Enum.empty()) h += o.Names_Enum + "\n";
    h += "extern const pixmoor_sprite " + n + "_sprites[" + N + "_COUNT];\n";
    h += "extern const uint16_t " + n + "_pixels[" + N + "_PIXEL_WORDS];\n\n";
    h += "#ifdef __cplusplus\n}\n#endif\n\n#endif /* " + guard + " */\n";
    return h;
}

} // namespace

// A file name can hold "*/" (ending the comment early) or "??/" (a trigraph
// that C99 reads even inside comments); only plain characters go in.
std::string Comment_Safe(std::string_view text) {
    std::string safe;
    for (const char c : text)
        safe += Only(std::string_view(&c, 1), ".-_+ ") ? c : '_';
    return safe;
}

bool Is_C_Name(std::string_view name) {
    return !name.empty() && std::isalpha(static_cast<unsigned char>(name[0])) && Only(name, "_");
}

bool Is_Section_Name(std::string_view name) {
    return Only(name, "._$");
}

bool Is_Plain_File_Name(std::string_view name) {
    return Only(name, ".-_+");
}

Layout_Bytes Pixel_Bytes(std::span<const TSprite> sprites) {
    Layout_Bytes bytes;
    for (const TSprite& s : sprites) {
        bytes.Padded += 2 * Sprite_Edge * Sprite_Edge;
        bytes.Packed += 2 * std::size_t{s.Wide} * s.Height;
    }
    return bytes;
}

C_Files Make_C_Files(std::span<const std::uint8_t> bank_file, std::span<const TSprite> sprites,
                     const C_Options& o) {
    const std::string n = Lower(o.Name);
    const std::string N = Upper(o.Name);
    const std::size_t count = sprites.size();
    const bool swap = o.Order == Byte_Order::Big;
    const bool packed = o.Layout == C_Layout::Packed;
    const std::size_t first = static_cast<std::size_t>(o.First);
    if (bank_file.size() < files::Bank_File_Bytes(first + count))
        throw Error("The bank holds fewer records than its sprites");
    const Layout_Bytes bytes = Pixel_Bytes(sprites);
    const std::size_t words = (packed ? bytes.Packed : bytes.Padded) / 2;

    C_Files files;
    files.Header = Make_Header(sprites, words, o);
    std::string& c = files.Source;
    c.reserve(words * 8 + count * 80 + 2000);
    c = "/* " + Comment_Safe(o.Source_File) + ": the data of the sprite bank \"" + n +
        "\", made by\n * pixmoor-tool from " + Comment_Safe(o.Bank_File) + ". Declared in " +
        Comment_Safe(o.Header_File) + ", which tells its format.\n */\n";
    c += "#include \"" + o.Header_File + "\"\n\n";
    std::string placed;
    if (!o.Section.empty() || o.Align > 0) {
        std::string attributes;
        if (!o.Section.empty()) attributes += "section(\"" + o.Section + "\")";
        if (o.Align > 0)
            attributes += (attributes.empty() ? "" : ", ") + std::string("aligned(") +
                          std::to_string(o.Align) + ")";
        // Other compilers place the data as they please, but still compile it.
        c += "#if defined(__GNUC__) || defined(__clang__)\n#define PIXMOOR_PLACED __attribute__((" +
             attributes + "))\n#else\n#define PIXMOOR_PLACED\n#endif\n\n";
        placed = " PIXMOOR_PLACED";
    }

    std::vector<std::size_t> starts;
    starts.reserve(count);
    c += "const uint16_t " + n + "_pixels[" + N + "_PIXEL_WORDS]" + placed + " = {\n";
    std::size_t at = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const TSprite& s = sprites[k];
        const int wide = packed ? s.Wide : Sprite_Edge;
        const int high = packed ? s.Height : Sprite_Edge;
        c += "    /* sprite " + std::to_string(first + k) + ": " + std::to_string(s.Wide) + " x " +
             std::to_string(s.Height) + " */\n";
        starts.push_back(at);
        const auto record = files::Record_Words_Of(bank_file, first + k);
        for (int y = 0; y < high; ++y)
            for (int x = 0; x < wide; ++x) {
                const std::uint16_t w = record[static_cast<std::size_t>(Sprite_Edge * y + x)];
                if (x % Words_A_Line == 0) c += "   ";
                c += ' ';
                c += Hex(swap ? Swapped(w) : w, 4);
                c += ',';
                if (x % Words_A_Line == Words_A_Line - 1 || x == wide - 1) c += '\n';
            }
        at += static_cast<std::size_t>(wide * high);
    }
    c += "};\n\n";
    // Banks placed otherwise may follow in the same translation unit.
    if (!placed.empty()) c += "#undef PIXMOOR_PLACED\n\n";

    c += "const pixmoor_sprite " + n + "_sprites[" + N + "_COUNT] = {\n";
    for (std::size_t k = 0; k < count; ++k) {
        const TSprite& s = sprites[k];
        c += "    {" + std::to_string(s.Wide) + ", " + std::to_string(s.Height) + ", " +
             std::to_string(packed ? s.Wide : Sprite_Edge) + ", " + n + "_pixels + " +
             std::to_string(starts[k]) + "}, /* " + std::to_string(first + k) + " */\n";
    }
    c += "};\n";
    return files;
}

} // namespace pixmoor::tool
