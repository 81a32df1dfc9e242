// The current sprite as a picture and back: what the clipboard copies and
// pastes.

#include "files/binary_bank.h"
#include "pictures/sprite_sheet.h"
#include "session/editing_session.h"

#include <algorithm>

namespace pixmoor {

namespace {

// clear gives alpha 0, otherwise 0xFF. Red goes to bits 16-23, green to bits 8-15 and blue to bits
// 0-7.
std::uint32_t Argb(TColor c, bool clear) {
    return (clear ? 0u : 0xFF000000u) | (std::uint32_t{Get_Red(c)} << 16) |
           (std::uint32_t{Get_Green(c)} << 8) | Get_Blue(c);
}

} // namespace

std::optional<pictures::Sheet> Editing_Session::Current_Picture() const {
    const TSprite* sprite = Current_Sprite(S, *Sprites);
    if (!sprite) return std::nullopt;
    // Clamped to 1..Sprite_Edge, so a zero or negative working size still yields at least a 1 x 1
    // picture.
    const int wide = std::clamp(S.Spr_Wide, 1, Sprite_Edge);
    const int height = std::clamp(S.Spr_Height, 1, Sprite_Edge);
    const std::uint16_t key = Color_To_RGB565(S.Transp_Color);
    pictures::Sheet picture;
    picture.Wide = wide;
    picture.Height = height;
    picture.Pixels.resize(static_cast<std::size_t>(wide * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < wide; ++x) {
            const TColor c = sprite->Pixels[x][y];
            // Pixels the key marks as transparent get alpha 0.
            picture.At(x, y) = Argb(Picture_Color(c), files::Saved_Transparent(c, key));
        }
    return picture;
}

pictures::Sprite_Size Editing_Session::Paste_Picture(const pictures::Sheet& picture, bool fixed_size) {
    TSprite* sprite = Current_Sprite(S, *Sprites);
    if (!sprite) return {0, 0};
    const Step_Scope step(*this);
    // With fixed_size, the paste is clipped to the working size and the sprite keeps its size. For
    // example, a 20 x 10 picture into 16 x 16 pastes 16 x 10. Otherwise only Sprite_Edge limits
    // it, and the sprite takes the pasted size.
    const int room_wide = fixed_size ? std::clamp(S.Spr_Wide, 1, Sprite_Edge) : Sprite_Edge;
    const int room_height = fixed_size ? std::clamp(S.Spr_Height, 1, Sprite_Edge) : Sprite_Edge;
    const int wide = std::min(picture.Wide, room_wide);
    const int height = std::min(picture.Height, room_height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < wide; ++x) {
            const std::uint32_t argb = picture.At(x, y);
            // Alpha below the threshold becomes the transparent colour; cells outside the pasted
            // area keep their pixels.
            sprite->Pixels[x][y] =
                (argb >> 24) < pictures::Default_Alpha_Threshold
                    ? S.Transp_Color
                    : RGB_To_Color((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
        }
    if (!fixed_size) {
        sprite->Wide = static_cast<std::uint16_t>(wide);
        sprite->Height = static_cast<std::uint16_t>(height);
    }
    Session_Change change;
    change.Picture = true;
    Announce_Current(change);
    return {wide, height};
}

} // namespace pixmoor
