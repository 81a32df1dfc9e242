// pixmoor-tool to-c: a bank as a C header for the firmware.

#include "tool/tool_cli.h"

#include "tool/bank_steps.h"
#include "tool/c_header.h"

namespace pixmoor::tool {

namespace {

int Run(const Parsed& p, const Context& c) {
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

} // namespace

const Command To_C_Command = {
    "to-c",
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
    Run};

} // namespace pixmoor::tool
