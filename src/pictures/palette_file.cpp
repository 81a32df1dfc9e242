/*
 * Reads a palette from bytes in one of four forms: a PNG whose distinct opaque pixels become
 * swatches, a GIMP palette, a JASC palette, or lines of hex colours. Decode_Palette tells PNG from
 * text by the file's head and drops a UTF-8 mark. It then picks a reader by the first trimmed
 * line. Each text reader pulls lines from one Line_Reader, so its errors name the line in the
 * file. Every form caps its colours, either at Max_Palette_Colours or at Max_Picture_Colours. An
 * empty result is refused, and Read_Palette_File puts the file name in front of any Error.
 */
#include "pictures/palette_file.h"

#include "core/error.h"
#include "files/file_io.h"
#include "files/file_kind.h"
#include "files/text_lines.h"
#include "pictures/png_codec.h"
#include "pictures/sprite_sheet.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <unordered_set>

namespace pixmoor::pictures {

namespace {

constexpr std::string_view Spaces = " \t";

// Only spaces and tabs are cut; an all-blank line gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(Spaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Spaces) - first + 1);
}

// substr clamps its length, so a text shorter than start simply compares unequal.
bool Starts_With(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// Being noreturn, a call needs no return after it in the readers' value-returning paths.
[[noreturn]] void Bad_Line(int line, std::string_view what, std::string_view text) {
    throw Error("Line " + std::to_string(line) + " is not " + std::string(what) + ": " +
                Quote_Text(text));
}

// The check comes before the push, so exactly Max_Palette_Colours colours are accepted and the one
// after fails naming its own line.
void Add(Palette& palette, Swatch swatch, int line) {
    if (palette.Swatches.size() == Max_Palette_Colours)
        throw Error("Line " + std::to_string(line) + ": more than " +
                    std::to_string(Max_Palette_Colours) + " colours, the most a palette holds");
    palette.Swatches.push_back(std::move(swatch));
}

// A whole number at the start of text, up to the next space or tab; the
// text after it. None for anything else.
std::optional<std::uint32_t> Take_Number(std::string_view& text) {
    // Leading blanks are skipped, and min keeps substr in range when the text is all blank and
    // find gives npos. On failure the caller's text has lost only those blanks.
    text = text.substr(std::min(text.find_first_not_of(Spaces), text.size()));
    const std::string_view token = text.substr(0, text.find_first_of(Spaces));
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // Signs, hex and tokens like "12a" are refused; a number too large for 32 bits fails as a
    // range error.
    if (token.empty() || error != std::errc() || end != token.data() + token.size())
        return std::nullopt;
    text.remove_prefix(token.size());
    return value;
}

// "R G B" at the start of a line, each 0..255, as GIMP and JASC write them;
// `rest` is what follows.
std::optional<TColor> Take_Rgb(std::string_view& rest, int line) {
    std::uint32_t channels[3];
    for (std::uint32_t& c : channels) {
        const auto value = Take_Number(rest);
        if (!value) return std::nullopt;
        if (*value > 255)
            throw Error("Line " + std::to_string(line) + ": " + std::to_string(*value) +
                        " is outside 0..255");
        c = *value;
    }
    return RGB_To_Color(channels[0], channels[1], channels[2]);
}

Palette Read_Gimp(files::Line_Reader& lines) {
    constexpr std::string_view what = "a colour of a GIMP palette (R G B, then a name)";
    Palette palette;
    while (!lines.At_End()) {
        const std::string_view line = Trimmed(lines.Next());
        // Blank lines, '#' comments and the Columns: line are skipped.
        if (line.empty() || line.front() == '#' || Starts_With(line, "Columns:")) continue;
        if (Starts_With(line, "Name:")) {
            // A later Name: line replaces an earlier one.
            palette.Name = Trimmed(line.substr(5));
            continue;
        }
        std::string_view rest = line;
        const auto colour = Take_Rgb(rest, lines.Line());
        // After the three numbers the line must end or go on with a space or tab. So "10 20 30x"
        // is refused, and whatever follows, trimmed and possibly empty, becomes the swatch's name.
        if (!colour || (!rest.empty() && Spaces.find(rest.front()) == std::string_view::npos))
            Bad_Line(lines.Line(), what, line);
        Add(palette, {*colour, std::string(Trimmed(rest))}, lines.Line());
    }
    return palette;
}

Palette Read_Jasc(files::Line_Reader& lines) {
    // Decode_Palette has already consumed the JASC-PAL line, so the version comes next and the
    // count after it.
    const std::string_view version = Trimmed(lines.Next());
    if (version != "0100") Bad_Line(lines.Line(), "the version 0100 of a JASC palette", version);
    std::string_view count_text = Trimmed(lines.Next());
    const std::string_view count_line = count_text;
    const auto count = Take_Number(count_text);
    // The count line must hold one number and nothing else.
    if (!count || !count_text.empty())
        Bad_Line(lines.Line(), "the count of colours of a JASC palette", count_line);
    // A count above the cap is refused before any colour is read.
    if (*count > Max_Palette_Colours)
        throw Error("Line " + std::to_string(lines.Line()) + ": " + std::to_string(*count) +
                    " colours are more than " + std::to_string(Max_Palette_Colours) +
                    ", the most a palette holds");
    Palette palette;
    // Only the colours announced are read; what follows them is not.
    while (palette.Swatches.size() < *count) {
        // A file with fewer colour lines than its count is refused, naming how many it has.
        if (lines.At_End())
            throw Error("The palette ends after " + std::to_string(palette.Swatches.size()) +
                        " of its " + std::to_string(*count) + " colours");
        const std::string_view line = Trimmed(lines.Next());
        std::string_view rest = line;
        const auto colour = Take_Rgb(rest, lines.Line());
        // JASC lines carry no names, so anything after the three numbers is refused. Blank lines
        // are not skipped here and fail as bad lines.
        if (!colour || !rest.empty())
            Bad_Line(lines.Line(), "a colour of a JASC palette (R G B)", line);
        palette.Swatches.push_back({*colour, {}});
    }
    return palette;
}

// Paint.NET's AARRGGBB lines and Lospec's RRGGBB ones.
Palette Read_Hex_Lines(files::Line_Reader& lines) {
    Palette palette;
    while (!lines.At_End()) {
        const std::string_view line = Trimmed(lines.Next());
        // Lines starting with ';' are comments in Paint.NET's form.
        if (line.empty() || line.front() == ';') continue;
        const std::string_view digits = line.front() == '#' ? line.substr(1) : line;
        std::uint32_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        // With or without a '#', only 6 or 8 hex digits that are fully consumed are accepted; 8
        // digits still fit in 32 bits.
        if ((digits.size() != 6 && digits.size() != 8) || error != std::errc() ||
            end != digits.data() + digits.size())
            Bad_Line(lines.Line(), "a colour (RRGGBB or AARRGGBB)", line);
        // Paint.NET's alpha is left aside: a swatch is a colour to draw with.
        Add(palette, {RGB_To_Color(value >> 16, value >> 8, value), {}}, lines.Line());
    }
    return palette;
}

Palette Read_Swatch_Picture(std::span<const std::uint8_t> bytes) {
    const auto codec = Make_Png_Codec();
    const Sheet header = codec->Read_Header(bytes);
    // The size comes from the header alone, multiplied in 64 bits, so an oversized picture is
    // refused before its pixels are decoded.
    if (std::uint64_t{static_cast<std::uint32_t>(header.Wide)} *
            static_cast<std::uint32_t>(header.Height) >
        Max_Swatch_Picture_Pixels)
        throw Error("The picture of " + std::to_string(header.Wide) + " x " +
                    std::to_string(header.Height) +
                    " pixels is larger than a palette picture may be (4096 x 4096 pixels)");
    const Sheet picture = codec->Decode_Picture(bytes);
    Palette palette;
    std::unordered_set<TColor> seen;
    for (const std::uint32_t argb : picture.Pixels) {
        // Pixels whose alpha is below Default_Alpha_Threshold count as clear and give no swatch.
        if ((argb >> 24) < Default_Alpha_Threshold) continue;
        // Swatches follow the order in which colours first appear in the pixels, and repeats are
        // dropped through seen.
        const TColor colour = RGB_To_Color(argb >> 16, argb >> 8, argb);
        if (!seen.insert(colour).second) continue;
        // The first colour past Max_Picture_Colours throws, so exactly that many are still
        // accepted.
        if (seen.size() > Max_Picture_Colours)
            throw Error("The picture has more than " + std::to_string(Max_Picture_Colours) +
                        " colours, the most a palette picture holds");
        palette.Swatches.push_back({colour, {}});
    }
    return palette;
}

} // namespace

Palette Decode_Palette(std::span<const std::uint8_t> bytes) {
    Palette palette;
    // Only the head of the bytes is inspected, or all of them when the file is shorter than
    // File_Kind_Head_Bytes.
    if (files::Kind_Of(bytes.first(std::min(bytes.size(), files::File_Kind_Head_Bytes))) ==
        files::File_Kind::Png) {
        palette = Read_Swatch_Picture(bytes);
    } else {
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (Starts_With(text, "\xEF\xBB\xBF")) text.remove_prefix(3); // a UTF-8 mark
        files::Line_Reader lines(text);
        // A separate reader peeks at the first line without moving lines. For GIMP and JASC the
        // header is then skipped on lines itself, so line numbers count from the file's start,
        // while a hex file's first line is read as a colour.
        const std::string_view first = Trimmed(files::Line_Reader(text).Next());
        if (first == "GIMP Palette" || first == "JASC-PAL") lines.Next();
        palette = first == "GIMP Palette" ? Read_Gimp(lines)
                  : first == "JASC-PAL"   ? Read_Jasc(lines)
                                          : Read_Hex_Lines(lines);
    }
    // This holds for every form, for example a GIMP file of only comments or a JASC count of 0.
    if (palette.Swatches.empty()) throw Error("The palette holds no colours");
    return palette;
}

Palette Read_Palette_File(const std::string& path) {
    try {
        // The read is bounded by Palette_File_Limit before any decoding.
        return Decode_Palette(files::Read_File_Bytes(path, Palette_File_Limit, "palettes"));
    } catch (const Error& e) {
        // Only Error is caught. It is thrown again with the file's escaped name, not its whole
        // path, ahead of the message.
        throw Error("Cannot read the palette " +
                    Escape_Text(std::filesystem::path(path).filename().string()) + ": " + e.what());
    }
}

} // namespace pixmoor::pictures
