#pragma once
// What every command of pixmoor-tool shares: the parsed command line, the
// option values, and the reading and writing of its files with the failures
// named after them.

#include "colour/colour.h"
#include "core/error.h"
#include "files/binary_bank.h"
#include "files/file_io.h"
#include "files/file_kind.h"
#include "pictures/sprite_sheet.h"
#include "tool/bank_steps.h"
#include "tool/tool_commands.h"

#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pixmoor::tool {

using files::Pixel_Encoding;

inline constexpr std::string_view Program = "pixmoor-tool";

class Usage_Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Parsed {
    std::vector<std::string> Operands;
    std::map<std::string, std::string, std::less<>> Options;

    const std::string* Option(std::string_view name) const {
        const auto found = Options.find(name);
        return found == Options.end() ? nullptr : &found->second;
    }
    bool Flag(std::string_view name) const { return Option(name) != nullptr; }
    const std::string& Required(std::string_view name) const {
        if (const std::string* value = Option(name)) return *value;
        throw Usage_Error("missing --" + std::string(name));
    }
};

struct Context {
    std::ostream& Out;
    std::ostream& Err; // warnings; the command goes on
    const Tool_Services& Services;
};

// How an option's value is read. The parser checks every value while it
// parses and keeps it in one spelling: a whole number in decimal, a choice
// and a word of Words in lower case, a colour as RRGGBB.
enum class Value_Kind {
    Flag,    // no value
    Text,    // any text; the command checks it
    Integer, // a whole number in Low..High
    Choice,  // one of Words, in any case
    Size,    // WxH, each in Low..High
    Colour,  // RRGGBB (or #RRGGBB), or one of Words
};

// One option of a command: what the help, the usage, the parser and the
// completion know of it. In Help, "{}" stands for what the value may be
// (such as "1..8" or "argb1555 or rgb565").
struct Option_Declaration {
    std::string_view Name = {};  // without the dashes
    std::string_view Value = {}; // the value's name in the usage; none for a flag
    std::string_view Help = {};
    Value_Kind Kind = Value_Kind::Text;
    bool Required = false;
    int Low = 0, High = 0;
    std::vector<std::string_view> Words = {};
};

// The format of a bank, as each command names it.
Option_Declaration Format_Option(std::string_view name, std::string_view help);
// The same, left out when the format check is to decide.
Option_Declaration Optional_Format_Option(std::string_view help);
// --scale of the pictures drawn.
Option_Declaration Scale_Option();
// --from or --to, a sprite of the bank.
Option_Declaration Range_Option(std::string_view name, std::string_view value,
                                std::string_view help, bool required);
// --format-check: what the commands that read a bank do when its words look
// like the other format.
Option_Declaration Format_Check_Option();

struct Command {
    std::string_view Name;
    std::vector<std::string_view> Operands;
    std::vector<Option_Declaration> Options;
    std::string_view About; // what the command does, after the usage
    std::string_view Notes; // after the options
    int (*Run)(const Parsed&, const Context&);
};

// The commands, each in a file of its own.
extern const Command Info_Command;
extern const Command Convert_Command;
extern const Command To_Png_Command;
extern const Command From_Png_Command;
extern const Command To_C_Command;
extern const Command To_Lvgl_Command;
extern const Command Import_Text_Command;
extern const Command To_Gif_Command;
extern const Command Diff_Command;
extern const Command Textconv_Command;
extern const Command Merge_Command;
extern const Command Push_Command;

// The commands in the order the help lists them.
const std::vector<const Command*>& Tool_Commands();

// ---- option values, as the parser left them ----

// The text with its ASCII letters in lower or upper case.
std::string Lower(std::string_view text);
std::string Upper(std::string_view text);
Pixel_Encoding Encoding_Option(const Parsed& p, std::string_view name);
int Integer_Option(const Parsed& p, std::string_view name);
std::optional<int> Optional_Integer(const Parsed& p, std::string_view name);

pictures::Sprite_Size Cell_Option(const Parsed& p);
TColor Colour_Option(const Parsed& p, std::string_view name);

// The sprites First..Last of a bank a command works on.
struct Sprite_Range {
    int First = 0;
    int Last = 0;
    bool Given = false; // --from or --to was given
};
// Refuses --from after --to (Usage_Error); checked before any file is read.
void Check_Range_Order(const Parsed& p);
// --from (default 0) and --to (default the last sprite) within a bank of
// count sprites; a sprite outside it is a Usage_Error naming the bank.
Sprite_Range Range_In(const Parsed& p, int count, const std::string& bank);

enum class Format_Check { Warn, Error, Off };
Format_Check Format_Check_Of(const Parsed& p);

// Runs step; an Error it throws becomes a File_Failure naming file.
template <typename Step> auto On_File(const std::string& file, Step&& step) {
    try {
        return step();
    } catch (const Error& e) {
        throw File_Failure(file, e.what());
    }
}

// Runs a command whose status 1 is an answer (diff: different, merge:
// conflicts), as cmp and diff do: its file failures exit with 2 instead.
template <typename Step> int Answering(Step&& step) {
    try {
        return step();
    } catch (File_Failure& e) {
        e.Status = 2;
        throw;
    }
}

// ---- warnings ----

// "pixmoor-tool: FILE: warning: TEXT" on the command's standard error; the
// command goes on.
void Warn(const Context& c, const std::string& file, const std::string& text);

// ---- files ----

// An output whose name says it is something else is refused (Usage_Error):
// a picture must be named .png, and a bank must not carry the name of a
// picture, a C file or a text sprite file.
enum class Output_Kind { Picture, Bank };
void Check_Output_Name(const std::string& path, Output_Kind kind);
// A picture of that kind must be named by its kind's extension (Usage_Error).
void Check_Picture_Name(const std::string& path, files::File_Kind kind);

files::Bytes Read_Picture(const std::string& path);
files::Bytes Read_Text(const std::string& path);
files::Bank_File_Read Read_Bank(const std::string& path);
Loaded_Bank Load_Bank_Bytes(const std::string& path, const files::Bank_File_Read& file,
                            Pixel_Encoding encoding);
// The load of a bank file that a command works on; warns when its words look
// like the other format than the one given (or fails, or says nothing, as
// check asks).
Loaded_Bank Load_Bank_File(const Context& c, const std::string& path, Pixel_Encoding encoding,
                           Format_Check check = Format_Check::Warn);
// The file a load of path and a save of every sprite write; warns as
// Load_Bank_File does.
files::Bank_Buffer Convert_Bank_File(const Context& c, const std::string& path, Pixel_Encoding from,
                                     Pixel_Encoding to);
// A bank file read for its words and checked as a load checks it, without
// decoding a sprite; with an encoding, warns as Load_Bank_File does. It is
// read into a large page, as a conversion reads it: the commands that
// compare and merge banks read two or three.
files::Bank_Buffer Read_Bank_Words(const Context& c, const std::string& path,
                                   std::optional<Pixel_Encoding> encoding);
void Write_Output(const Context& c, const std::string& path, std::span<const std::uint8_t> bytes);
std::string Base_Name(const std::string& path);

} // namespace pixmoor::tool
