#include "tool/tool_commands.h"

#include "colour/colour.h"
#include "core/error.h"
#include "core/integer_text.h"
#include "files/binary_bank.h"
#include "tool/bank_report.h"
#include "tool/bank_steps.h"
#include "tool/c_header.h"
#include "tool/sprite_sheet.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace pixmoor::tool {

namespace {

using files::Pixel_Encoding;

constexpr std::string_view Program = "pixmoor-tool";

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
    const std::string& Required(std::string_view name) const {
        if (const std::string* value = Option(name)) return *value;
        throw Usage_Error("missing --" + std::string(name));
    }
};

struct Context {
    std::ostream& Out;
    const Tool_Services& Services;
};

struct Command {
    std::string_view Name;
    std::vector<std::string_view> Operands;
    std::vector<std::string_view> Options; // every option takes a value
    std::string_view Synopsis;
    std::string_view Help;
    int (*Run)(const Parsed&, const Context&);
};

// ---- option values ----

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

Pixel_Encoding Encoding_Option(const Parsed& p, std::string_view name) {
    const std::string& value = p.Required(name);
    const std::string lower = Lower(value);
    if (lower == "argb1555") return Pixel_Encoding::ARGB1555;
    if (lower == "rgb565") return Pixel_Encoding::RGB565;
    throw Usage_Error("--" + std::string(name) + ": \"" + value +
                      "\" is neither argb1555 nor rgb565");
}

int Integer_Option(const std::string& value, std::string_view name, int low, int high) {
    std::int32_t n = 0;
    try {
        n = Read_Integer(value);
    } catch (const Error& e) {
        throw Usage_Error("--" + std::string(name) + ": " + e.what());
    }
    if (n < low || n > high)
        throw Usage_Error("--" + std::string(name) + ": " + std::to_string(n) + " is outside " +
                          std::to_string(low) + ".." + std::to_string(high));
    return n;
}

std::optional<int> Optional_Integer(const Parsed& p, std::string_view name, int low, int high) {
    if (const std::string* value = p.Option(name)) return Integer_Option(*value, name, low, high);
    return std::nullopt;
}

struct Cell {
    int Wide;
    int Height;
};

Cell Cell_Option(const Parsed& p) {
    const std::string& value = p.Required("cell");
    const auto x = Lower(value).find('x');
    if (x == std::string::npos)
        throw Usage_Error("--cell: \"" + value + "\" is not WIDTHxHEIGHT, such as 16x16");
    return {Integer_Option(value.substr(0, x), "cell", 1, Sprite_Edge),
            Integer_Option(value.substr(x + 1), "cell", 1, Sprite_Edge)};
}

TColor Colour_Option(const Parsed& p, std::string_view name) {
    const std::string* value = p.Option(name);
    if (!value) return clBlack;
    std::string_view hex = *value;
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    const bool good = hex.size() == 6 && std::all_of(hex.begin(), hex.end(), [](char c) {
                          return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                      });
    if (!good) throw Usage_Error("--" + std::string(name) + ": \"" + *value + "\" is not RRGGBB");
    const auto rgb = std::stoul(std::string(hex), nullptr, 16);
    return RGB_To_Color(rgb >> 16, rgb >> 8, rgb);
}

// ---- files ----

// Library errors carry the problem; the tool names the file with it.
template <typename Step> auto On_File(const std::string& file, Step&& step) {
    try {
        return step();
    } catch (const Error& e) {
        throw File_Failure(file, e.what());
    }
}

// A sheet of 500 cells of 32 x 32 is a picture of half a million pixels; the
// limit leaves room for any sensible way to store one.
constexpr std::size_t Picture_File_Limit = 64 * 1024 * 1024;

files::Bytes Read_Picture(const std::string& path) {
    return On_File(path,
                   [&] { return files::Read_File_Bytes(path, Picture_File_Limit, "pictures"); });
}

files::Bytes Read_Text(const std::string& path) {
    return On_File(path, [&] { return files::Read_Text_File(path); });
}

files::Bank_File_Read Read_Bank(const std::string& path) {
    return On_File(path, [&] { return files::Read_Bank_File(path); });
}

Loaded_Bank Load_Bank_Bytes(const std::string& path, const files::Bank_File_Read& file,
                            Pixel_Encoding encoding) {
    return On_File(path, [&] {
        try {
            return Load_Fresh(file.Bytes, encoding);
        } catch (const Error& e) {
            // Say by how much a file falls short of the count it starts with.
            const auto shortfall = files::Shortfall_Of(file.Bytes, file.File_Size);
            if (!shortfall || shortfall->Count == 0 || shortfall->Count > Bank_Size) throw;
            throw Error(std::string(e.what()) + " (its count of " +
                        std::to_string(shortfall->Count) + " sprites needs " +
                        std::to_string(shortfall->Needed) + " bytes, it has " +
                        std::to_string(shortfall->File_Size) + ")");
        }
    });
}

