#pragma once
// A bank as LVGL images: a header that declares one image descriptor per
// sprite and a C file with their data, in formats LVGL's software renderer
// draws as they are on a 16-bit display.

#include "core/sprite.h"
#include "files/binary_bank.h"
#include "tool/c_files.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pixmoor::tool {

enum class Lvgl_Version { V8, V9 };

// How one sprite is stored: RGB565 when every pixel is opaque, RGB565 with
// an alpha plane (0 or 255) when some are transparent, or indexed with a
// palette of 2, 4, 16 or 256 colours (alpha 0 for the transparent one).
enum class Lvgl_Format { RGB565, RGB565A8, I1, I2, I4, I8 };

struct Lvgl_Options {
    // Stem of the names: NAME_COUNT, name_images, as to-c has them.
    std::string Name;
    std::string Header_File;
    std::string Source_File;
    std::string Bank_File;
    files::Pixel_Encoding Encoding = files::Pixel_Encoding::ARGB1555;
    Lvgl_Version Version = Lvgl_Version::V9;
    // RGB565: the word whose pixels are transparent.
    std::optional<std::uint16_t> Key;
    // Each sprite indexed where that takes fewer bytes.
    bool Indexed = false;
    // The bank number of the first sprite written.
    int First = 0;
    // The enum of the sprites' names, or empty.
    std::string Names_Enum;
};

// Bytes of the images' data, each sprite as written.
struct Lvgl_Files {
    C_Files Files;
    std::size_t Data_Bytes = 0;
    // What the same sprites take without --indexed.
    std::size_t Plain_Bytes = 0;
};

// The two files for a bank file's bytes (as a save writes them) and the
// sprites written, those of the file from its record First on.
Lvgl_Files Make_Lvgl_Files(std::span<const std::uint8_t> bank_file,
                           std::span<const TSprite> sprites, const Lvgl_Options& options);

// The RGB565 colour a 16-bit display shows for a bank word, or nothing for a
// transparent one: ARGB1555's clear words, RGB565's key. ARGB1555's five
// bits of green are widened to six by repeating the top bit.
std::optional<std::uint16_t> Lvgl_Colour(std::uint16_t word, files::Pixel_Encoding encoding,
                                         std::optional<std::uint16_t> key);

} // namespace pixmoor::tool
