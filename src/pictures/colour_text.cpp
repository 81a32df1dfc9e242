#include "pictures/colour_text.h"

#include "core/hex_text.h"

#include <charconv>
#include <cstdint>

namespace pixmoor::pictures {

std::string Colour_Text(TColor c) {
    return Hex_Digits(Get_Red(c), 2) + Hex_Digits(Get_Green(c), 2) + Hex_Digits(Get_Blue(c), 2);
}

std::optional<TColor> Colour_Of_Text(std::string_view text) {
    std::uint32_t rgb = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
    if (text.size() != 6 || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return RGB_To_Color(rgb >> 16, rgb >> 8, rgb);
}

} // namespace pixmoor::pictures
