#pragma once
// What a file is that is given where a bank is expected, told from its first
// bytes: a bank file carries no signature, so a picture or a text sprite file
// would otherwise be read as a bank whose count is its first two bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace pixmoor::files {

enum class File_Kind { Unknown, Png, Bmp, Gif, Jpeg, Text_Sprites };

// The first bytes a file's kind is told from.
inline constexpr std::size_t File_Kind_Head_Bytes = 256;

// A picture by its signature; a text sprite file by a first line, within
// the head, that is a header of integers separated by commas ("8,8,0,1").
File_Kind Kind_Of(std::span<const std::uint8_t> head);

// "PNG", "BMP", "GIF", "JPEG": the name of a picture kind; empty otherwise.
std::string Picture_Name(File_Kind kind);

// Why a file of that kind is no bank and what reads it instead; empty for
// Unknown.
std::string Not_A_Bank_Message(File_Kind kind);

} // namespace pixmoor::files
