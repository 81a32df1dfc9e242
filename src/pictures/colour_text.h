#pragma once
// Colours as texts: RRGGBB as sheet layouts and the tool's options use it,
// and a colour as a user types it.

#include "colour/colour.h"

#include <optional>
#include <string>
#include <string_view>

namespace pixmoor::pictures {

// "F800F8": a colour as RRGGBB.
std::string Colour_Text(TColor c);
// The colour of six hex digits RRGGBB; none for any other text.
std::optional<TColor> Colour_Of_Text(std::string_view text);

// A typed colour, or why the text is none.
struct Typed_Colour {
    std::optional<TColor> Colour;
    std::string Why; // empty with a colour
};

// A colour as a user types it: "#2040c0" or "2040c0" (hex digits of either
// case), or "32,64,192" (whole numbers 0..255, spaces allowed around each).
// Spaces and tabs around the whole text are ignored. Why names the fault,
// with the text quoted as messages quote what a user typed.
Typed_Colour Read_Typed_Colour(std::string_view text);

} // namespace pixmoor::pictures
