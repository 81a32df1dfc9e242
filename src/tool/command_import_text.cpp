// pixmoor-tool import-text: a text sprite file imported and saved as a bank.

#include "tool/tool_cli.h"

#include "tool/bank_steps.h"

namespace pixmoor::tool {

namespace {

int Run(const Parsed& p, const Context& c) {
    const std::string& colours_text = p.Required("colours");
    if (colours_text != "2" && colours_text != "8")
        throw Usage_Error("--colours: \"" + colours_text + "\" is neither 2 nor 8");
    const int colours = colours_text == "2" ? 2 : 8;
    const Pixel_Encoding encoding = Encoding_Option(p, "format");
    const std::string& path = p.Operands[0];
    const files::Bytes text = Read_Text(path);
    Check_Output_Name(p.Operands[1], Output_Kind::Bank);
    const files::Bytes bank =
        On_File(path, [&] { return Save_Text_Import(text, colours, encoding); });
    Write_Output(c, p.Operands[1], bank);
    return Exit_Done;
}

} // namespace

const Command Import_Text_Command = {
    "import-text",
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
OUT.bin must not be named like a picture (.png, .bmp, ...), a C file or a
text sprite file.
)",
    Run};

} // namespace pixmoor::tool
