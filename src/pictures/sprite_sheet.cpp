/*
 * Turns a bank of sprites into one sheet picture and cuts a picture back into sprites. Plan_Sheet
 * chooses the grid, Bank_To_Sheet draws the sprites into its cells and stores Layout_Text in the
 * sheet, so that Cut_Picture can later recover the same grid through Recorded_Layout, Parse_Layout
 * and Layout_Fits; a picture without a fitting layout is cut into plain cells of a given size.
 * Check_Cut validates the grid and settles how many sprites are cut. Make_Sheet_Bank then turns
 * the cut into stored colours, picks a transparent colour (given, or the first free one), and
 * counts the pixels a load would read as transparent.
 */
#include "pictures/sprite_sheet.h"

#include "core/error.h"
#include "pictures/colour_text.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <memory>
#include <string>

namespace pixmoor::pictures {

namespace {

// The alpha byte ORed into every pixel that is not clear; clear pixels keep alpha 0.
constexpr std::uint32_t Opaque = 0xFF000000u;
// Each Clear vector has this many flags, indexed Sprite_Edge * y + x, so it covers the full edge
// even when a sprite is smaller.
constexpr int Cells = Sprite_Edge * Sprite_Edge;

// Alpha is left at 0 for the caller to set; red 0x12, green 0x34, blue 0x56 give 0x00123456.
std::uint32_t To_Argb(TColor c) {
    return (std::uint32_t{Get_Red(c)} << 16) | (std::uint32_t{Get_Green(c)} << 8) | Get_Blue(c);
}

std::string Size_Text(int wide, int height) {
    return std::to_string(wide) + " x " + std::to_string(height);
}

// The whole text must be the number, with nothing after it, and it must lie within low..high; ""
// and "8x" both fail.
bool Read_Number(std::string_view text, int low, int high, int& n) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc() && end == text.data() + text.size() && n >= low && n <= high;
}

// Both sides must lie within 1..high; s is left unchanged on failure.
bool Read_Size(std::string_view text, int high, Sprite_Size& s) {
    const auto size = Parse_Size(text);
    if (!size || size->Wide < 1 || size->Wide > high || size->Height < 1 || size->Height > high)
        return false;
    s = *size;
    return true;
}

// Rounds up and never gives fewer than 1 row: 10 sprites in 4 columns give (10 + 3) / 4 = 3 rows,
// and 0 sprites give 1. layout.Columns must be at least 1, which Plan_Sheet and Parse_Layout both
// keep.
int Rows_Of(const Sheet_Layout& layout, std::size_t sprites) {
    const auto columns = static_cast<std::size_t>(layout.Columns);
    return static_cast<int>(std::max<std::size_t>((sprites + columns - 1) / columns, 1));
}

} // namespace

// The "WxH" form that Parse_Size reads back.
std::string Cell_Text(Sprite_Size s) {
    return std::to_string(s.Wide) + "x" + std::to_string(s.Height);
}

// Splits at the first 'x'. Each side must be 1 to 9 digits, so from_chars cannot overflow an int:
// "8x16" gives 8 by 16, while "x8", "8x" and "8x8x8" fail. Zero is not refused here ("0x5"
// parses), so callers check the range.
std::optional<Sprite_Size> Parse_Size(std::string_view text) {
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.size() <= 9 &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const auto x = text.find('x');
    if (x == std::string_view::npos || !digits(text.substr(0, x)) || !digits(text.substr(x + 1)))
        return std::nullopt;
    Sprite_Size s;
    std::from_chars(text.data(), text.data() + x, s.Wide);
    std::from_chars(text.data() + x + 1, text.data() + text.size(), s.Height);
    return s;
}

// For example "cell=16x16 scale=2 columns=4 sizes=16x16,8x8", with " transparent=..." only when
// set. An empty size list gives a bare "sizes=", which Parse_Layout accepts as present but empty.
std::string Layout_Text(const Sheet_Layout& layout) {
    std::string text = "cell=" + Cell_Text(layout.Cell) + " scale=" + std::to_string(layout.Scale) +
                       " columns=" + std::to_string(layout.Columns) + " sizes=";
    for (std::size_t k = 0; k < layout.Sizes.size(); ++k)
        text += (k ? "," : "") + Cell_Text(layout.Sizes[k]);
    if (layout.Transparent) text += " transparent=" + Colour_Text(*layout.Transparent);
    return text;
}

