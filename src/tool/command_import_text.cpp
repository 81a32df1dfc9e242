// pixmoor-tool import-text: a text sprite file imported and saved as a bank.

#include "tool/tool_cli.h"

#include "tool/bank_steps.h"

namespace pixmoor::tool {

namespace {

// Reads a text sprite file and turns it into bank bytes with Save_Text_Import, in 2- or 8-colour
// mode and the --format encoding, then writes them to OUT.bin. OUT's name is checked after the
// text is read and before the import runs, and the import runs under On_File with the input path.
int Run(const Parsed& p, const Context& c) {
    // --colours is required and limited to 2 or 8, so any text other than "2" selects 8 colours.
    const int colours = p.Required("colours") == "2" ? 2 : 8;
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
    {{.Name = "colours",
      .Value = "2|8",
      .Help = "the text format: 2 (space black, anything else white) or 8 (digits 0..7 name "
              "colours)",
      .Kind = Value_Kind::Choice,
      .Required = true,
      .Words = {"2", "8"}},
     Format_Option("format", "the format of OUT.bin: {}")},
    R"(Imports a text sprite file (.spr, .fnt) as the window program's "Import 2
Color" or "Import 8 Color" does right after it starts, and saves the
imported sprites (0 to the last complete one) as a bank. The transparent
colour is black, as after an import.
)",
    R"(OUT.bin must not be named like a picture (.png, .bmp, ...), a C file or a
text sprite file.
)",
    Run};

} // namespace pixmoor::tool
