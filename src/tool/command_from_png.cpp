// pixmoor-tool from-png: a sprite sheet cut into a bank.

#include "tool/tool_cli.h"

#include "colour/colour.h"
#include "core/integer_text.h"
#include "files/file_kind.h"
#include "pictures/colour_text.h"
#include "pictures/sprite_sheet.h"

namespace pixmoor::tool {

namespace {

// Whether the picture is cut by the layout it records: when that describes
// the picture and agrees with --cell; else by the plain cells of --cell.
bool Recorded_Used(const Context& c, const std::string& path, const pictures::Sheet& header,
                   const std::optional<pictures::Sprite_Size>& cell) {
    // Turns a picture into a sprite bank. The picture's kind is checked first, then only its
    // header is read and cropped to --region. From that header, the choice between the recorded
    // layout and plain --cell cells is settled and the cut is checked. The full picture is then
    // decoded and cropped the same way. It is cut into sprites using the alpha threshold and
    // packed in the chosen encoding. The transparent colour comes from --transparent or from the
    // cut, or is left unset for --transparent auto. Warnings follow for colour-conversion chunks,
    // for opaque pixels matching the transparent colour and for a bank with no transparent pixel.
    // Last, the encoded sprites are written to OUT.
    std::optional<pictures::Sheet_Layout> recorded = pictures::Recorded_Layout(header);
    // A layout present in the header that Recorded_Layout rejects only draws a warning. The cut
    // then depends on --cell.
    if (!header.Layout.empty() && !recorded)
        Warn(c, path, "the sheet layout it records does not fit the picture and is not used");
    // When the recorded cell size disagrees with --cell, --cell wins, and the recorded per-sprite
    // sizes are dropped with it.
    if (recorded && cell && *cell != recorded->Cell) {
        Warn(c, path,
             "it records cells of " + pictures::Cell_Text(recorded->Cell) + "; cut by --cell " +
                 pictures::Cell_Text(*cell) + ", its sprite sizes are not used");
        recorded.reset();
    }
    // The call is refused only when neither a usable recorded layout nor --cell is available.
    if (!recorded && !cell)
        throw Usage_Error("missing --cell (the picture records no sheet layout)");
    // A true result means the picture is cut by its recorded layout. On false, the caller clears
    // the layout from the header and from the decoded sheet.
    return recorded.has_value();
}

// The part of a picture --region names: X,Y,WxH.
struct Region {
    // Offsets are in picture pixels from the top-left corner. Region_Option allows only
    // non-negative values and sizes of at least 1.
    int X = 0, Y = 0;
    pictures::Sprite_Size Size;
};

// Parses X,Y,WxH. The text before the first comma is X, the text between the commas is Y, and the
// rest is a size. For example, 8,8,256x128 gives X 8, Y 8, 256 wide and 128 high.
std::optional<Region> Region_Option(const Parsed& p) {
    const std::string* text = p.Option("region");
    if (!text) return std::nullopt;
    // Declared as returning a Region only so that each failure path can read as return refuse();
    // it always throws.
    const auto refuse = [&]() -> Region {
        throw Usage_Error("--region: " + Quote_Text(*text) +
                          " is not X,Y,WIDTHxHEIGHT, such as 8,8,256x128");
    };
    // With no comma at all, first is npos and first + 1 wraps to 0. The second search then starts
    // at the beginning and also finds nothing, so the text fails the same test as a text with one
    // comma.
    const std::size_t first = text->find(','), second = text->find(',', first + 1);
    if (second == std::string::npos) return refuse();
    Region r;
    try {
        // A Read_Integer failure for either number becomes the single usage message for the whole
        // option.
        r.X = Read_Integer(text->substr(0, first));
        r.Y = Read_Integer(text->substr(first + 1, second - first - 1));
    } catch (const Error&) {
        return refuse();
    }
    const std::optional<pictures::Sprite_Size> size = pictures::Parse_Size(text->substr(second + 1));
    // Only negative offsets and empty sizes are refused here. Whether the region fits inside the
    // picture is checked by Cut_Region, once the picture's size is known.
    if (!size || r.X < 0 || r.Y < 0 || size->Wide < 1 || size->Height < 1) return refuse();
    r.Size = *size;
    return r;
}

// Keeps only the region of the picture (its header alone, or its pixels
// too); a region that reaches past the picture is refused.
void Cut_Region(pictures::Sheet& sheet, const Region& r) {
    // The test is written as a subtraction rather than X + width, so it cannot overflow for large
    // X. For example, a picture 300 wide with a region 256 wide allows X up to 44.
    if (r.X > sheet.Wide - r.Size.Wide || r.Y > sheet.Height - r.Size.Height)
        throw Error("the region " + std::to_string(r.X) + "," + std::to_string(r.Y) + "," +
                    pictures::Cell_Text(r.Size) + " reaches past the picture of " +
                    std::to_string(sheet.Wide) + " x " + std::to_string(sheet.Height) + " pixels");
    // A header-only sheet has no pixels, so only its size and layout change. This lets the same
    // crop run before and after decoding.
    if (!sheet.Pixels.empty()) {
        std::vector<std::uint32_t> kept;
        kept.reserve(std::size_t(r.Size.Wide) * std::size_t(r.Size.Height));
        for (int y = r.Y; y < r.Y + r.Size.Height; ++y)
            kept.insert(kept.end(), sheet.Row(y) + r.X, sheet.Row(y) + r.X + r.Size.Wide);
        sheet.Pixels = std::move(kept);
    }
    sheet.Wide = r.Size.Wide;
    sheet.Height = r.Size.Height;
    // The layout the picture records is that of the whole picture.
    sheet.Layout.clear();
}

int Run(const Parsed& p, const Context& c) {
    const Pixel_Encoding encoding = Encoding_Option(p, "format");
    const std::optional<int> count = Optional_Integer(p, "count");
    const int threshold =
        Optional_Integer(p, "alpha-threshold").value_or(pictures::Default_Alpha_Threshold);
    const std::string* transparent_text = p.Option("transparent");
    // With auto, transparent stays empty here, and the check in the cut below also leaves out the
    // cut's colour. Make_Sheet_Bank is therefore given no colour.
    const bool pick = transparent_text && *transparent_text == "auto";
    std::optional<TColor> transparent;
    if (transparent_text && !pick) transparent = Colour_Option(p, "transparent");
    const std::optional<Region> region = Region_Option(p);

    const std::string& path = p.Operands[0];
    const files::Bytes bytes = Read_Picture(path);
    const files::File_Kind_Row& kind = files::File_Kind_Row_Of(files::Kind_Of(bytes));
    // A file recognised as a picture of another kind is refused by that kind's name. A kind with
    // no picture name is not refused here.
    if (!kind.Picture_Name.empty() && kind.Reader != files::Kind_Reader::Sheet_Cut)
        throw File_Failure(path, "This is " + std::string(kind.Name) +
                                     "; from-png reads PNG pictures (save it as PNG)");
    Check_Output_Name(p.Operands[1], Output_Kind::Bank);
    pictures::Sheet_Codec& codec = c.Services.Codec();
    std::optional<pictures::Sprite_Size> cell;
    // --cell is parsed only when it is given. Otherwise cell stays empty, which Recorded_Used uses
    // to tell the cases apart.
    if (p.Option("cell")) cell = Cell_Option(p);
    // Everything the header tells is checked before any pixel is decoded.
    pictures::Sheet header = On_File(path, [&] { return codec.Read_Header(bytes); });
    // The region is applied to the header first, so the layout choice and Check_Cut judge the
    // cropped size. Because Cut_Region clears the recorded layout, a region also makes --cell
    // necessary.
    if (region) On_File(path, [&] { Cut_Region(header, *region); });
    // A recorded layout that is not used is dropped: the picture is cut as one
    // that records none, into the cells of --cell.
    const bool recorded = Recorded_Used(c, path, header, cell);
    // A default Sprite_Size ends up here only when there is no --cell, and then Recorded_Used has
    // already chosen the recorded layout.
    const pictures::Sprite_Size plain = cell.value_or(pictures::Sprite_Size{});
    if (!recorded) header.Layout.clear();
    On_File(path, [&] { pictures::Check_Cut(header, pictures::Cut_Layout(header, plain), count); });
    // The bytes are decoded again in full, and the header read above is not reused. That is why
    // the region crop and the layout clearing are repeated on the result.
    pictures::Sheet sheet = On_File(path, [&] { return codec.Decode_Picture(bytes); });
    if (region) Cut_Region(sheet, *region);
    if (!recorded) sheet.Layout.clear();
    const pictures::Sheet_Bank bank = On_File(path, [&] {
        pictures::Sheet_Cut cut = pictures::Cut_Picture(sheet, plain, count, threshold, clBlack);
        // Without --transparent, the colour the cut reports is used. With a given colour or auto,
        // it is not.
        if (!transparent && !pick) transparent = cut.Transparent;
        return pictures::Make_Sheet_Bank(std::move(cut), encoding, transparent);
    });

    // Colour-conversion chunks found in the picture are only named in a warning; their conversions
    // are not applied.
    if (!sheet.Colour_Chunks.empty()) {
        std::string chunks;
        for (const std::string& chunk : sheet.Colour_Chunks)
            chunks += (chunks.empty() ? "" : ", ") + chunk;
        Warn(c, path,
             "it asks for a colour conversion (" + chunks +
                 "); its stored colour values are taken as they are");
    }

    // The colour is widened after the bank's encoding has reduced it, so the text shows the colour
    // the bank actually stores.
    const std::string colour =
        pictures::Colour_Text(files::Widened_Color(encoding, bank.Transparent));
    // Only with auto is the chosen colour printed, on standard output.
    if (pick) c.Out << "Transparent colour: " << colour << "\n";
    // This counts opaque pixels whose colour equals the transparent colour at the bank's
    // precision. First_Sprite, First_X and First_Y locate the first one found.
    if (bank.Opaque_Transparent)
        Warn(c, path,
             std::to_string(bank.Opaque_Transparent) +
                 (bank.Opaque_Transparent == 1 ? " opaque pixel has" : " opaque pixels have") +
                 " the transparent colour " + colour +
                 " at ARGB1555 precision, written transparent (the first: sprite " +
                 std::to_string(bank.First_Sprite) + ", pixel (" + std::to_string(bank.First_X) +
                 ", " + std::to_string(bank.First_Y) + ")" +
                 "); --transparent auto picks a colour that no opaque pixel has");
    // A nonzero count here is the number of black pixels that a later ARGB1555 save would write as
    // transparent.
    if (bank.Black_Without_Key)
        Warn(c, path,
             "the bank holds no transparent pixel to carry its transparent colour, so a "
             "load keeps the one it had (black in a freshly started window), and an "
             "ARGB1555 save then writes its " +
                 std::to_string(bank.Black_Without_Key) + " black pixels transparent");
    Write_Output(c, p.Operands[1], files::Encode_Sprites(bank.Sprites, encoding, bank.Transp_565));
    return Exit_Done;
}

} // namespace

// Each option's Low and High bound its parsed value: --cell goes up to Sprite_Edge and --count up
// to Bank_Size. --region has no Kind, so its text reaches Region_Option as written.
const Command From_Png_Command = {
    "from-png",
    {"SHEET.png", "OUT.bin"},
    {Format_Option("format", "the format of OUT.bin: {}"),
     {.Name = "cell",
      .Value = "WxH",
      .Help = "the size of a cell and of every sprite, each {} (needed unless the sheet "
              "records its layout)",
      .Kind = Value_Kind::Size,
      .Low = 1,
      .High = Sprite_Edge},
     {.Name = "count",
      .Value = "N",
      .Help = "take the first N cells, {} (default: every sprite the sheet records, else "
              "every cell; a sheet of more than 500 cells needs it)",
      .Kind = Value_Kind::Integer,
      .Low = 1,
      .High = Bank_Size},
     {.Name = "transparent",
      .Value = "RRGGBB|auto",
      .Help = "the transparent colour (default: the one the sheet records, else 000000, "
              "black); auto: the first colour that no opaque pixel has (black when free), "
              "printed",
      .Kind = Value_Kind::Colour,
      .Words = {"auto"}},
     {.Name = "region",
      .Value = "X,Y,WxH",
      .Help = "cut only the part of W x H pixels whose top-left pixel is (X, Y), such as a "
              "sheet inside a border (its recorded layout is not used)"},
     {.Name = "alpha-threshold",
      .Value = "A",
      .Help = "{} (default 128): pixels of alpha below A are transparent, the others opaque",
      .Kind = Value_Kind::Integer,
      .Low = 0,
      .High = 255}},
    R"(Cuts the picture row by row into cells of W x H pixels, one sprite of that
size per cell, and saves them as a bank that the window program's load and
save leave unchanged. A sheet drawn by to-png records its cells, every
sprite's size and its transparent colour; they are used unless --cell or
--transparent say otherwise, so the bank comes back as it was.

Every picture is read as stored: palette, grey and colour pictures of any
bit depth, interlaced or not, with the sample values the artist painted; no
gamma or colour profile is applied (a picture that asks for one gets a
warning), and 16-bit samples are rounded to 8 bits. A picture may be at most
128000 pixels a side and 32768000 pixels in all.

Pixels of alpha below A become the transparent colour. Every colour is
taken at the precision of the format, and in ARGB1555 a pixel is written
transparent exactly when it then equals the transparent colour, as in the
window's save; opaque pixels of that colour are counted in a warning.
)",
    R"(WxH is two whole numbers joined by a lower-case x, such as 16x16.
--region 8,8,256x128 cuts only that part of the picture, as if it were all.
OUT.bin must not be named like a picture (.png, .bmp, ...), a C file or a
text sprite file.
)",
    Run};

} // namespace pixmoor::tool
