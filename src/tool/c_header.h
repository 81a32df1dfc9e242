#pragma once
// A bank as a self-contained C99 header for the firmware.

#include "core/sprite.h"
#include "files/binary_bank.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pixmoor::tool {

enum class Byte_Order { Little, Big };

struct C_Header_Options {
    // Stem of every name in the header: NAME_COUNT, NAME_sizes, ...
    std::string Name;
    // The bank file's name, for the header's comment.
    std::string Source;
    files::Pixel_Encoding Encoding = files::Pixel_Encoding::ARGB1555;
    // Big swaps the two bytes of every pixel word.
    Byte_Order Order = Byte_Order::Little;
    // The transparent colour of an ARGB1555 bank, for the comment.
    std::optional<std::uint16_t> Transparent_565;
};

// A letter, then letters, digits and underscores.
bool Is_C_Name(std::string_view name);

// The header for a bank file's bytes (as a save writes them) and the sprites
// they hold: the count, each sprite's size, and the 1024 pixel words of every
// record in file order. Its comment states the format and the byte order.
std::string Make_C_Header(std::span<const std::uint8_t> bank_file, std::span<const TSprite> sprites,
                          const C_Header_Options& options);

} // namespace pixmoor::tool
