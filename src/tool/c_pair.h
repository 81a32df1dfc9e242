#pragma once
// A header and a C file written as a pair by to-c and to-lvgl: their names
// from OUT, the mark of the run both carry, and the order they are put in
// place.

#include "tool/c_files.h"
#include "tool/tool_cli.h"

#include <optional>
#include <span>
#include <string>

namespace pixmoor::tool {

struct C_Pair_Paths {
    std::string Header_Path; // OUT.h
    std::string Header_File; // its name alone, for the include
    std::string Source_File; // OUT.c's name alone
    std::string Stem_Name;   // OUT's name without .c or .h
};

// The files OUT names (it may end in .c or .h); a folder or a name that no
// #include can hold is a Usage_Error.
C_Pair_Paths C_Pair_Of(const std::string& out);

// Checks --name (or the name taken in its place from OUT): a C name within
// limit characters, else Usage_Error.
void Check_Bank_Name(const std::string& name, std::size_t limit);

// Both files carry one mark of their run, NAME_STAMP, which the C file checks
// against its header, so that a pair from two runs of command does not
// compile together.
void Mark_Pair(C_Files& files, const std::string& name, const C_Pair_Paths& paths,
               std::string_view command);

// Writes both files whole before either is put in place, the C file first;
// a failure leaves both as they were.
void Write_Pair(const Context& c, const C_Pair_Paths& paths, const C_Files& files);

// The enum of --names FILE for the sprites of range (empty without it):
// NAME_<name> in lower case, each within the 63 characters C99 compilers
// tell apart. A fault in the file is a File_Failure naming its line.
std::string Sprite_Names_Enum(const Parsed& p, const std::string& bank_name, int count,
                              const Sprite_Range& range);

// --key, which only an RGB565 bank takes (Usage_Error otherwise).
std::optional<TColor> Key_Option(const Parsed& p, Pixel_Encoding encoding);

// A bank as to-c and to-lvgl take it: loaded and checked, its range and the
// enum of its names, and the words a save of it writes (for a file the
// window wrote, its own words).
struct Bank_Written {
    Loaded_Bank Loaded;
    Sprite_Range Range;
    std::string Names_Enum;
    files::Bytes Words;

    std::span<const TSprite> Sprites() const {
        return std::span(Loaded.Bank.Sprites)
            .subspan(static_cast<std::size_t>(Range.First),
                     static_cast<std::size_t>(Range.Last - Range.First + 1));
    }
};
Bank_Written Read_Bank_Written(const Parsed& p, const Context& c, Pixel_Encoding encoding,
                               const std::string& bank_name);

// A command's own options followed by --from, --to, --names and
// --format-check, as to-c and to-lvgl take them.
std::vector<Option_Declaration> With_Range_And_Names(std::vector<Option_Declaration> own);

// "42 % less", part against whole.
std::string Percent_Less(std::size_t part, std::size_t whole);

} // namespace pixmoor::tool
