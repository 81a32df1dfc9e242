/*
 * Turns colours into RRGGBB text and back, and reads a colour as a user types it.
 * Read_Typed_Colour trims the text and sends anything holding a comma to Read_Channels. Anything
 * else has its hex digits checked here before Colour_Of_Text converts them. Every refusal goes
 * through Refused, which quotes the trimmed text and names the first fault found.
 */
#include "pictures/colour_text.h"

#include "core/error.h"
#include "core/hex_text.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace pixmoor::pictures {

namespace {

// Only spaces and tabs are cut, so " 12 \t" gives "12". An all-blank text gives an empty view,
// which callers test with empty().
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool Is_Hex_Digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

Typed_Colour Refused(std::string_view text, const std::string& why) {
    return {std::nullopt, Quote_Text(text) + " is not a colour: " + why};
}

Typed_Colour Read_Channels(std::string_view text) {
    static constexpr const char* names[] = {"red", "green", "blue"};
    std::array<std::uint32_t, 3> channels{};
    std::string_view rest = text;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const auto comma = rest.find(',');
        const bool last = i + 1 == channels.size();
        // A comma must follow each of the first two parts and none may follow the third. So "1,2"
        // is refused at the second part for lacking a comma, and "1,2,3,4" at the third because a
        // comma remains.
        if (last != (comma == std::string_view::npos))
            return Refused(text, "R,G,B needs three numbers");
        const std::string_view part = Trimmed(rest.substr(0, comma));
        rest = last ? std::string_view() : rest.substr(comma + 1);
        std::uint32_t value = 0;
        // from_chars takes no sign, spaces or other characters, so "-1" and "1 2" are reported as
        // not whole numbers. An empty part is tested separately because it also parses as nothing.
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error == std::errc::invalid_argument ||
            end != part.data() + part.size())
            return Refused(text, "the " + std::string(names[i]) + " part is not a whole number");
        // A value too large for 32 bits comes back as a range error and gets the same message as
        // 256.
        if (error != std::errc() || value > 255)
            return Refused(text, "the " + std::string(names[i]) + " part is outside 0..255");
        channels[i] = value;
    }
    return {RGB_To_Color(channels[0], channels[1], channels[2]), {}};
}

} // namespace

// Red, green, blue in that order, two digits each, which is the form Colour_Of_Text reads back.
std::string Colour_Text(TColor c) {
    return Hex_Digits(Get_Red(c), 2) + Hex_Digits(Get_Green(c), 2) + Hex_Digits(Get_Blue(c), 2);
}

std::optional<TColor> Colour_Of_Text(std::string_view text) {
    std::uint32_t rgb = 0;
    // Exactly six characters, all consumed as base-16 digits; "#2040c0", "2040c" and "2040c0 " are
    // all refused here.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
    if (text.size() != 6 || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return RGB_To_Color(rgb >> 16, rgb >> 8, rgb);
}

Typed_Colour Read_Typed_Colour(std::string_view typed) {
    const std::string_view text = Trimmed(typed);
    if (text.empty()) return {std::nullopt, "Type a colour: #RRGGBB, RRGGBB or R,G,B"};
    if (text.find(',') != std::string_view::npos) return Read_Channels(text);
    // One leading '#' is dropped. The digits are checked before the length, so "#12g" names the
    // 'g' rather than the count.
    const std::string_view digits = text.front() == '#' ? text.substr(1) : text;
    for (const char c : digits)
        if (!Is_Hex_Digit(c))
            return Refused(text, Quote_Text(std::string_view(&c, 1)) + " is not a hex digit");
    if (digits.size() != 6)
        return Refused(text, "six hex digits are needed, not " + std::to_string(digits.size()));
    // Six checked hex digits always parse, so Colour_Of_Text yields a colour here.
    return {Colour_Of_Text(digits), {}};
}

} // namespace pixmoor::pictures
