#include "ui/logic/preview_colours.h"

#include "files/binary_bank.h"

namespace pixmoor {

namespace {

std::uint32_t Widen_5(std::uint32_t channel) {
    const std::uint32_t top = channel >> 3;
    return (top << 3) | (top >> 2);
}

} // namespace

std::optional<TColor> Saved_Look(TColor c, TColor transp_color) {
    using files::Pixel_Encoding;
    const std::uint16_t key = files::Save_Key(Pixel_Encoding::ARGB1555, transp_color, 0);
    if (files::Saved_Transparent(c, key)) return std::nullopt;
    const TColor stored = files::Stored_Color(Pixel_Encoding::ARGB1555, c);
    return RGB_To_Color(Widen_5(Get_Red(stored)), Widen_5(Get_Green(stored)),
                        Widen_5(Get_Blue(stored)));
}

} // namespace pixmoor
