#pragma once
// Sprite sheets: a bank drawn as a picture with one cell per sprite, and a
// picture cut into sprites. Plain pixels here; PNG is the codec's business.

#include "colour/colour.h"
#include "core/sprite.h"
#include "tool/sheet_codec.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pixmoor::tool {

inline constexpr int Max_Sheet_Columns = Bank_Size;
inline constexpr int Max_Sheet_Scale = 8;

// One 32 x 32 cell per sprite (each pixel scale x scale), `columns` cells a
// row, or fewer when there are fewer sprites; sprite k in row k / columns.
// A sprite's own Wide x Height part is drawn opaque, the rest of its cell is
// clear (alpha 0). With a transparent key, a cell that an ARGB1555 save would
// mark transparent under that key keeps its colour with alpha 0.
Sheet Bank_To_Sheet(std::span<const TSprite> sprites, std::optional<std::uint16_t> transparent_565,
                    int columns, int scale);

// Cuts the sheet row by row into sprites of cell_wide x cell_height (1..32),
// `count` of them or, without a count, one per cell. A pixel of alpha 0
// becomes `transparent`, any other pixel its colour; the cells of a sprite's
// store outside the cell size are black, as after a reset. Throws Error for a
// sheet that does not divide into such cells, one with more than 500 cells
// and no count, and a count above the number of cells.
std::vector<TSprite> Sheet_To_Sprites(const Sheet& sheet, int cell_wide, int cell_height,
                                      std::optional<int> count, TColor transparent);

} // namespace pixmoor::tool
