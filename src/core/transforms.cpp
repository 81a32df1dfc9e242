#include "core/transforms.h"

#include <algorithm>

namespace pixmoor {
namespace {

// Every operation reads from a copy taken before it writes, so no result
// depends on the order of the loops. The copy lives on the stack.
struct Snapshot {
    TColor Cells[Sprite_Edge][Sprite_Edge];
};

Snapshot Take_Snapshot(const TSprite& sprite) {
    Snapshot copy;
    std::copy(&sprite.Pixels[0][0], &sprite.Pixels[0][0] + Sprite_Edge * Sprite_Edge,
              &copy.Cells[0][0]);
    return copy;
}

int Bounded(int size) {
    return std::clamp(size, 0, Sprite_Edge);
}

} // namespace

void Move_Up(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    if (h == 0) return;
    const Snapshot copy = Take_Snapshot(sprite);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h - 1; ++y)
            sprite.Pixels[x][y] = copy.Cells[x][y + 1];
        sprite.Pixels[x][h - 1] = clBlack;
    }
}

void Move_Down(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    if (h == 0) return;
    const Snapshot copy = Take_Snapshot(sprite);
    for (int x = 0; x < w; ++x) {
        for (int y = 1; y < h; ++y)
            sprite.Pixels[x][y] = copy.Cells[x][y - 1];
        sprite.Pixels[x][0] = clBlack;
    }
}

void Move_Left(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    if (w == 0) return;
    const Snapshot copy = Take_Snapshot(sprite);
    for (int x = 0; x < w - 1; ++x)
        for (int y = 0; y < h; ++y)
            sprite.Pixels[x][y] = copy.Cells[x + 1][y];
    for (int y = 0; y < h; ++y)
        sprite.Pixels[w - 1][y] = clBlack;
}

void Move_Right(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    if (w == 0) return;
    const Snapshot copy = Take_Snapshot(sprite);
    for (int x = 1; x < w; ++x)
        for (int y = 0; y < h; ++y)
            sprite.Pixels[x][y] = copy.Cells[x - 1][y];
    for (int y = 0; y < h; ++y)
        sprite.Pixels[0][y] = clBlack;
}

void Flip_Horizontal(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    const Snapshot copy = Take_Snapshot(sprite);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            sprite.Pixels[x][y] = copy.Cells[x][h - 1 - y];
}

void Flip_Vertical(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    const Snapshot copy = Take_Snapshot(sprite);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            sprite.Pixels[x][y] = copy.Cells[w - 1 - x][y];
}

void Mirror_Up_Down(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    const Snapshot copy = Take_Snapshot(sprite);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h / 2; ++y)
            sprite.Pixels[x][h - 1 - y] = copy.Cells[x][y];
}

void Mirror_Down_Up(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    const Snapshot copy = Take_Snapshot(sprite);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h / 2; ++y)
            sprite.Pixels[x][y] = copy.Cells[x][h - 1 - y];
}

void Mirror_Left_Right(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    const Snapshot copy = Take_Snapshot(sprite);
    for (int x = 0; x < w / 2; ++x)
        for (int y = 0; y < h; ++y)
            sprite.Pixels[w - 1 - x][y] = copy.Cells[x][y];
}

void Mirror_Right_Left(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    const Snapshot copy = Take_Snapshot(sprite);
    for (int x = 0; x < w / 2; ++x)
        for (int y = 0; y < h; ++y)
            sprite.Pixels[x][y] = copy.Cells[w - 1 - x][y];
}

void Rotate_Left(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    const Snapshot copy = Take_Snapshot(sprite);
    // Rows from y = w on would read a column left of 0; they keep their cells.
    const int rows = std::min(h, w);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < rows; ++y)
            sprite.Pixels[x][y] = copy.Cells[w - 1 - y][x];
}

void Rotate_Right(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    const Snapshot copy = Take_Snapshot(sprite);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            sprite.Pixels[x][y] = copy.Cells[y][w - 1 - x];
}

void Apply_Transform(Sprite_Transform transform, TSprite& sprite, int wide, int height) {
    switch (transform) {
    case Sprite_Transform::Move_Up:
        Move_Up(sprite, wide, height);
        break;
    case Sprite_Transform::Move_Down:
        Move_Down(sprite, wide, height);
        break;
    case Sprite_Transform::Move_Left:
        Move_Left(sprite, wide, height);
        break;
    case Sprite_Transform::Move_Right:
        Move_Right(sprite, wide, height);
        break;
    case Sprite_Transform::Flip_Horizontal:
        Flip_Horizontal(sprite, wide, height);
        break;
    case Sprite_Transform::Flip_Vertical:
        Flip_Vertical(sprite, wide, height);
        break;
    case Sprite_Transform::Mirror_Up_Down:
        Mirror_Up_Down(sprite, wide, height);
        break;
    case Sprite_Transform::Mirror_Down_Up:
        Mirror_Down_Up(sprite, wide, height);
        break;
    case Sprite_Transform::Mirror_Left_Right:
        Mirror_Left_Right(sprite, wide, height);
        break;
    case Sprite_Transform::Mirror_Right_Left:
        Mirror_Right_Left(sprite, wide, height);
        break;
    case Sprite_Transform::Rotate_Left:
        Rotate_Left(sprite, wide, height);
        break;
    case Sprite_Transform::Rotate_Right:
        Rotate_Right(sprite, wide, height);
        break;
    }
}

const char* Transform_Caption(Sprite_Transform transform) {
    switch (transform) {
    case Sprite_Transform::Move_Up:
        return "Move UP";
    case Sprite_Transform::Move_Down:
        return "Move Down";
    case Sprite_Transform::Move_Left:
        return "Move Left";
    case Sprite_Transform::Move_Right:
        return "Move Right";
    case Sprite_Transform::Flip_Horizontal:
        return "Flip Horizontal";
    case Sprite_Transform::Flip_Vertical:
        return "Flip Vertical";
    case Sprite_Transform::Mirror_Up_Down:
        return "Mirror Up Down";
    case Sprite_Transform::Mirror_Down_Up:
        return "Mirror Down Up";
    case Sprite_Transform::Mirror_Left_Right:
        return "Mirror Left Right";
    case Sprite_Transform::Mirror_Right_Left:
        return "Mirror Right Left";
    case Sprite_Transform::Rotate_Left:
        return "Rotate to Left";
    case Sprite_Transform::Rotate_Right:
        return "Rotate to Right";
    }
    return "";
}

} // namespace pixmoor
