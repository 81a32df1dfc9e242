#include "asset_makers/palette_picture.h"

#include <array>

namespace pixmoor {
namespace {

constexpr int field_rows = 321; // odd, so the middle row is the full colour
constexpr int field_middle = field_rows / 2;
constexpr int gap_rows = 3;
constexpr int ramp_top = field_rows + gap_rows;
constexpr int ramp_rows = 32;
constexpr int swatch_top = ramp_top + ramp_rows + gap_rows;
constexpr int swatch_pitch = 32; // a one-pixel gap column, then 31 swatch columns

// Intensities 0..255 are mapped to the nearest of the 32 (red, blue) or
// 64 (green) levels of an RGB565 word, so that full intensity gives the
// board's brightest level and a grey stays grey on the display.
TColor Board_Color(int red, int green, int blue) {
    const auto level = [](int value, int top) { return (value * top + 127) / 255; };
    const auto word = static_cast<std::uint16_t>((level(red, 31) << 11) | (level(green, 63) << 5) |
                                                 level(blue, 31));
    return RGB565_To_Color(word);
}

const TColor gap_color = Board_Color(64, 64, 64);

// The fully saturated colour of a column: six sectors of 256 steps each, red
// at both ends so the field wraps round.
std::array<int, 3> Hue(int x) {
    const int t = x * 6 * 256 / (Palette_Picture::Wide - 1);
    const int f = t % 256;
    switch (t / 256) {
    case 0:
        return {255, f, 0};
    case 1:
        return {255 - f, 255, 0};
    case 2:
        return {0, 255, f};
    case 3:
        return {0, 255 - f, 255};
    case 4:
        return {f, 0, 255};
    case 5:
        return {255, 0, 255 - f};
    default:
        return {255, 0, 0};
    }
}

TColor Field_Color(int x, int y) {
    std::array<int, 3> c = Hue(x);
    for (int& v : c) {
        if (y <= field_middle)
            v = 255 - (255 - v) * y / field_middle; // from white towards the hue
        else
            v = v * (field_rows - 1 - y) / (field_rows - 1 - field_middle); // towards black
    }
    return Board_Color(c[0], c[1], c[2]);
}

TColor Ramp_Color(int x) {
    const int v = x * 255 / (Palette_Picture::Wide - 1);
    return Board_Color(v, v, v);
}

// In the order of their digits 0..7 in the 8-colour text format.
constexpr std::array<TColor, 8> text_colors = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00,
                                               0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

TColor Swatch_Color(int x, int y) {
    if (x % swatch_pitch == 0 || y == Palette_Picture::Height - 1) return gap_color;
    // Quantised as a save would store them, so the swatches show what the board shows.
    return RGB565_To_Color(
        Color_To_RGB565(text_colors[static_cast<std::size_t>(x / swatch_pitch)]));
}

TColor Picture_Color(int x, int y) {
    if (y < field_rows) return Field_Color(x, y);
    if (y >= ramp_top && y < ramp_top + ramp_rows) return Ramp_Color(x);
    if (y >= swatch_top) return Swatch_Color(x, y);
    return gap_color;
}

void Put_U16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put_U32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put_U16(out, v & 0xFFFF);
    Put_U16(out, v >> 16);
}

} // namespace

Palette_Picture Make_Palette_Picture() {
    Palette_Picture picture;
    picture.Pixels.reserve(static_cast<std::size_t>(Palette_Picture::Wide) *
                           Palette_Picture::Height);
    for (int y = 0; y < Palette_Picture::Height; ++y)
        for (int x = 0; x < Palette_Picture::Wide; ++x)
            picture.Pixels.push_back(Picture_Color(x, y));
    return picture;
}

std::vector<std::uint8_t> Encode_BMP24(const Palette_Picture& picture) {
    constexpr std::uint32_t header_size = 14 + 40;
    constexpr std::uint32_t row_size = (Palette_Picture::Wide * 3 + 3) / 4 * 4;
    constexpr std::uint32_t image_size = row_size * Palette_Picture::Height;

    std::vector<std::uint8_t> out;
    out.reserve(header_size + image_size);
    // File header.
    out.push_back('B');
    out.push_back('M');
    Put_U32(out, header_size + image_size);
    Put_U32(out, 0); // reserved
    Put_U32(out, header_size);
    // BITMAPINFOHEADER; a positive height means the rows run bottom-up.
    Put_U32(out, 40);
    Put_U32(out, Palette_Picture::Wide);
    Put_U32(out, Palette_Picture::Height);
    Put_U16(out, 1);  // planes
    Put_U16(out, 24); // bits per pixel
    Put_U32(out, 0);  // no compression
    Put_U32(out, image_size);
    Put_U32(out, 2835); // 72 dpi, in pixels per metre
    Put_U32(out, 2835);
    Put_U32(out, 0); // no colour table
    Put_U32(out, 0);

    for (int y = Palette_Picture::Height - 1; y >= 0; --y) {
        for (int x = 0; x < Palette_Picture::Wide; ++x) {
            const TColor c = picture.At(x, y);
            out.push_back(Get_Blue(c));
            out.push_back(Get_Green(c));
            out.push_back(Get_Red(c));
        }
        for (std::uint32_t i = Palette_Picture::Wide * 3; i < row_size; ++i)
            out.push_back(0);
    }
    return out;
}

} // namespace pixmoor
