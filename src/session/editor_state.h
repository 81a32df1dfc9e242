#pragma once
// The editor's state: every variable the window's handlers share, with the
// widths they are stored in. All zero before the first reset. The session
// owns it with the bank; beside the editing state (the current sprite, the
// sizes, Last Sprite, the colours, the animation range) it still carries the
// window's own variables (title, zoom, the pointer's cell, the held mouse,
// the palette position, the program's folder), which only the window uses.

#include "colour/colour.h"
#include "colour/palette_table.h"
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
    std::int32_t Pos_X = 0;
    std::int32_t Pos_Y = 0;
    TColor Act_Color = 0;
    std::int32_t Pal_X = 0;
    std::int32_t Pal_Y = 0;
    std::int32_t Act_Sprite = 0;
    bool Mouse_Held = false;
    std::int32_t Zoom = 0;
    std::int16_t First_Sprite = 0;
    std::int16_t Last_Sprite = 0;
    std::string App_Dir;
    std::string File_Name;
    std::int32_t Anim_Start = 0;
    std::int32_t Anim_End = 0;
    std::int32_t Anim_Frame = 0;
    std::int32_t Anim_Mode = 0;
    std::int32_t Anim_Speed = 0;
    bool Pong_Back = false;
    std::int32_t Copy_From = 0;
    std::int32_t Copy_To = 0;
    std::int32_t Copy_At_Pos = 0;
    TColor Transp_Color = 0;
    std::uint16_t Transp_565 = 0;
    Palette_Table Palette_Colors;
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
