#pragma once
// Names for sprites, so that firmware code says hero_WALK_0 instead of 10: a
// file of lines "INDEX NAME" becomes an enum in a generated header.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pixmoor::tool {

struct Sprite_Name {
    int Index = 0;
    std::string Name;
};

// Reads lines "INDEX NAME" for a bank of count sprites; blank lines and lines
// that begin with # are skipped. A name is a C identifier of at most
// name_limit characters; a name or a sprite named twice is refused. Throws
// Error naming the line.
std::vector<Sprite_Name> Read_Sprite_Names(std::string_view text, int count,
                                           std::size_t name_limit);

// "enum {\n    prefix_NAME = INDEX, ...\n};\n" for the names of sprites
// first..last, in file order; empty when none of them is named.
std::string Names_Enum(std::string_view prefix, std::span<const Sprite_Name> names, int first,
                       int last);

} // namespace pixmoor::tool
