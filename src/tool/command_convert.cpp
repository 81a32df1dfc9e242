// pixmoor-tool convert: a load in one format and a save in the other, as the window does them.

#include "tool/tool_cli.h"

#include "tool/bank_steps.h"

namespace pixmoor::tool {

namespace {

// Converts a bank from the --from pixel encoding to the --to encoding: Convert_Bank_File reads and
// re-encodes IN. Then OUT's name is checked against the bank kind, and the converted bytes are
// written there. Each encoding is read from its own option.
int Run(const Parsed& p, const Context& c) {
    const Pixel_Encoding from = Encoding_Option(p, "from");
    const Pixel_Encoding to = Encoding_Option(p, "to");
    const files::Bank_Buffer out = Convert_Bank_File(c, p.Operands[0], from, to);
    // OUT's name is checked only after IN has been converted, and before anything is written.
    Check_Output_Name(p.Operands[1], Output_Kind::Bank);
    Write_Output(c, p.Operands[1], out.Bytes());
    return Exit_Done;
}

} // namespace

// The operands are positional: Run takes IN as Operands[0] and OUT as Operands[1].
const Command Convert_Command = {
    "convert",
    {"IN", "OUT"},
    {Format_Option("from", "the format of IN: {}"), Format_Option("to", "the format of OUT: {}")},
    R"(Writes OUT exactly as the window program does when it loads IN in the first
format and saves every sprite in the second. The transparent colour lives as
in the window: an ARGB1555 load takes it from the file's last transparent
pixel (black if there is none), and an ARGB1555 save writes every pixel of
that colour (at RGB565 precision) as transparent. A warning on standard
error tells when the words of IN look like the other format (see info).
)",
    R"(OUT must not be named like a picture (.png, .bmp, ...), a C file or a text
sprite file.
)",
    Run};

} // namespace pixmoor::tool
