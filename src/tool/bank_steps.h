#pragma once
// What the window program does to a bank file, as steps the tool can chain:
// a load in a freshly started program, the save that follows it, and a text
// import saved as a bank. Every conversion is the files library's own.

#include "files/binary_bank.h"

#include <cstdint>
#include <span>

namespace pixmoor::tool {

struct Loaded_Bank {
    // Transp_565 as the load leaves it in a fresh program: the colour of the
    // file's last transparent word, else 0.
    files::Decoded_Bank Bank;
    // Whether the file held a transparent word (never for RGB565).
    bool Has_Transparent = false;
};

// The load of a freshly started program (Transp_565 0). Throws Error as
// Decode_Bank does.
Loaded_Bank Load_Fresh(std::span<const std::uint8_t> bytes, files::Pixel_Encoding encoding);

// The save right after that load, of every loaded sprite: Transp_Color is the
// colour of the load's Transp_565, and an ARGB1555 save takes its key from
// Transp_Color.
files::Bytes Save_After_Load(const files::Decoded_Bank& bank, files::Pixel_Encoding encoding);

// Makes file what Save_After_Load(Load_Fresh(file)) writes, in its own bytes
// and without the sprites in between. Throws Error as Load_Fresh does, with
// file unchanged.
// Returns the length of the file to keep.
std::size_t Convert_After_Load(std::span<std::uint8_t> file, files::Pixel_Encoding from,
                               files::Pixel_Encoding to);

// A text import (2 or 8 colours) in a freshly started program, then a save of
// sprites 0 to its Last_Sprite. Throws Error as the import does.
files::Bytes Save_Text_Import(std::span<const std::uint8_t> text, int colours,
                              files::Pixel_Encoding encoding);

} // namespace pixmoor::tool
