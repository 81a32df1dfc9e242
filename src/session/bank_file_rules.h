#pragma once
// What a load, an import and a save do to the transparent colour and its
// key: the rules the window's session follows and the tool's commands repeat
// for a freshly started program.

#include "files/binary_bank.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pixmoor {

// The session after a load of a bank file: its sprites from 0 on, the key
// (the colour of the file's last transparent word, else the key it had) and
// the transparent colour, the key's colour.
struct Bank_Load {
    std::vector<TSprite> Sprites;
    std::uint16_t Transp_565 = 0;
    TColor Transp_Color = 0;
    bool Has_Transparent = false; // the file held a transparent word
};

// Reads a whole file's bytes; throws Error as files::Decode_Bank does.
Bank_Load Load_Bank_Bytes(std::span<const std::uint8_t> bytes, files::Pixel_Encoding encoding,
                          std::uint16_t transp_565);

// The transparent colour a load leaves with its key.
constexpr TColor Transp_Color_After_Load(std::uint16_t transp_565) {
    return RGB565_To_Color(transp_565);
}

// The transparent colour a text import leaves.
inline constexpr TColor Transp_Color_After_Import = clBlack;

// The key a save works with, which the session keeps after it.
constexpr std::uint16_t Save_Key_Of(files::Pixel_Encoding encoding, TColor transp_color,
                                    std::uint16_t transp_565) {
    return files::Save_Key(encoding, transp_color, transp_565);
}

} // namespace pixmoor
