// pixmoor-tool diff: which sprites two banks hold differently, as cmp and
// diff answer (0 same, 1 different, 2 trouble), and optionally a picture of
// the changes for a reviewer.

#include "tool/tool_cli.h"

#include "tool/bank_records.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pixmoor::tool {

namespace {

// Compares two banks sprite by sprite and builds a report: a Last Sprite line when the counts
// differ, then one line per sprite that Compare_Sprite returns a change for, worded by
// Change_Line. With --sheet, the collected changes go to Change_Sheet. It draws a picture with one
// row per change: before, after, and a faded after with the changed pixels marked, each sprite
// pixel six times larger. The picture is then encoded as PNG. The exit status depends only on
// whether the report text is empty, and Run passes the whole comparison through Answering.
constexpr int Exit_Different = 1;

// Produces the size as "WxH", for example "16x32".
std::string Size_Text(files::Record_Size s) {
    return std::to_string(s.Wide) + "x" + std::to_string(s.Height);
}

// "sprite 7: 16x16 -> 32x16, 3 pixels changed in x 0..2, y 4..4"
std::string Change_Line(const Sprite_Change& c, const std::string& a, const std::string& b) {
    std::string line = "sprite " + std::to_string(c.Number) + ": ";
    // A change with one side missing means the sprite exists in one bank only. The path printed is
    // that bank's, and the size shown is the size of the side that is present.
    if (!c.Before || !c.After)
        return line + "only in " + (c.Before ? a : b) + " (" + Size_Text(c.Before ? *c.Before : *c.After) +
               ")\n";
    // A size change is printed in front of the pixel count, not in place of it.
    if (c.Before->Wide != c.After->Wide || c.Before->Height != c.After->Height)
        line += Size_Text(*c.Before) + " -> " + Size_Text(*c.After) + ", ";
    // When both sides are present and no pixel was counted, the line ends here and the box fields
    // are not printed.
    if (c.Pixels == 0) return line + "no pixel changed\n";
    return line + std::to_string(c.Pixels) + (c.Pixels == 1 ? " pixel" : " pixels") +
           " changed in x " + std::to_string(c.Left) + ".." + std::to_string(c.Right) + ", y " +
           std::to_string(c.Top) + ".." + std::to_string(c.Bottom) + "\n";
}

// ---- the picture: per changed sprite a row of before, after and the marks ----

constexpr int Sheet_Scale = 6;
constexpr int Gap = 6;
// The cell is one sprite edge at Sheet_Scale pixels per sprite pixel. For example, an edge of 32
// gives a cell 192 pixels wide.
constexpr int Cell = Sprite_Edge * Sheet_Scale;
constexpr std::uint32_t Paper = 0xFFFFFFFFu;   // between the cells
constexpr std::uint32_t Outside = 0xFF606060u; // of a cell, outside the sprite
constexpr std::uint32_t Marked = 0xFFFF00FFu;  // a changed pixel

// Decodes the stored word in the given encoding and widens it to 8 bits per channel. It then packs
// it as opaque 0xAARRGGBB, the layout of the sheet's colour constants.
std::uint32_t Argb_Of(std::uint16_t word, Pixel_Encoding encoding) {
    const TColor c = files::Widened_Color(encoding, files::Load_Pixel(word, encoding));
    return 0xFF000000u | (std::uint32_t{Get_Red(c)} << 16) | (std::uint32_t{Get_Green(c)} << 8) |
           Get_Blue(c);
}

// The after picture at a third of its strength over grey: the marks stand out.
std::uint32_t Faded(std::uint32_t argb) {
    std::uint32_t out = 0xFF000000u;
    for (const int shift : {16, 8, 0})
        out |= ((((argb >> shift) & 0xFFu) + 2 * 0xC0u) / 3) << shift;
    return out;
}

// Paints one sprite pixel as a Sheet_Scale square inside the cell whose top-left corner is (left,
// top). The caller keeps x and y below Sprite_Edge, so the square stays inside the cell.
void Fill_Cell(pictures::Sheet& sheet, int left, int top, int x, int y, std::uint32_t argb) {
    for (int dy = 0; dy < Sheet_Scale; ++dy)
        std::fill_n(sheet.Row(top + y * Sheet_Scale + dy) + left + x * Sheet_Scale, Sheet_Scale,
                    argb);
}

pictures::Sheet Change_Sheet(const std::vector<Sprite_Change>& changes, const Bank_Records& a,
                             const Bank_Records& b, Pixel_Encoding encoding) {
    pictures::Sheet sheet;
    // There are three cells per row, with a gap before each cell and one after the last. Rows are
    // stacked the same way, so with two changes and 192-pixel cells the height is 6 + 2 * 198 =
    // 402.
    sheet.Wide = Gap + 3 * (Cell + Gap);
    sheet.Height = Gap + static_cast<int>(changes.size()) * (Cell + Gap);
    sheet.Pixels.assign(std::size_t(sheet.Wide) * std::size_t(sheet.Height), Paper);
    // Pixels past the sprite's own size, and every pixel of a sprite the bank lacks, are drawn in
    // Outside grey. This way every cell stays a full Sprite_Edge square.
    const auto pixel = [&](const Bank_Records& bank, int k, int x, int y) {
        if (!bank.Has(k)) return Outside;
        const files::Record_Size s = bank.Size(k);
        return x < s.Wide && y < s.Height ? Argb_Of(bank.Word(k, x, y), encoding) : Outside;
    };
    for (std::size_t row = 0; row < changes.size(); ++row) {
        const int k = changes[row].Number;
        const int top = Gap + static_cast<int>(row) * (Cell + Gap);
        for (int y = 0; y < Sprite_Edge; ++y)
            for (int x = 0; x < Sprite_Edge; ++x) {
                // The after colour is fetched once because it fills the middle cell and is also
                // the faded background of the marks cell.
                const std::uint32_t after = pixel(b, k, x, y);
                Fill_Cell(sheet, Gap, top, x, y, pixel(a, k, x, y));
                Fill_Cell(sheet, Gap + Cell + Gap, top, x, y, after);
                Fill_Cell(sheet, Gap + 2 * (Cell + Gap), top, x, y,
                          Pixel_Changed(a, b, k, x, y) ? Marked : Faded(after));
            }
    }
    return sheet;
}

int Compare(const Parsed& p, const Context& c) {
    const Pixel_Encoding encoding = Encoding_Option(p, "format");
    const std::string &path_a = p.Operands[0], &path_b = p.Operands[1];
    const std::string* sheet_path = p.Option("sheet");
    // The sheet's name is checked before either bank is read, so a wrongly named OUT.png fails
    // before any comparison.
    if (sheet_path) Check_Output_Name(*sheet_path, Output_Kind::Picture);
    const files::Bank_Buffer file_a = Read_Bank_Words(c, path_a, encoding);
    const files::Bank_Buffer file_b = Read_Bank_Words(c, path_b, encoding);
    const Bank_Records a(file_a.Bytes()), b(file_b.Bytes());
    std::vector<Sprite_Change> changes;
    std::string report;
    // Counts are printed as the last sprite's number, Count() - 1. For example, 12 and 10 sprites
    // print "Last Sprite: 11 -> 9".
    if (a.Count() != b.Count())
        report += "Last Sprite: " + std::to_string(a.Count() - 1) + " -> " +
                  std::to_string(b.Count() - 1) + "\n";
    // The loop runs up to the larger count, so sprites present in only one bank are compared too.
    for (int k = 0; k < std::max(a.Count(), b.Count()); ++k)
        if (auto change = Compare_Sprite(a, b, k)) {
            report += Change_Line(*change, Escape_Text(path_a), Escape_Text(path_b));
            changes.push_back(*change);
        }
    c.Out << report;
    // No picture is drawn or written when no sprite change was collected.
    if (sheet_path && !changes.empty()) {
        const pictures::Sheet sheet = Change_Sheet(changes, a, b, encoding);
        pictures::Sheet_Codec& codec = c.Services.Codec();
        const auto png = On_File(*sheet_path, [&] { return codec.Encode_Png(sheet); });
        Write_Output(c, *sheet_path, png);
    }
    // A count difference alone also makes the report non-empty, so the exit status is 1.
    return report.empty() ? Exit_Done : Exit_Different;
}

int Run(const Parsed& p, const Context& c) {
    return Answering([&] { return Compare(p, c); });
}

} // namespace

const Command Diff_Command = {
    "diff",
    {"A", "B"},
    {Format_Option("format", "the format of A and B: {}"),
     {.Name = "sheet",
      .Value = "OUT.png",
      .Help = "also draws each changed sprite: before, after, and the changed pixels marked"}},
    R"(Compares two banks sprite by sprite, as a load gives them: their sizes, the
pixel words within them and the number of sprites (Last Sprite). Each changed
sprite gets a line on standard output: its change of size, how many pixels
changed and the box around them, or the bank it is found in alone. Words
outside a sprite's size and bytes after the last sprite are not compared.
With --sheet, OUT.png shows one row per changed sprite at 6 x 6 pixels a
sprite pixel: the sprite in A, in B, and B faded with the changed pixels in
magenta (grey is outside a sprite). No picture is written when nothing
changed. A warning on standard error tells when the words look like the
other format (see info).
)",
    "OUT.png must be named .png. Exit status: 0 the same, 1 different, 2 trouble.\n",
    Run};

} // namespace pixmoor::tool
