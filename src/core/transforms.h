#pragma once
// Whole-sprite operations of the transform buttons: shifts, flips, mirrors and
// quarter turns. Each works inside the working size wide x height and never
// writes a cell outside it; the sprite's own Wide and Height stay.

#include "core/sprite.h"

#include <cstdint>

namespace pixmoor {

// A working size outside 0..32 is limited into it, so no operation reaches
// outside the 32 x 32 cells; a size of 0 leaves the sprite as it is.
void Move_Up(TSprite& sprite, int wide, int height);
void Move_Down(TSprite& sprite, int wide, int height);
void Move_Left(TSprite& sprite, int wide, int height);
void Move_Right(TSprite& sprite, int wide, int height);
// Upside down: the top and bottom rows change places.
void Flip_Horizontal(TSprite& sprite, int wide, int height);
// Left and right change places.
void Flip_Vertical(TSprite& sprite, int wide, int height);
// The top half, mirrored, replaces the bottom half; an odd middle row stays.
void Mirror_Up_Down(TSprite& sprite, int wide, int height);
void Mirror_Down_Up(TSprite& sprite, int wide, int height);
// The left half, mirrored, replaces the right half; an odd middle column stays.
void Mirror_Left_Right(TSprite& sprite, int wide, int height);
void Mirror_Right_Left(TSprite& sprite, int wide, int height);
// Quarter turns. Both take the reversed index from the width, so on a sprite
// that is not square they bring hidden cells (inside the 32 x 32 store, outside
// the working size) into view. Turning left a sprite taller than wide leaves
// the rows from y = wide on as they were: their source would lie left of
// column 0.
void Rotate_Left(TSprite& sprite, int wide, int height);
void Rotate_Right(TSprite& sprite, int wide, int height);

enum class Sprite_Transform : std::int32_t {
    Move_Up,
    Move_Down,
    Move_Left,
    Move_Right,
    Flip_Horizontal,
    Flip_Vertical,
    Mirror_Up_Down,
    Mirror_Down_Up,
    Mirror_Left_Right,
    Mirror_Right_Left,
    Rotate_Left,
    Rotate_Right,
};

inline constexpr int Transform_Count = 12;

// Runs the operation named by transform.
void Apply_Transform(Sprite_Transform transform, TSprite& sprite, int wide, int height);

// The caption of the operation's button, e.g. "Move UP".
const char* Transform_Caption(Sprite_Transform transform);

} // namespace pixmoor
