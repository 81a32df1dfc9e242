#include "files/text_import.h"

#include "colour/colour.h"
#include "core/error.h"
#include "core/integer_text.h"
#include "files/text_lines.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace pixmoor::files {

namespace {

constexpr std::uint8_t End_Of_File_Mark = 26; // Ctrl-Z

// The text up to the first end-of-file mark.
std::string_view Text_Of(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::size_t>(std::find(bytes.begin(), bytes.end(), End_Of_File_Mark) -
                                     bytes.begin())};
}

bool Is_Header(std::string_view line) {
    const auto comma = line.find(',');
    return comma != std::string_view::npos && comma >= 1;
}

std::string_view Before_Comma(std::string_view text) {
    return text.substr(0, text.find(','));
}

// The text after the first comma; the empty text when there is none.
std::string_view After_Comma(std::string_view text) {
    const auto comma = text.find(',');
    return comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
}

int Sprite_Size(std::int32_t value, int line) {
    if (value < 1 || value > Sprite_Edge)
        throw Error("Sprite size " + std::to_string(value) + " is outside 1..32 in line " +
                    std::to_string(line));
    return value;
}

struct Header {
    int Wide;
    int Height;
};

// H,W,X,L or H,W,L: X is never read, and L only has to be an integer since
// the sprites actually read decide the last sprite. Two fields leave the
// empty text for L, five or more a text with a comma in it.
Header Read_2_Color_Header(std::string_view line, int number) {
    const std::int32_t height = Read_Integer(Before_Comma(line));
    const std::string_view rest = After_Comma(line);
    const std::int32_t wide = Read_Integer(Before_Comma(rest));
    const std::string_view tail = After_Comma(rest);
    Read_Integer(tail.find(',') == std::string_view::npos ? tail : After_Comma(tail));
    const int checked_height = Sprite_Size(height, number);
    return {Sprite_Size(wide, number), checked_height};
}

// S,L: everything after the first comma is L.
Header Read_8_Color_Header(std::string_view line, int number) {
    const std::int32_t size = Read_Integer(Before_Comma(line));
    Read_Integer(After_Comma(line));
    const int edge = Sprite_Size(size, number);
    return {edge, edge};
}

// Character k of a row, or nothing past its end.
using Cell_Char = std::optional<char>;

TColor Pixel_2_Color(Cell_Char c, TColor) {
    return c == ' ' ? clBlack : clWhite;
}

TColor Pixel_8_Color(Cell_Char c, TColor old) {
    if (!c) return old;
    switch (*c) {
    case '0':
        return 0x000000;
    case '1':
        return 0xFF0000;
    case '2':
        return 0xFFFF00;
    case '3':
        return 0x00FF00;
    case '4':
        return 0x0000FF;
    case '5':
        return 0xFF00FF;
    case '6':
        return 0x00FFFF;
    case '7':
        return 0xFFFFFF;
    case ' ':
        return clBackground;
    default:
        return old;
    }
}

template <typename Read_Header, typename Pixel, typename Start_Sprite>
Text_Import Import(std::span<const std::uint8_t> bytes, Read_Header read_header, Pixel pixel,
                   Start_Sprite start_sprite) {
    Text_Import result;
    Line_Reader lines(Text_Of(bytes));
    bool header_seen = false;
    int i = 0;
    int r = 0;
    Header size{0, 0};
    while (!lines.At_End()) {
        std::string_view line = lines.Next();
        if (Is_Header(line)) {
            size = read_header(line, lines.Line());
            line = lines.Next();
            i = 0;
            r = 0;
            header_seen = true;
        }
        if (!header_seen) continue;
        if (i >= Bank_Size) {
            // Rows past the bank's last sprite have nowhere to go; an incomplete
            // sprite there lies beyond the last one like any other, but a
            // complete one is a sprite more than the bank holds.
            if (++r == size.Height)
                throw Error("More than " + std::to_string(Bank_Size) + " sprites in line " +
                            std::to_string(lines.Line()));
            continue;
        }
        while (result.Sprites.size() <= static_cast<std::size_t>(i))
            result.Sprites.push_back(start_sprite(result.Sprites.size()));
        TSprite& s = result.Sprites[static_cast<std::size_t>(i)];
        for (int k = 0; k < size.Wide; ++k) {
            const Cell_Char c = static_cast<std::size_t>(k) < line.size()
                                    ? Cell_Char(line[static_cast<std::size_t>(k)])
                                    : std::nullopt;
            s.Pixels[k][r] = pixel(c, s.Pixels[k][r]);
        }
        ++r;
        s.Wide = static_cast<std::uint16_t>(size.Wide);
        s.Height = static_cast<std::uint16_t>(size.Height);
        if (r == size.Height) {
            r = 0;
            ++i;
        }
    }
    if (i == 0) throw Error("The file holds no complete sprite");
    result.Last_Sprite = static_cast<std::int16_t>(i - 1);
    return result;
}

} // namespace

Text_Import Import_2_Color(std::span<const std::uint8_t> bytes) {
    return Import(bytes, Read_2_Color_Header, Pixel_2_Color, [](std::size_t) {
        TSprite s;
        s.Wide = Sprite_Edge;
        s.Height = Sprite_Edge;
        return s;
    });
}

Text_Import Import_8_Color(std::span<const std::uint8_t> bytes, const TBank& bank) {
    return Import(bytes, Read_8_Color_Header, Pixel_8_Color,
                  [&bank](std::size_t n) { return bank[n]; });
}

} // namespace pixmoor::files
