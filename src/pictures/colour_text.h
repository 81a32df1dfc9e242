#pragma once
// Colours as the texts RRGGBB that sheet layouts and the tool's options use.

#include "colour/colour.h"

#include <optional>
#include <string>
#include <string_view>

namespace pixmoor::pictures {

// "F800F8": a colour as RRGGBB.
std::string Colour_Text(TColor c);
// The colour of six hex digits RRGGBB; none for any other text.
std::optional<TColor> Colour_Of_Text(std::string_view text);

} // namespace pixmoor::pictures
