#pragma once
// Colour values of the editor and their 16-bit forms on the board.
//
// TColor is 0x00BBGGRR: red in bits 0..7, green in 8..15, blue in 16..23.
// A top byte of 0x80 marks a reference to a system colour of the desktop.
// Every conversion truncates: low bits are dropped, and on the way back the
// missing low bits are zeros.

#include <cstdint>

namespace pixmoor {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
// The desktop's background colour, a system colour reference.
inline constexpr TColor clBackground = 0x80000001;

constexpr bool Is_System_Color(TColor c) {
    return (c >> 24) == 0x80;
}

constexpr std::uint8_t Get_Red(TColor c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t Get_Green(TColor c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t Get_Blue(TColor c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

// Each channel is taken by its low 8 bits.
constexpr TColor RGB_To_Color(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// The top 5 bits of red, 6 of green and 5 of blue.
constexpr std::uint16_t Color_To_RGB565(TColor c) {
    return static_cast<std::uint16_t>(((Get_Red(c) >> 3) << 11) | ((Get_Green(c) >> 2) << 5) |
                                      (Get_Blue(c) >> 3));
}

constexpr TColor RGB565_To_Color(std::uint16_t v) {
    return RGB_To_Color((v & 0xF800u) >> 8, (v & 0x07E0u) >> 3, (v & 0x001Fu) << 3);
}

// An RGB565 word as 8-bit channels for pictures that leave the window (PNG,
// GIF, the clipboard): the top bits are repeated in the low ones, so that
// 0xFFFF is white and every step of a channel is as wide as the next.
constexpr TColor RGB565_To_Full_Color(std::uint16_t v) {
    const std::uint32_t r = (v >> 11) & 0x1Fu, g = (v >> 5) & 0x3Fu, b = v & 0x1Fu;
    return RGB_To_Color((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
}

// A colour of the bank as a picture outside the window shows it: a colour a
// 16-bit word gives (its low bits zero) as that word's full colour, any other
// colour as it is, since it already has its 8 bits a channel.
constexpr TColor Picture_Color(TColor c) {
    const std::uint16_t v = Color_To_RGB565(c);
    return RGB565_To_Color(v) == (c & 0xFFFFFFu) ? RGB565_To_Full_Color(v) : c & 0xFFFFFFu;
}

// Bit 15 is set (opaque) unless the word equals the transparent key. The
// lowest green bit is dropped after that comparison.
constexpr std::uint16_t RGB565_To_ARGB1555(std::uint16_t v, std::uint16_t key) {
    return static_cast<std::uint16_t>(((v & 0xFFC0u) >> 1) | (v & 0x001Fu) |
                                      (v != key ? 0x8000u : 0u));
}

// A transparent word (bit 15 clear) hands its colour to transp_565, so the
// last transparent word of a file decides the transparent colour.
constexpr std::uint16_t ARGB1555_To_RGB565(std::uint16_t a, std::uint16_t& transp_565) {
    const auto v = static_cast<std::uint16_t>(((a & 0x7FE0u) << 1) | (a & 0x001Fu));
    if ((a & 0x8000u) == 0) transp_565 = v;
    return v;
}

} // namespace pixmoor
