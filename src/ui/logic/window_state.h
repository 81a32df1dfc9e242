#pragma once
// The window's own variables, which the bank and its rules never read: the
// cell under the pointer, the zoom, the palette position and its colours,
// the program's folder, the playing animation and the block copy's fields.
// All zero before the first reset.

#include "colour/palette_table.h"

#include <cstdint>
#include <string>

namespace pixmoor {

struct Window_State {
    std::int32_t Pos_X = 0;
    std::int32_t Pos_Y = 0;
    std::int32_t Pal_X = 0;
    std::int32_t Pal_Y = 0;
    std::int32_t Zoom = 0;
    std::string App_Dir;
    std::int32_t Anim_Frame = 0;
    std::int32_t Anim_Mode = 0;
    std::int32_t Anim_Speed = 0;
    bool Pong_Back = false;
    std::int32_t Copy_From = 0;
    std::int32_t Copy_To = 0;
    std::int32_t Copy_At_Pos = 0;
    Palette_Table Palette_Colors;
};

} // namespace pixmoor