Loaded_Bank Load_Bank_File(const std::string& path, Pixel_Encoding encoding) {
    return Load_Bank_Bytes(path, Read_Bank(path), encoding);
}

// Outputs are build products: like cp and compilers, the tool leaves flushing
// them to disk to the system, which saves most of a conversion's time. The
// temporary file and the rename still leave nothing behind on a failure.
class Unflushed_Writer : public files::File_Writer {
  public:
    int Flush(int) override { return 0; }
};

void Write_Output(const Context& c, const std::string& path, std::span<const std::uint8_t> bytes) {
    Unflushed_Writer unflushed;
    try {
        files::Replace_File(path, bytes, c.Services.Writer ? *c.Services.Writer : unflushed);
    } catch (const Error& e) {
        throw File_Failure(path, std::string("cannot write: ") + e.what());
    }
}

std::string Base_Name(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// ---- commands ----

int Info(const Parsed& p, const Context& c) {
    const Pixel_Encoding encoding = Encoding_Option(p, "format");
    const std::string& path = p.Operands[0];
    const files::Bank_File_Read file = Read_Bank(path);
    const Loaded_Bank loaded = Load_Bank_Bytes(path, file, encoding);
    c.Out << Describe_Bank(path, encoding, loaded, file.File_Size);
    return Exit_Done;
}

int Convert(const Parsed& p, const Context& c) {
    const Pixel_Encoding from = Encoding_Option(p, "from");
    const Pixel_Encoding to = Encoding_Option(p, "to");
    const Loaded_Bank loaded = Load_Bank_File(p.Operands[0], from);
    Write_Output(c, p.Operands[1], Save_After_Load(loaded.Bank, to));
    return Exit_Done;
}

int To_Png(const Parsed& p, const Context& c) {
    const Pixel_Encoding encoding = Encoding_Option(p, "format");
    const int columns = Optional_Integer(p, "columns", 1, Max_Sheet_Columns).value_or(16);
    const int scale = Optional_Integer(p, "scale", 1, Max_Sheet_Scale).value_or(1);
    const Loaded_Bank loaded = Load_Bank_File(p.Operands[0], encoding);
    std::optional<std::uint16_t> key;
    if (encoding == Pixel_Encoding::ARGB1555 && loaded.Has_Transparent)
        key = loaded.Bank.Transp_565;
    const Sheet sheet = Bank_To_Sheet(loaded.Bank.Sprites, key, columns, scale);
    Sheet_Codec& codec = c.Services.Codec();
    const auto png = On_File(p.Operands[1], [&] { return codec.Encode_Png(sheet); });
    Write_Output(c, p.Operands[1], png);
    return Exit_Done;
}

int From_Png(const Parsed& p, const Context& c) {
    const Pixel_Encoding encoding = Encoding_Option(p, "format");
    const Cell cell = Cell_Option(p);
    const std::optional<int> count = Optional_Integer(p, "count", 1, Bank_Size);
    const TColor transp_color = Colour_Option(p, "transparent");
    const std::string& path = p.Operands[0];
    const files::Bytes bytes = Read_Picture(path);
    Sheet_Codec& codec = c.Services.Codec();
    const auto sprites = On_File(path, [&] {
        return Sheet_To_Sprites(codec.Decode_Picture(bytes), cell.Wide, cell.Height, count,
                                transp_color);
    });
    // The save of a bank holding these sprites with Transp_Color set.
    const std::uint16_t transp_565 =
        encoding == Pixel_Encoding::ARGB1555 ? Color_To_RGB565(transp_color) : 0;
    Write_Output(c, p.Operands[1], files::Encode_Sprites(sprites, encoding, transp_565));
    return Exit_Done;
}

int To_C(const Parsed& p, const Context& c) {
    C_Header_Options options;
    options.Encoding = Encoding_Option(p, "format");
    options.Name = p.Required("name");
    if (!Is_C_Name(options.Name))
        throw Usage_Error("--name: \"" + options.Name +
                          "\" is not a C name (a letter, then letters, digits and _)");
    if (const std::string* order = p.Option("byte-order")) {
        const std::string lower = Lower(*order);
        if (lower != "le" && lower != "be")
            throw Usage_Error("--byte-order: \"" + *order + "\" is neither le nor be");
        options.Order = lower == "be" ? Byte_Order::Big : Byte_Order::Little;
    }
    const std::string& path = p.Operands[0];
    options.Source = Base_Name(path);
    const Loaded_Bank loaded = Load_Bank_File(path, options.Encoding);
    if (options.Encoding == Pixel_Encoding::ARGB1555 && loaded.Has_Transparent)
        options.Transparent_565 = loaded.Bank.Transp_565;
    // The words of the file as the window saves this bank again: for a file
    // the window wrote, its own words.
    const files::Bytes bank_file = Save_After_Load(loaded.Bank, options.Encoding);
    const std::string header = Make_C_Header(bank_file, loaded.Bank.Sprites, options);
    Write_Output(c, p.Operands[1],
                 std::span(reinterpret_cast<const std::uint8_t*>(header.data()), header.size()));
    return Exit_Done;
}

int Import_Text(const Parsed& p, const Context& c) {
    const std::string& colours_text = p.Required("colours");
    if (colours_text != "2" && colours_text != "8")
        throw Usage_Error("--colours: \"" + colours_text + "\" is neither 2 nor 8");
    const int colours = colours_text == "2" ? 2 : 8;
    const Pixel_Encoding encoding = Encoding_Option(p, "format");
    const std::string& path = p.Operands[0];
    const files::Bytes text = Read_Text(path);
    const files::Bytes bank =
        On_File(path, [&] { return Save_Text_Import(text, colours, encoding); });
    Write_Output(c, p.Operands[1], bank);
    return Exit_Done;
}

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"info",
         {"BANK"},
         {"format"},
         "info BANK --format F",
         R"(Usage: pixmoor-tool info BANK --format argb1555|rgb565

Tells what loading BANK in the window program gives: the number of sprites,
their sizes as the load sets them (each size with the numbers of its
sprites; a size outside 1..32 is limited into it), the transparent colour an
ARGB1555 load sets (the colour of the file's last transparent pixel, as
RRGGBB), and whether the file's length matches its count (a load ignores
bytes after the last sprite and refuses a file that is too short).

