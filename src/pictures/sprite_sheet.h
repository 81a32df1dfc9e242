#pragma once
// Sprite sheets: a bank drawn as a picture with one cell per sprite, and a
// picture cut into sprites and made into a bank. Plain pixels here; PNG is
// the codec's business.

#include "colour/colour.h"
#include "core/sprite.h"
#include "files/binary_bank.h"
#include "pictures/sheet_codec.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pixmoor::pictures {

// Pixels of alpha below this become transparent, unless told otherwise.
inline constexpr int Default_Alpha_Threshold = 128;

struct Sprite_Size {
    int Wide = Sprite_Edge;
    int Height = Sprite_Edge;
    bool operator==(const Sprite_Size&) const = default;
};

// A size as --cell takes it and a sheet records it: "16x8".
std::string Cell_Text(Sprite_Size s);
// The one reading of such a size: decimal digits, a lower-case x, decimal
// digits, nothing else (no spaces, signs or "X"); none for any other text.
// The numbers are not checked against a range.
std::optional<Sprite_Size> Parse_Size(std::string_view text);

// How a sheet lies: cells of Cell sprite pixels, each drawn Scale x Scale,
// Columns cells a row. A sheet that to-png draws records its layout in the
// picture, with every sprite's size and, where the bank has one, its
// transparent colour, so that from-png cuts the same sprites back.
struct Sheet_Layout {
    Sprite_Size Cell;
    int Scale = 1;
    int Columns = 1;
    std::vector<Sprite_Size> Sizes; // none: every sprite the size of a cell
    std::optional<TColor> Transparent;
};

// The layout as the picture carries it, and back; none for a text that is
// not such a layout.
std::string Layout_Text(const Sheet_Layout& layout);
std::optional<Sheet_Layout> Parse_Layout(std::string_view text);
// Whether the sheet is the picture the layout describes: as many pixels as
// its cells take, and every size within the cell.
bool Layout_Fits(const Sheet_Layout& layout, const Sheet& sheet);

// The layout to-png draws: cells of 32 x 32 or, fitted, of the largest
// width and height among the sprites; `columns` a row, or fewer when there
// are fewer sprites.
Sheet_Layout Plan_Sheet(std::span<const TSprite> sprites, int columns, int scale, bool fit);

// Sprite k in row k / columns of the layout. A sprite's own Wide x Height
// part is drawn opaque, the rest of its cell is clear (alpha 0). With a
// transparent key, a cell that an ARGB1555 save would mark transparent under
// that key keeps its colour with alpha 0. Colours are widened to 8 bits from
// the precision of the bank's encoding (white stays white). The sheet
// carries the layout's text.
Sheet Bank_To_Sheet(std::span<const TSprite> sprites, std::optional<std::uint16_t> transparent_565,
                    const Sheet_Layout& layout, files::Pixel_Encoding encoding);

// The layout the picture records, when it describes the picture.
std::optional<Sheet_Layout> Recorded_Layout(const Sheet& picture);

// How a picture is cut: by the layout it records when that describes it,
// else into cells of `cell` (each side limited into 1..32), row by row.
Sheet_Layout Cut_Layout(const Sheet& picture, Sprite_Size cell);

// The number of sprites Cut_Picture cuts from a sheet of that size after
// the layout (no pixels needed), or its Error.
std::size_t Check_Cut(const Sheet& sheet, const Sheet_Layout& layout, std::optional<int> count);

// Sprites cut from a picture, each pixel with alpha below the threshold
// marked clear and given the transparent colour; the other colours are the
// picture's own.
struct Sheet_Cut {
    std::vector<TSprite> Sprites;
    std::vector<std::vector<bool>> Clear; // per sprite, cell 32 * y + x
    Sheet_Layout Layout;                  // as cut
    TColor Transparent = clBlack;         // the colour of the clear pixels
    // Set when the sheet holds more cells than the bank and only the first
    // 500 were cut: the number of its cells.
    std::optional<long long> All_Cells;
};

// Cuts the picture after Cut_Layout: `count` sprites or, without one, as
// many as the recorded layout has sizes or, with none, one per cell, the
// first 500 of more. Clear pixels take the transparent colour the picture
// records, else `transparent`. Throws Error for a picture that does not
// divide into the cells and a count above the cells.
Sheet_Cut Cut_Picture(const Sheet& picture, Sprite_Size cell, std::optional<int> count,
                      int alpha_threshold, TColor transparent);

// Sprites cut from a sheet, made ready for a save that the window's next
// load and save leave unchanged.
struct Sheet_Bank {
    std::vector<TSprite> Sprites;
    TColor Transparent = clBlack; // the colour of clear pixels
    std::uint16_t Transp_565 = 0; // the key of the save
    // ARGB1555: opaque pixels of the transparent colour at the format's
    // precision, written transparent like any pixel of that colour.
    std::size_t Opaque_Transparent = 0;
    int First_Sprite = 0, First_X = 0, First_Y = 0;
    // ARGB1555: pixels that a load, finding no transparent word to take the
    // transparent colour from, would leave black, and its next save then
    // write transparent.
    std::size_t Black_Without_Key = 0;
};

// Every pixel takes its colour at the precision of the format, the clear
// ones the transparent colour; cells outside a sprite's size are black, as
// after a reset, or, in an ARGB1555 bank that would otherwise hold no
// transparent word, the transparent colour, so that the file carries it.
// Without a transparent colour, the first one that no opaque pixel has at
// that precision is taken (black when free, then magenta, then any); Error
// when there is none.
Sheet_Bank Make_Sheet_Bank(Sheet_Cut cut, files::Pixel_Encoding encoding,
                           std::optional<TColor> transparent);

} // namespace pixmoor::pictures
