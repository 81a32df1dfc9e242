#include "tool/c_header.h"

#include "colour/colour.h"
#include "core/error.h"
#include "tool/bank_report.h"

#include <cctype>

namespace pixmoor::tool {

namespace {

constexpr int Words_A_Line = 16;
constexpr int Record_Words = Sprite_Edge * Sprite_Edge;

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// A file name can hold "*/" (ending the comment early) or "??/" (a trigraph
// that C99 reads even inside comments); only plain characters go in.
std::string Comment_Safe(std::string_view text) {
    std::string safe;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        safe +=
            std::isalnum(u) || c == '.' || c == '-' || c == '_' || c == '+' || c == ' ' ? c : '_';
    }
    return safe;
}

void Put_Hex(std::string& out, std::uint16_t word) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += "0x";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(word >> shift) & 0xF];
}

std::string Comment(const C_Header_Options& o, std::size_t count) {
    const bool argb = o.Encoding == files::Pixel_Encoding::ARGB1555;
    const std::string name = Comment_Safe(o.Name);
    std::string c = "/* " + name + ".h: the sprite bank \"" + name + "\" (" +
                    std::to_string(count) + (count == 1 ? " sprite" : " sprites") +
                    ") for the Orlanto firmware,\n * made by pixmoor-tool from " +
                    Comment_Safe(o.Source) + ".\n *\n";
    if (argb) {
        c += " * Pixel format: ARGB1555. Bit 15 is 1 for an opaque pixel and 0 for a\n"
             " * transparent one; bits 14..10 red, 9..5 green, 4..0 blue.\n";
        c += " * Transparent colour (RRGGBB): " +
             (o.Transparent_565 ? Colour_Text(RGB565_To_Color(*o.Transparent_565))
                                : std::string("none, no pixel is transparent")) +
             ".\n";
    } else {
        c += " * Pixel format: RGB565. Bits 15..11 red, 10..5 green, 4..0 blue; no\n"
             " * transparency.\n";
    }
    c += " *\n";
    if (o.Order == Byte_Order::Little)
        c += " * Byte order: le, as in the bank file. Each value below is the pixel word\n"
             " * itself; a little-endian MCU such as the STM32F7 keeps its low byte first\n"
             " * in memory.\n";
    else
        c += " * Byte order: be, swapped. The two bytes of every pixel word are swapped:\n"
             " * the word 0x1234 is written as 0x3412, so a little-endian MCU such as the\n"
             " * STM32F7 keeps the high byte first in memory, for displays that take the\n"
             " * high byte first. The sizes are not swapped.\n";
    c += " *\n"
         " * " +
         o.Name + "_pixels[k] holds the 32 x 32 words of sprite k row by row from the\n" +
         " * top, each row from the left; the sprite's picture is the top-left part\n" + " * of " +
         o.Name + "_sizes[k][0] x " + o.Name + "_sizes[k][1] (width x height).\n" +
         " *\n"
         " * Include this header in one C file; other files define\n" +
         " * " + Upper(o.Name) + "_DECLARATIONS_ONLY before including it.\n */\n";
    return c;
}

} // namespace

bool Is_C_Name(std::string_view name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string Make_C_Header(std::span<const std::uint8_t> bank_file, std::span<const TSprite> sprites,
                          const C_Header_Options& options) {
    const std::string& n = options.Name;
    const std::string N = Upper(n);
    const std::size_t count = sprites.size();
    const bool swap = options.Order == Byte_Order::Big;
    if (bank_file.size() < files::Bank_File_Bytes(count))
        throw Error("The bank holds fewer records than its sprites");

    std::string h = Comment(options, count);
    h.reserve(h.size() + count * (Record_Words * 8 + 200) + 1000);
    h += "#ifndef " + N + "_H\n#define " + N + "_H\n\n#include <stdint.h>\n\n";
    h += "#define " + N + "_COUNT " + std::to_string(count) + "\n";
    h += "#define " + N + "_EDGE " + std::to_string(Sprite_Edge) + "\n";
    h += "#define " + N + "_BYTES_SWAPPED " + std::string(swap ? "1" : "0") + "\n\n";
    const std::string sizes_decl = "const uint16_t " + n + "_sizes[" + N + "_COUNT][2]";
    const std::string pixels_decl =
        "const uint16_t " + n + "_pixels[" + N + "_COUNT][" + N + "_EDGE * " + N + "_EDGE]";
    h += "extern " + sizes_decl + ";\nextern " + pixels_decl + ";\n\n";
    h += "#ifndef " + N + "_DECLARATIONS_ONLY\n\n";

    h += sizes_decl + " = {\n";
    for (std::size_t k = 0; k < count; ++k)
        h += "    {" + std::to_string(sprites[k].Wide) + ", " + std::to_string(sprites[k].Height) +
             "}, /* " + std::to_string(k) + " */\n";
    h += "};\n\n";

    h += pixels_decl + " = {\n";
    for (std::size_t k = 0; k < count; ++k) {
        h += "    /* sprite " + std::to_string(k) + " */\n    {\n";
        const auto words = files::Record_Words_Of(bank_file, k);
        for (int i = 0; i < Record_Words; ++i) {
            const std::uint16_t w = words[static_cast<std::size_t>(i)];
            if (i % Words_A_Line == 0) h += "        ";
            Put_Hex(h, swap ? static_cast<std::uint16_t>((w << 8) | (w >> 8)) : w);
            h += i % Words_A_Line == Words_A_Line - 1 ? ",\n" : ", ";
        }
        h += "    },\n";
    }
    h += "};\n\n#endif /* " + N + "_DECLARATIONS_ONLY */\n#endif /* " + N + "_H */\n";
    return h;
}

} // namespace pixmoor::tool