Options:
  --format F   how the pixel words are read: argb1555 or rgb565
)",
         Info},
        {"convert",
         {"IN", "OUT"},
         {"from", "to"},
         "convert IN OUT --from F --to F",
         R"(Usage: pixmoor-tool convert IN OUT --from argb1555|rgb565 --to argb1555|rgb565

Writes OUT exactly as the window program does when it loads IN in the first
format and saves every sprite in the second. The transparent colour lives as
in the window: an ARGB1555 load takes it from the file's last transparent
pixel (black if there is none), and an ARGB1555 save writes every pixel of
that colour (at RGB565 precision) as transparent.

Options:
  --from F   the format of IN: argb1555 or rgb565
  --to F     the format of OUT: argb1555 or rgb565
)",
         Convert},
        {"to-png",
         {"BANK", "OUT.png"},
         {"format", "columns", "scale"},
         "to-png BANK OUT.png --format F [--columns N] [--scale K]",
         R"(Usage: pixmoor-tool to-png BANK OUT.png --format argb1555|rgb565
                            [--columns N] [--scale K]

Draws the bank as a sprite sheet: one 32 x 32 cell per sprite, row by row,
each sprite's own width x height at the top left of its cell and the rest of
the cell clear. In an ARGB1555 bank the pixels of the transparent colour (the
ones the window would save as transparent) get alpha 0 and keep their colour.

Options:
  --format F    the format of BANK: argb1555 or rgb565
  --columns N   cells in a row, 1..500 (default 16, fewer for a smaller bank)
  --scale K     each sprite pixel as K x K picture pixels, 1..8 (default 1)
)",
         To_Png},
        {"from-png",
         {"SHEET.png", "OUT.bin"},
         {"format", "cell", "count", "transparent"},
         "from-png SHEET.png OUT.bin --format F --cell WxH [--count N] [--transparent RRGGBB]",
         R"(Usage: pixmoor-tool from-png SHEET.png OUT.bin --format argb1555|rgb565 --cell WxH
                               [--count N] [--transparent RRGGBB]

Cuts the picture row by row into cells of W x H pixels, one sprite of that
size per cell, and saves them as a bank the way the window program does.
Pixels of alpha 0 become the transparent colour, which an ARGB1555 save
writes as transparent (as it does every pixel of that colour).

Options:
  --format F             the format of OUT.bin: argb1555 or rgb565
  --cell WxH             the size of a cell and of every sprite, each 1..32
  --count N              take the first N cells, 1..500 (default: every cell;
                         a sheet of more than 500 cells needs it)
  --transparent RRGGBB   the transparent colour (default 000000, black)
)",
         From_Png},
        {"to-c",
         {"BANK", "OUT.h"},
         {"format", "name", "byte-order"},
         "to-c BANK OUT.h --format F --name NAME [--byte-order le|be]",
         R"(Usage: pixmoor-tool to-c BANK OUT.h --format argb1555|rgb565 --name NAME
                         [--byte-order le|be]

Writes a C99 header for the firmware: NAME_COUNT, the sprite sizes in
NAME_sizes and the 1024 16-bit pixel words of every sprite in NAME_pixels, in
the file's order (row by row). Its comment states the format and the byte
order it holds.

Options:
  --format F          the format of BANK: argb1555 or rgb565
  --name NAME         the stem of the header's names: a letter, then letters,
                      digits and _
  --byte-order le|be  le (default): the words as in the file; be: the two
                      bytes of every pixel word swapped, for displays that
                      take the high byte first
)",
         To_C},
        {"import-text",
         {"IN", "OUT.bin"},
         {"colours", "format"},
         "import-text IN --colours 2|8 OUT.bin --format F",
         R"(Usage: pixmoor-tool import-text IN --colours 2|8 OUT.bin --format argb1555|rgb565

Imports a text sprite file (.spr, .fnt) as the window program's "Import 2
Color" or "Import 8 Color" does right after it starts, and saves the
imported sprites (0 to the last complete one) as a bank. The transparent
colour is black, as after an import.

Options:
  --colours 2|8   the text format: 2 (space black, anything else white) or
                  8 (digits 0..7 name colours)
  --format F      the format of OUT.bin: argb1555 or rgb565
)",
         Import_Text},
    };
    return commands;
}

