#pragma once
// Palette files: the colours a pixel artist works from, as GIMP (.gpl),
// JASC (.pal, text), Paint.NET (.txt) and Lospec (.hex) write them, or as a
// PNG picture of swatches. Read with the care of every input: the file's
// size and its count of colours are bounded, and a bad line is named.

#include "colour/colour.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pixmoor::pictures {

struct Swatch {
    TColor Colour = clBlack;
    std::string Name; // as the file names it; empty where it does not
    bool operator==(const Swatch&) const = default;
};

struct Palette {
    std::string Name; // a GIMP palette's own name; empty for the others
    std::vector<Swatch> Swatches;
};

// The largest palette file read: GIMP's largest palettes take some 20 kB,
// a PNG of swatches a few; the rest is room for comments and large swatches.
inline constexpr std::size_t Palette_File_Limit = 4 * 1024 * 1024;
// The most colours a text palette holds (GIMP's largest has 448; JASC and
// Paint.NET hold 256 at most) and a picture of swatches gives.
inline constexpr std::size_t Max_Palette_Colours = 1024;
inline constexpr std::size_t Max_Picture_Colours = 256;
// The largest picture of swatches decoded, checked from its header.
inline constexpr std::uint64_t Max_Swatch_Picture_Pixels = 4096 * 4096;

// The palette in a file's bytes, its format told from its content: the PNG
// signature, "GIMP Palette" or "JASC-PAL" on the first line; anything else
// is read as lines of hex colours (Paint.NET's AARRGGBB, Lospec's RRGGBB,
// either with or without '#'; Paint.NET's comments begin with ';').
// A picture gives its distinct colours in reading order, pixels of alpha
// below 128 left out. Throws Error naming the line at fault ("Line 7 is not
// a colour ...: "..."", its text quoted), for more colours than the limits
// above, and for a palette without colours.
Palette Decode_Palette(std::span<const std::uint8_t> bytes);

// The palette of a file (Palette_File_Limit, regular files only, as every
// load reads). Throws Error("Cannot read the palette <name>: <why>") with
// the file's name escaped.
Palette Read_Palette_File(const std::string& path);

} // namespace pixmoor::pictures
