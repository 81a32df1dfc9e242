#pragma once
// The turn between a sprite's cells in memory (column by column) and in a
// bank file (row by row): the hot loop of every load and save, and the plain
// loop it must agree with.

#include "colour/colour.h"
#include "core/sprite.h"

namespace pixmoor::files {

using Colour_Square = TColor[Sprite_Edge][Sprite_Edge];

// to[j][i] := from[i][j], with the processor's vector unit where there is one.
void Transpose(const Colour_Square& from, Colour_Square& to);

// The same, one cell at a time: the reference the fast loop is tested on.
void Transpose_Plain(const Colour_Square& from, Colour_Square& to);

} // namespace pixmoor::files
