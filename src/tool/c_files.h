#pragma once
// A bank as C99 for the firmware: a header with the declarations and macros,
// and a C file with the data, so that no include order can define it twice.

#include "core/sprite.h"
#include "files/binary_bank.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pixmoor::tool {

enum class Byte_Order { Little, Big };

// Padded keeps each sprite's 32 x 32 record (stride 32, one DMA2D line
// offset of 32 - width); Packed keeps only its width x height pixels.
enum class C_Layout { Padded, Packed };

struct C_Options {
    // Stem of every name: NAME_COUNT, name_sprites, ... (any case; the macros
    // are upper case and the arrays lower case, so Hero and hero agree).
    std::string Name;
    // The two files' names, for the include and the comments.
    std::string Header_File;
    std::string Source_File;
    // The bank file's name, for the comments.
    std::string Bank_File;
    files::Pixel_Encoding Encoding = files::Pixel_Encoding::ARGB1555;
    // Big swaps the two bytes of every pixel word.
    Byte_Order Order = Byte_Order::Little;
    C_Layout Layout = C_Layout::Padded;
    // The transparent colour a load of the bank sets, and whether the file
    // marked any pixel with it; for RGB565, the key colour, and whether one
    // was given.
    std::uint16_t Transp_565 = 0;
    bool Has_Transparent = false;
    bool Has_Key = false;
    // Placement of the pixel words: a linker section (empty for none) and an
    // alignment in bytes (0 for none).
    std::string Section;
    int Align = 0;
    // The bank number of the first sprite written, and whether a range was
    // asked for (then NAME_FIRST tells it).
    int First = 0;
    bool Ranged = false;
    // The enum of the sprites' names (Names_Enum), or empty.
    std::string Names_Enum;
};

struct C_Files {
    std::string Header;
    std::string Source;
};

// The text with every character but letters, digits and . - _ + and space
// made an underscore: safe in a C comment.
std::string Comment_Safe(std::string_view text);

// A letter, then letters, digits and underscores.
bool Is_C_Name(std::string_view name);

// Letters, digits and . _ $: what a linker section name is made of.
bool Is_Section_Name(std::string_view name);

// Letters, digits and . - _ +: a file name that goes into an #include and a
// comment as it is.
bool Is_Plain_File_Name(std::string_view name);

// The bytes of each layout's pixel words.
struct Layout_Bytes {
    std::size_t Padded = 0;
    std::size_t Packed = 0;
};
Layout_Bytes Pixel_Bytes(std::span<const TSprite> sprites);

// The two files for a bank file's bytes (as a save writes them) and the
// sprites written, those of the file from its record First on: the macros,
// one descriptor per sprite and the pixel words of the chosen layout, in file
// order.
C_Files Make_C_Files(std::span<const std::uint8_t> bank_file, std::span<const TSprite> sprites,
                     const C_Options& options);

} // namespace pixmoor::tool
