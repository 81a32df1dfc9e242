// pixmoor-tool from-png: a sprite sheet cut into a bank.

#include "tool/tool_cli.h"

#include "colour/colour.h"
#include "tool/sprite_sheet.h"

namespace pixmoor::tool {

namespace {

int Run(const Parsed& p, const Context& c) {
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
    const std::uint16_t transp_565 = files::Save_Key(encoding, transp_color, 0);
    Write_Output(c, p.Operands[1], files::Encode_Sprites(sprites, encoding, transp_565));
    return Exit_Done;
}

} // namespace

const Command From_Png_Command = {
    "from-png",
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
    Run};

} // namespace pixmoor::tool