// Fields may come in any order. A field without '=', an unknown name or an out-of-range value
// gives nullopt, and so does a double space, because it yields an empty field. A repeated cell,
// scale or columns overwrites the earlier value, while a repeated sizes adds to the same list.
std::optional<Sheet_Layout> Parse_Layout(std::string_view text) {
    Sheet_Layout layout;
    bool cell = false, scale = false, columns = false, sizes = false;
    while (!text.empty()) {
        const auto space = text.find(' ');
        const std::string_view field = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        const auto equals = field.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view name = field.substr(0, equals);
        std::string_view value = field.substr(equals + 1);
        if (name == "cell") {
            cell = Read_Size(value, Sprite_Edge, layout.Cell);
            if (!cell) return std::nullopt;
        } else if (name == "scale") {
            scale = Read_Number(value, 1, Max_Sheet_Scale, layout.Scale);
            if (!scale) return std::nullopt;
        } else if (name == "columns") {
            columns = Read_Number(value, 1, Max_Sheet_Columns, layout.Columns);
            if (!columns) return std::nullopt;
        } else if (name == "sizes") {
            sizes = true;
            while (!value.empty()) {
                // Checked before each append, so a list longer than the bank is refused rather
                // than cut short.
                if (layout.Sizes.size() == static_cast<std::size_t>(Bank_Size)) return std::nullopt;
                const auto comma = value.find(',');
                Sprite_Size s;
                if (!Read_Size(value.substr(0, comma), Sprite_Edge, s)) return std::nullopt;
                layout.Sizes.push_back(s);
                value =
                    comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
            }
        } else if (name == "transparent") {
            layout.Transparent = Colour_Of_Text(value);
            if (!layout.Transparent) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // Only transparent may be missing.
    if (!cell || !scale || !columns || !sizes) return std::nullopt;
    return layout;
}

// A recorded layout must describe exactly this picture. With cell 16x16, scale 2, 4 columns and 10
// sizes, the picture must be 4 * 32 = 128 wide and 3 * 32 = 96 high. Columns may not exceed the
// number of sizes, and every size must fit inside the cell.
bool Layout_Fits(const Sheet_Layout& layout, const Sheet& sheet) {
    if (layout.Sizes.empty()) return false;
    const long long cell_wide = static_cast<long long>(layout.Cell.Wide) * layout.Scale;
    const long long cell_height = static_cast<long long>(layout.Cell.Height) * layout.Scale;
    const int columns =
        std::min(layout.Columns, static_cast<int>(layout.Sizes.size())); // as Plan_Sheet draws
    return columns == layout.Columns && sheet.Wide == columns * cell_wide &&
           sheet.Height == Rows_Of(layout, layout.Sizes.size()) * cell_height &&
           std::all_of(layout.Sizes.begin(), layout.Sizes.end(), [&](Sprite_Size s) {
               return s.Wide <= layout.Cell.Wide && s.Height <= layout.Cell.Height;
           });
}

// Columns are clamped to 1..Max_Sheet_Columns and to no more than the number of sprites, so 0
// sprites still give 1 column. Each size is clamped to 1..Sprite_Edge. Without fit, or without
// sprites, Cell keeps its default; with fit it takes the largest width and the largest height
// seen, so sizes 8x16 and 12x4 give a 12x16 cell.
Sheet_Layout Plan_Sheet(std::span<const TSprite> sprites, int columns, int scale, bool fit) {
    Sheet_Layout layout;
    layout.Columns =
        std::clamp(std::min(columns, static_cast<int>(sprites.size())), 1, Max_Sheet_Columns);
    layout.Scale = std::clamp(scale, 1, Max_Sheet_Scale);
    for (const TSprite& s : sprites)
        layout.Sizes.push_back(
            {std::clamp<int>(s.Wide, 1, Sprite_Edge), std::clamp<int>(s.Height, 1, Sprite_Edge)});
    if (fit && !layout.Sizes.empty()) {
        layout.Cell = {1, 1};
        for (const Sprite_Size s : layout.Sizes)
            layout.Cell = {std::max(layout.Cell.Wide, s.Wide),
                           std::max(layout.Cell.Height, s.Height)};
    }
    return layout;
}

// The sheet starts as all-zero words, that is black at alpha 0. Sprite k goes to column k %
// Columns and row k / Columns, and any part of a sprite beyond the cell is clipped. A pixel
// matching the transparency key gets alpha 0 but keeps its widened colour.
Sheet Bank_To_Sheet(std::span<const TSprite> sprites, std::optional<std::uint16_t> transparent_565,
                    const Sheet_Layout& layout, files::Pixel_Encoding encoding) {
    const int scale = layout.Scale;
    const int cell_wide = layout.Cell.Wide * scale;
    const int cell_height = layout.Cell.Height * scale;

    Sheet sheet;
    sheet.Wide = layout.Columns * cell_wide;
    sheet.Height = Rows_Of(layout, sprites.size()) * cell_height;
    sheet.Pixels.assign(
        static_cast<std::size_t>(sheet.Wide) * static_cast<std::size_t>(sheet.Height), 0u);
    sheet.Layout = Layout_Text(layout);
    for (std::size_t k = 0; k < sprites.size(); ++k) {
        const TSprite& s = sprites[k];
        const int left = static_cast<int>(k % static_cast<std::size_t>(layout.Columns)) * cell_wide;
        const int top =
            static_cast<int>(k / static_cast<std::size_t>(layout.Columns)) * cell_height;
        const int wide = std::min<int>(s.Wide, layout.Cell.Wide);
        const int height = std::min<int>(s.Height, layout.Cell.Height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < wide; ++x) {
                // Sprite pixels are indexed [x][y].
                const TColor c = s.Pixels[x][y];
                const bool clear = transparent_565 && files::Saved_Transparent(c, *transparent_565);
                const std::uint32_t argb =
                    To_Argb(files::Widened_Color(encoding, c)) | (clear ? 0u : Opaque);
                // Each source pixel becomes a scale x scale block, filled one row of scale copies
                // at a time.
                for (int dy = 0; dy < scale; ++dy)
                    std::fill_n(&sheet.At(left + x * scale, top + y * scale + dy), scale, argb);
            }
    }
    return sheet;
}

// Returns the number of sprites to cut: count when given, else the number of recorded sizes, else
// every cell. A 128x96 sheet with 16x16 cells at scale 2 has 4 columns times 3 rows, or 12 cells.
std::size_t Check_Cut(const Sheet& sheet, const Sheet_Layout& layout, std::optional<int> count) {
    const Sprite_Size cell = layout.Cell;
    if (cell.Wide < 1 || cell.Height < 1 || cell.Wide > Sprite_Edge || cell.Height > Sprite_Edge)
        throw Error("A cell of " + Size_Text(cell.Wide, cell.Height) + " is outside 1..32");
    const int scale = std::clamp(layout.Scale, 1, Max_Sheet_Scale);
    const int cell_wide = cell.Wide * scale;
    const int cell_height = cell.Height * scale;
    // The sheet must hold at least one cell and a whole number of cells each way; 100 wide with
    // 32-pixel cells throws.
    if (sheet.Wide < cell_wide || sheet.Height < cell_height || sheet.Wide % cell_wide != 0 ||
        sheet.Height % cell_height != 0)
        throw Error("The sheet of " + Size_Text(sheet.Wide, sheet.Height) +
                    " pixels does not divide into cells of " + Size_Text(cell_wide, cell_height));
    const int columns = sheet.Wide / cell_wide;
    // The product is taken in long long, so a very large grid cannot overflow before it is
    // compared with Bank_Size.
    const long long cells = static_cast<long long>(columns) * (sheet.Height / cell_height);
    const auto recorded = static_cast<long long>(layout.Sizes.size());
    if (!count && !recorded && cells > Bank_Size)
        throw Error("The sheet holds " + std::to_string(cells) + " cells; the bank holds " +
                    std::to_string(Bank_Size) + " (choose some with --count)");
    if (count && (*count < 1 || *count > Bank_Size))
        throw Error("Cannot make " + std::to_string(*count) + " sprites; the bank holds " +
                    std::to_string(Bank_Size));
    if (count && *count > cells)
        throw Error("The sheet holds " + std::to_string(cells) + " cells, fewer than " +
                    std::to_string(*count) + " sprites");
    return static_cast<std::size_t>(count ? *count : recorded ? recorded : cells);
}

// Layout text that does not parse, or does not match the picture's size, is dropped, so the
// picture is then cut as plain cells.
std::optional<Sheet_Layout> Recorded_Layout(const Sheet& picture) {
    if (picture.Layout.empty()) return std::nullopt;
    std::optional<Sheet_Layout> layout = Parse_Layout(picture.Layout);
    if (layout && !Layout_Fits(*layout, picture)) layout.reset();
    return layout;
}

// A plain layout takes only the cell from the caller, clamped to 1..Sprite_Edge; scale, columns
// and sizes keep their defaults, and its size list is empty.
Sheet_Layout Cut_Layout(const Sheet& picture, Sprite_Size cell) {
    if (std::optional<Sheet_Layout> recorded = Recorded_Layout(picture)) return *recorded;
    Sheet_Layout plain;
    plain.Cell = {std::clamp(cell.Wide, 1, Sprite_Edge), std::clamp(cell.Height, 1, Sprite_Edge)};
    return plain;
}

// Reads each sprite from the top-left pixel of every scale block, without averaging. A pixel is
// clear when its alpha is below alpha_threshold: with 128, alpha 127 is clear and 128 is not. A
// transparent colour recorded in the layout wins over the argument.
Sheet_Cut Cut_Picture(const Sheet& picture, Sprite_Size cell, std::optional<int> count,
                      int alpha_threshold, TColor transparent) {
    Sheet_Cut cut;
    cut.Layout = Cut_Layout(picture, cell);
    const Sheet_Layout& layout = cut.Layout;
    const Sprite_Size size_of_cell = layout.Cell;
    const int scale = std::clamp(layout.Scale, 1, Max_Sheet_Scale);
    const int cell_wide = size_of_cell.Wide * scale;
    const int cell_height = size_of_cell.Height * scale;
    // A sheet of more plain cells than the bank holds gives its first ones.
    if (!count && layout.Sizes.empty() && picture.Wide % cell_wide == 0 &&
        picture.Height % cell_height == 0) {
        // All_Cells keeps the full count of cells whenever only the first Bank_Size are taken.
        const long long cells =
            static_cast<long long>(picture.Wide / cell_wide) * (picture.Height / cell_height);
        if (cells > Bank_Size) {
            count = Bank_Size;
            cut.All_Cells = cells;
        }
    }
    const std::size_t n = Check_Cut(picture, layout, count);
    // Taken from the picture's width. For a recorded layout, Layout_Fits has already made this
    // equal to layout.Columns.
    const int columns = picture.Wide / cell_wide;
    cut.Transparent = layout.Transparent.value_or(transparent);
    cut.Sprites.resize(n);
    cut.Clear.assign(n, std::vector<bool>(Cells, false));
    for (std::size_t k = 0; k < n; ++k) {
        TSprite& s = cut.Sprites[k];
        // Sprites beyond the recorded sizes, and every sprite of a plain layout, take the full
        // cell size.
        const Sprite_Size size = k < layout.Sizes.size() ? layout.Sizes[k] : size_of_cell;
        s.Wide = static_cast<std::uint16_t>(size.Wide);
        s.Height = static_cast<std::uint16_t>(size.Height);
        const int left = static_cast<int>(k % static_cast<std::size_t>(columns)) * cell_wide;
        const int top = static_cast<int>(k / static_cast<std::size_t>(columns)) * cell_height;
        for (int x = 0; x < size.Wide; ++x)
            for (int y = 0; y < size.Height; ++y) {
                const std::uint32_t argb = picture.At(left + x * scale, top + y * scale);
                const bool clear = static_cast<int>(argb >> 24) < alpha_threshold;
                s.Pixels[x][y] =
                    clear ? cut.Transparent
                          : RGB_To_Color((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
                // Uses the same Sprite_Edge * y + x index that Free_Colour and Make_Sheet_Bank
                // read.
                cut.Clear[k][static_cast<std::size_t>(Sprite_Edge * y + x)] = clear;
            }
    }
    return cut;
}

namespace {

// The first colour, at the format's precision, that no opaque pixel has:
// black when free, then magenta, then any.
std::optional<TColor> Free_Colour(const Sheet_Cut& cut, files::Pixel_Encoding encoding) {
    // One bit for each 565 value, 8 kB in all, allocated on the heap.
    auto used = std::make_unique<std::bitset<0x10000>>();
    for (std::size_t k = 0; k < cut.Sprites.size(); ++k) {
        const TSprite& s = cut.Sprites[k];
        for (int x = 0; x < s.Wide; ++x)
            for (int y = 0; y < s.Height; ++y)
                if (!cut.Clear[k][static_cast<std::size_t>(Sprite_Edge * y + x)])
                    used->set(Color_To_RGB565(files::Stored_Color(encoding, s.Pixels[x][y])));
    }
    // The candidates are compared at the precision the format stores, so black counts as used when
    // any opaque pixel stores as black.
    for (const TColor c : {clBlack, TColor{0x00FF00FF}})
        if (!used->test(Color_To_RGB565(files::Stored_Color(encoding, c))))
            return files::Stored_Color(encoding, c);
    // Keeps only colours that Stored_Color leaves unchanged, so the chosen colour survives
    // storing. Returns nullopt only when every such colour is in use.
    for (std::uint32_t v = 0; v <= 0xFFFF; ++v) {
        const TColor c = RGB565_To_Color(static_cast<std::uint16_t>(v));
        if (files::Stored_Color(encoding, c) == c && !used->test(v)) return c;
    }
    return std::nullopt;
}

} // namespace

// A given transparent colour is first reduced to the format's precision; with none given, a free
// colour is chosen, and the function throws when none is left. Pixels beyond a sprite's size
// become black, clear pixels become the transparent colour, and all others their stored colour.
Sheet_Bank Make_Sheet_Bank(Sheet_Cut cut, files::Pixel_Encoding encoding,
                           std::optional<TColor> transparent) {
    const bool argb = encoding == files::Pixel_Encoding::ARGB1555;
    Sheet_Bank bank;
    if (transparent) {
        bank.Transparent = files::Stored_Color(encoding, *transparent);
    } else if (const auto free = Free_Colour(cut, encoding)) {
        bank.Transparent = *free;
    } else {
        throw Error("Every colour is taken by an opaque pixel; no transparent colour is free");
    }
    bank.Transp_565 = files::Save_Key(encoding, bank.Transparent, 0);

    bool any_transparent = false;
    bool any_spare = false;
    for (std::size_t k = 0; k < cut.Sprites.size(); ++k) {
        TSprite& s = cut.Sprites[k];
        // Row by row, so the first pixel reported is the first one read.
        for (int y = 0; y < Sprite_Edge; ++y)
            for (int x = 0; x < Sprite_Edge; ++x) {
                TColor& c = s.Pixels[x][y];
                if (x >= s.Wide || y >= s.Height) {
                    c = clBlack;
                    any_spare = true;
                } else if (cut.Clear[k][static_cast<std::size_t>(Sprite_Edge * y + x)]) {
                    c = bank.Transparent;
                } else {
                    c = files::Stored_Color(encoding, c);
                    if (argb && files::Saved_Transparent(c, bank.Transp_565) &&
                        bank.Opaque_Transparent++ == 0) {
                        bank.First_Sprite = static_cast<int>(k);
                        bank.First_X = x;
                        bank.First_Y = y;
                    }
                }
                // This also counts spare black pixels and opaque pixels whose stored colour saves
                // as the key.
                any_transparent = any_transparent || files::Saved_Transparent(c, bank.Transp_565);
            }
    }
    bank.Sprites = std::move(cut.Sprites);
    // Only ARGB1555 banks in which no pixel saves as transparent go on.
    if (!argb || any_transparent) return bank;

    // A load takes the transparent colour from the file's transparent words
    // only; with none, it keeps the one it had, black in a fresh window.
    if (any_spare) {
        // The spare area of each sprite takes the bank's transparent colour.
        for (TSprite& s : bank.Sprites)
            for (int x = 0; x < Sprite_Edge; ++x)
                for (int y = 0; y < Sprite_Edge; ++y)
                    if (x >= s.Wide || y >= s.Height) s.Pixels[x][y] = bank.Transparent;
        return bank;
    }
    // Without a spare pixel, counts the pixels that would save as black's key, in
    // Black_Without_Key.
    for (const TSprite& s : bank.Sprites)
        for (int x = 0; x < Sprite_Edge; ++x)
            for (int y = 0; y < Sprite_Edge; ++y)
                if (files::Saved_Transparent(s.Pixels[x][y], files::Save_Key(encoding, clBlack, 0)))
                    ++bank.Black_Without_Key;
    return bank;
}

} // namespace pixmoor::pictures
