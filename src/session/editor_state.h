#pragma once
// The editing state the session owns with the bank, with the widths it is
// stored in: the current sprite, the working and fixed sizes, Last Sprite,
// the drawing and transparent colours, the animation range, the chosen tool,
// whether a stroke of the mouse is painting, the caption's title and the
// file a dialog named. All zero before the first reset.

#include "colour/colour.h"
#include "core/drawing_tools.h"
#include "core/sprite.h"

#include <cstdint>
#include <string>

namespace pixmoor {

struct Editor_State {
    std::string Title;
    std::int32_t Max_Sprite = 0;
    std::int32_t Spr_Wide = 0;
    std::int32_t Spr_Height = 0;
    std::int32_t Fix_Wide = 0;
    std::int32_t Fix_Height = 0;
    bool Fixed_Size = false;
    TColor Act_Color = 0;
    std::int32_t Act_Sprite = 0;
    bool Mouse_Held = false;
    std::int16_t First_Sprite = 0;
    std::int16_t Last_Sprite = 0;
    std::string File_Name;
    std::int32_t Anim_Start = 0;
    std::int32_t Anim_End = 0;
    TColor Transp_Color = 0;
    std::uint16_t Transp_565 = 0;
    Drawing_Tool Tool = Drawing_Tool::Pencil;
};

struct Working_Size {
    std::int32_t Wide;
    std::int32_t Height;
};

// The fixed size while Fixed Size is on, else the current sprite's own size.
// A current sprite outside the bank has no size (0 x 0).
Working_Size Working_Size_Of(const Editor_State& state, const TBank& bank);

// The sprite Act_Sprite, or nullptr when the number lies outside the bank.
TSprite* Current_Sprite(const Editor_State& state, TBank& bank);

} // namespace pixmoor
