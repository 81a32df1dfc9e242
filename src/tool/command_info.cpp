// pixmoor-tool info: what loading a bank in the window gives.

#include "tool/tool_cli.h"

#include "tool/bank_report.h"

namespace pixmoor::tool {

namespace {

// Reads a bank file, loads it in the chosen encoding and prints Describe_Bank's report on standard
// output. Along with the loaded bank, the report is given the raw file size and a format guess.
// That guess is made from the raw bytes, whatever --format says, so the two can disagree.
int Run(const Parsed& p, const Context& c) {
    const Pixel_Encoding encoding = Encoding_Option(p, "format");
    const std::string& path = p.Operands[0];
    const files::Bank_File_Read file = Read_Bank(path);
    const Loaded_Bank loaded = Load_Bank_Bytes(path, file, encoding);
    c.Out << Describe_Bank(path, encoding, loaded, file.File_Size, files::Guess_Format(file.Bytes));
    return Exit_Done;
}

} // namespace

const Command Info_Command = {
    "info",
    {"BANK"},
    {Format_Option("format", "how the pixel words are read: {}")},
    R"(Tells what loading BANK in the window program gives: the number of sprites,
their sizes as the load sets them (each size with the numbers of its
sprites; a size outside 1..32 is limited into it), the transparent colour an
ARGB1555 load sets (the colour of the file's last transparent pixel, as
RRGGBB), and whether the file's length matches its count (a load ignores
bytes after the last sprite and refuses a file that is too short), and
which of the two formats the words look like, and why: the transparent
words of an ARGB1555 file (bit 15 clear) share one colour, while in RGB565
bit 15 is the top bit of red, clear for many colours of any art.
)",
    "",
    Run};

} // namespace pixmoor::tool
