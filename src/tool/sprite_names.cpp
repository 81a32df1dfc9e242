/*
 * Parses a sprite-name file into Sprite_Name pairs and renders those in a range as a C enum.
 * Read_Sprite_Names checks each line in turn: its INDEX NAME form, the index range, the
 * identifier, the length, then that name and index are each new. At the first failure it throws an
 * Error prefixed with the line's 1-based number, so a caller gets every name or none. Two maps
 * keep the line where each name and each index first appeared, for the duplicate messages.
 * Names_Enum keeps the vector's file order, not index order.
 */
#include "tool/sprite_names.h"

#include "core/error.h"
#include "core/integer_text.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace pixmoor::tool {

namespace {

bool Is_Identifier(std::string_view name) {
    const auto word = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    return !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
           std::all_of(name.begin(), name.end(), word);
}

// The cast to unsigned char keeps std::isspace defined for bytes above 127.
std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::vector<Sprite_Name> Read_Sprite_Names(std::string_view text, int count,
                                           std::size_t name_limit) {
    std::vector<Sprite_Name> names;
    std::map<std::string, int, std::less<>> line_of_name;
    std::map<int, int> line_of_sprite;
    int line = 0;
    while (!text.empty()) {
        // The last line may have no newline; find then gives npos, and min turns it into the end
        // of the text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view row = Trimmed(text.substr(0, end));
        // Drops the line and its newline; min keeps a final line without one from going past the
        // end.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++line;
        // Lines are counted before skipping, so the numbers in messages match the file across
        // blank and comment lines.
        if (row.empty() || row.front() == '#') continue;
        const std::string at = "line " + std::to_string(line) + ": ";
        // The index ends at the first space or tab: "12 hero" splits at offset 2, and the name is
        // the trimmed rest.
        const std::size_t gap = row.find_first_of(" \t");
        if (gap == std::string_view::npos)
            throw Error(at + "\"" + std::string(row) + "\" is not INDEX NAME");
        std::int32_t index = 0;
        try {
            // Read_Integer's own message is kept, with the line prefix added.
            index = Read_Integer(std::string(row.substr(0, gap)));
        } catch (const Error& e) {
            throw Error(at + e.what());
        }
        // Inner spaces stay in the name, so "a b" then fails the identifier check.
        const std::string name(Trimmed(row.substr(gap)));
        // For a bank of 10, index 10 is refused and the message gives 0..9.
        if (index < 0 || index >= count)
            throw Error(at + "sprite " + std::to_string(index) + " is not in the bank (0.." +
                        std::to_string(count - 1) + ")");
        if (!Is_Identifier(name))
            throw Error(at + "\"" + name +
                        "\" is not a C name (a letter or _, then letters, digits and _)");
        if (name.size() > name_limit)
            throw Error(at + "\"" + name + "\" is longer than " + std::to_string(name_limit) +
                        " characters");
        // Names are compared exactly, so Hero and hero count as different names.
        if (const auto same = line_of_name.find(name); same != line_of_name.end())
            throw Error(at + "the name " + name + " is given already in line " +
                        std::to_string(same->second));
        if (const auto same = line_of_sprite.find(index); same != line_of_sprite.end())
            throw Error(at + "sprite " + std::to_string(index) + " is named already in line " +
                        std::to_string(same->second));
        line_of_name.emplace(name, line);
        line_of_sprite.emplace(index, line);
        names.push_back({index, name});
    }
    return names;
}

// first and last are inclusive. Prefix hero, name WALK_0 and index 10 give the entry hero_WALK_0 =
// 10.
std::string Names_Enum(std::string_view prefix, std::span<const Sprite_Name> names, int first,
                       int last) {
    std::string text;
    for (const Sprite_Name& n : names)
        if (n.Index >= first && n.Index <= last)
            text += "    " + std::string(prefix) + "_" + n.Name + " = " + std::to_string(n.Index) +
                    ",\n";
    // With no name in range, the empty string lets callers append the result without an empty enum
    // block.
    return text.empty() ? text : "enum {\n" + text + "};\n";
}

} // namespace pixmoor::tool
