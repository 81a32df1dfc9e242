#pragma once
// Whole-sprite operations of the transform buttons: shifts, flips, mirrors and
// quarter turns. Each works inside the working size wide x height and never
// writes a cell outside it; the sprite's own Wide and Height stay.

#include "core/sprite.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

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

// Each operation with its routine and the caption of its button, in the
// order of Sprite_Transform.
struct Transform_Entry {
    Sprite_Transform Operation;
    void (*Run)(TSprite& sprite, int wide, int height);
    const char* Caption;
};

inline constexpr Transform_Entry Transforms[] = {
    {Sprite_Transform::Move_Up, Move_Up, "Move UP"},
    {Sprite_Transform::Move_Down, Move_Down, "Move Down"},
    {Sprite_Transform::Move_Left, Move_Left, "Move Left"},
    {Sprite_Transform::Move_Right, Move_Right, "Move Right"},
    {Sprite_Transform::Flip_Horizontal, Flip_Horizontal, "Flip Horizontal"},
    {Sprite_Transform::Flip_Vertical, Flip_Vertical, "Flip Vertical"},
    {Sprite_Transform::Mirror_Up_Down, Mirror_Up_Down, "Mirror Up Down"},
    {Sprite_Transform::Mirror_Down_Up, Mirror_Down_Up, "Mirror Down Up"},
    {Sprite_Transform::Mirror_Left_Right, Mirror_Left_Right, "Mirror Left Right"},
    {Sprite_Transform::Mirror_Right_Left, Mirror_Right_Left, "Mirror Right Left"},
    {Sprite_Transform::Rotate_Left, Rotate_Left, "Rotate to Left"},
    {Sprite_Transform::Rotate_Right, Rotate_Right, "Rotate to Right"},
};

inline constexpr int Transform_Count = static_cast<int>(std::size(Transforms));

constexpr const Transform_Entry& Transform_Of(Sprite_Transform transform) {
    return Transforms[static_cast<std::size_t>(transform)];
}

static_assert(
    [] {
        for (int i = 0; i < Transform_Count; ++i)
            if (static_cast<int>(Transforms[i].Operation) != i) return false;
        return true;
    }(),
    "the table follows the order of Sprite_Transform");

// Runs the operation named by transform.
inline void Apply_Transform(Sprite_Transform transform, TSprite& sprite, int wide, int height) {
    Transform_Of(transform).Run(sprite, wide, height);
}

// The caption of the operation's button, e.g. "Move UP".
constexpr const char* Transform_Caption(Sprite_Transform transform) {
    return Transform_Of(transform).Caption;
}

} // namespace pixmoor
