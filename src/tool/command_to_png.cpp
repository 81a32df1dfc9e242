// pixmoor-tool to-png: a bank drawn as a sprite sheet.

#include "tool/tool_cli.h"

#include "pictures/sprite_sheet.h"

namespace pixmoor::tool {

namespace {

// Loads the bank, plans the sheet's cells, draws the sprites onto it and encodes it as PNG through
// the codec the services provide.
int Run(const Parsed& p, const Context& c) {
    const Pixel_Encoding encoding = Encoding_Option(p, "format");
    // Without --columns a row has 16 cells, and without --scale the scale is 1; Plan_Sheet gets
    // both, with --fit, to size the sheet.
    const int columns = Optional_Integer(p, "columns").value_or(16);
    const int scale = Optional_Integer(p, "scale").value_or(1);
    const Loaded_Bank loaded = Load_Bank_File(c, p.Operands[0], encoding);
    // The output name is checked only after the bank has been loaded.
    Check_Output_Name(p.Operands[1], Output_Kind::Picture);
    pictures::Sheet_Layout layout =
        pictures::Plan_Sheet(loaded.Bank.Sprites, columns, scale, p.Flag("fit"));
    std::optional<std::uint16_t> key;
    // Only an ARGB1555 bank with transparent pixels gets a key: its transparent word is drawn with
    // alpha 0, and the layout carries that colour widened to 8 bits a channel.
    if (encoding == Pixel_Encoding::ARGB1555 && loaded.Has_Transparent) {
        key = loaded.Bank.Transp_565;
        layout.Transparent = files::Widened_Color(encoding, RGB565_To_Color(*key));
    }
    const pictures::Sheet sheet =
        pictures::Bank_To_Sheet(loaded.Bank.Sprites, key, layout, encoding);
    pictures::Sheet_Codec& codec = c.Services.Codec();
    // On_File runs the encoding with the output path given, and Write_Output then writes the
    // bytes.
    const auto png = On_File(p.Operands[1], [&] { return codec.Encode_Png(sheet); });
    Write_Output(c, p.Operands[1], png);
    return Exit_Done;
}

} // namespace

// Ties to-png, its operands, these options and the help texts to Run.
const Command To_Png_Command = {
    "to-png",
    {"BANK", "OUT.png"},
    {Format_Option("format", "the format of BANK: {}"),
     {.Name = "columns",
      .Value = "N",
      .Help = "cells in a row, {} (default 16, fewer for a smaller bank)",
      .Kind = Value_Kind::Integer,
      .Low = 1,
      .High = pictures::Max_Sheet_Columns},
     Scale_Option(),
     {.Name = "fit",
      .Help = "cells the size of the largest sprite (its width and its height) instead of "
              "32 x 32",
      .Kind = Value_Kind::Flag}},
    R"(Draws the bank as a sprite sheet: one 32 x 32 cell per sprite, row by row,
each sprite's own width x height at the top left of its cell and the rest of
the cell clear. In an ARGB1555 bank the pixels of the transparent colour (the
ones the window would save as transparent) get alpha 0 and keep their colour.
The picture records every sprite's size, the cells and the transparent
colour in a text chunk, so that from-png gives the same bank back. Each
5- or 6-bit channel becomes 8 bits with its top bits repeated below, as
image tools widen them, so that white stays white. A
warning on standard error tells when the words of BANK look like the other
format (see info).
)",
    "OUT.png must be named .png.\n",
    Run};

} // namespace pixmoor::tool
