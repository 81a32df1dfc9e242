/*
 * Works out a cell's preview colour through the bank's own ARGB1555 save key and channel widening.
 */
#include "ui/logic/preview_colours.h"

#include "files/binary_bank.h"

namespace pixmoor {

std::optional<TColor> Saved_Look(TColor c, TColor transp_color) {
    using files::Pixel_Encoding;
    const std::uint16_t key = files::Save_Key(Pixel_Encoding::ARGB1555, transp_color, 0);
    if (files::Saved_Transparent(c, key)) return std::nullopt;
    return files::Widened_Color(Pixel_Encoding::ARGB1555, c);
}

} // namespace pixmoor