std::string Program_Help() {
    std::string help = "Usage: pixmoor-tool COMMAND ARGUMENTS [OPTIONS]\n\n"
                       "Sprite banks for the Orlanto firmware, read and written by the same code\n"
                       "as the Pixmoor window program.\n\nCommands:\n";
    for (const Command& command : Commands())
        help += "  " + std::string(command.Synopsis) + "\n";
    help += "\nF is argb1555 or rgb565. 'pixmoor-tool COMMAND --help' tells more.\n"
            "Exit status: 0 done, 1 bad input (nothing is written), 2 bad usage.\n";
    return help;
}

// Operands and options in any order; "--name value" or "--name=value"; "--"
// ends the options. Returns false when help was asked for.
bool Parse(const Command& command, std::span<const std::string> args, Parsed& parsed) {
    bool options_done = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options_done || arg.size() < 2 || arg.compare(0, 1, "-") != 0) {
            parsed.Operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_done = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") return false;
        if (arg.compare(0, 2, "--") != 0) throw Usage_Error("unknown option " + arg);
        std::string name = arg.substr(2);
        std::optional<std::string> value;
        if (const auto equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.erase(equals);
        }
        if (std::find(command.Options.begin(), command.Options.end(), name) ==
            command.Options.end())
            throw Usage_Error("unknown option --" + name);
        if (!value) {
            if (i + 1 >= args.size()) throw Usage_Error("--" + name + " needs a value");
            value = args[++i];
        }
        parsed.Options[name] = *value;
    }
    if (parsed.Operands.size() < command.Operands.size())
        throw Usage_Error("missing " + std::string(command.Operands[parsed.Operands.size()]));
    if (parsed.Operands.size() > command.Operands.size())
        throw Usage_Error("unexpected argument \"" + parsed.Operands[command.Operands.size()] +
                          "\"");
    return true;
}

} // namespace

int Run_Tool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
             const Tool_Services& services) {
    const std::string program(Program);
    if (args.empty()) {
        err << program << ": no command given (see " << program << " --help)\n";
        return Exit_Bad_Usage;
    }
    if (args[0] == "help" && args.size() == 2) {
        const std::string asked[] = {args[1], "--help"};
        return Run_Tool(asked, out, err, services);
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << Program_Help();
        return Exit_Done;
    }
    if (args[0] == "--version") {
        out << program << " " << PIXMOOR_VERSION << "\n";
        return Exit_Done;
    }
    const auto& commands = Commands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return c.Name == args[0]; });
    if (command == commands.end()) {
        err << program << ": unknown command \"" << args[0] << "\" (see " << program
            << " --help)\n";
        return Exit_Bad_Usage;
    }
    const std::string who = program + " " + std::string(command->Name);
    try {
        Parsed parsed;
        if (!Parse(*command, args.subspan(1), parsed)) {
            out << command->Help;
            return Exit_Done;
        }
        return command->Run(parsed, Context{out, services});
    } catch (const Usage_Error& e) {
        err << who << ": " << e.what() << " (see " << who << " --help)\n";
        return Exit_Bad_Usage;
    } catch (const File_Failure& e) {
        err << program << ": " << e.File << ": " << e.what() << "\n";
        return Exit_Bad_Input;
    } catch (const std::exception& e) {
        err << program << ": " << e.what() << "\n";
        return Exit_Bad_Input;
    }
}

} // namespace pixmoor::tool
