#pragma once
// The kinds of file the programs meet, as rows of one table: the extensions a
// kind is named by, how its content is told, what reads it and how it is
// named in dialogs and messages. A bank file carries no signature, so a
// picture or a text sprite file given where a bank is expected is told from
// its first bytes; otherwise it would be read as a bank whose count is its
// first two bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pixmoor::files {

enum class File_Kind { Unknown, Bank, Png, Bmp, Gif, Jpeg, Text_Sprites };

// What opens a file of a kind.
enum class Kind_Reader {
    Bank_Load,   // the bank's load
    Sheet_Cut,   // cut into sprites, as from-png cuts a sheet
    Text_Import, // Import 2 Color / Import 8 Color, import-text
    None         // refused, with what reads it instead
};

struct File_Kind_Row {
    File_Kind Kind = File_Kind::Unknown;
    // Lower case, with the dot; the first one is the name an output is given.
    std::span<const std::string_view> Extensions = {};
    // Whether a file's first bytes are of the kind; null when only its name
    // tells it.
    bool (*Signature)(std::span<const std::uint8_t> head) = nullptr;
    Kind_Reader Reader = Kind_Reader::None;
    std::string_view Dialog_Name = {};  // "Binary Sprites File"; empty when no dialog opens it
    std::string_view Picture_Name = {}; // "PNG"; empty for what is no picture
    std::string_view Name = {};         // "a PNG picture": what the content is
    std::string_view Read_As = {};      // "a PNG sheet": what its reader takes it for
    std::string_view Read_Instead = {}; // who reads it, when it is given for a bank
};

// Every kind, in the order the readable ones are listed; Unknown, last, is
// anything else.
std::span<const File_Kind_Row> File_Kinds();
const File_Kind_Row& File_Kind_Row_Of(File_Kind kind);

// The first bytes a file's kind is told from.
inline constexpr std::size_t File_Kind_Head_Bytes = 256;

// A picture by its signature; a text sprite file by a first line, within
// the head, that is a header of integers separated by commas ("8,8,0,1").
File_Kind Kind_Of(std::span<const std::uint8_t> head);

// The kind a path's extension names, in any case; Unknown for none.
File_Kind Kind_Of_Name(const std::string& path);

// "PNG", "BMP", "GIF", "JPEG": the name of a picture kind; empty otherwise.
std::string Picture_Name(File_Kind kind);

// Why a file of that kind is no bank and what reads it instead; empty for
// Unknown and for a bank.
std::string Not_A_Bank_Message(File_Kind kind);

// A file dialog's filter of a kind: "Name|*.ext" for each extension, in
// alphabetical order; the name is the row's, after the qualifier when one is
// given ("2 color Sprites File|*.fnt|2 color Sprites File|*.spr").
std::string Dialog_Filter(File_Kind kind, std::string_view qualifier = {});

// The kinds that something reads, with their extensions: "a bank (.bin), a
// PNG sheet (.png) or a text sprite file (.spr, .fnt)".
std::string Readable_Kinds_Text();

} // namespace pixmoor::files
