/*
 * Moves, flips, mirrors and rotates the cells in a sprite's working area of wide x height. Each
 * operation clamps the size to 0..32 and snapshots all the cells. It then writes into the sprite
 * from the snapshot. Cells outside the area are never written, and the sprite's own Wide and
 * Height stay as they are.
 */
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
    // With height 0 there is nothing to shift, and h - 1 would index row -1.
    if (h == 0) return;
    const Snapshot copy = Take_Snapshot(sprite);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h - 1; ++y)
            sprite.Pixels[x][y] = copy.Cells[x][y + 1];
        // Each column of the area moves up one cell, and its last row within the area turns black.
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
    // The same guard as in Move_Up, here for w - 1.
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
    // Reverses each column top to bottom within the area: with h 4, row 0 takes row 3.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            sprite.Pixels[x][y] = copy.Cells[x][h - 1 - y];
}

void Flip_Vertical(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    const Snapshot copy = Take_Snapshot(sprite);
    // Reverses each row left to right within the area: with w 4, column 0 takes column 3.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            sprite.Pixels[x][y] = copy.Cells[w - 1 - x][y];
}

void Mirror_Up_Down(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    const Snapshot copy = Take_Snapshot(sprite);
    // The top half is copied downwards, and with odd h the middle row stays; h 5 copies rows 0 and
    // 1 onto rows 4 and 3.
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
    // The left half is copied onto the right half, and with odd w the middle column stays.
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
    // New column x is old row x read from right to left: with w 4, (0,0) takes (3,0) and (0,1)
    // takes (2,0).
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < rows; ++y)
            sprite.Pixels[x][y] = copy.Cells[w - 1 - y][x];
}

void Rotate_Right(TSprite& sprite, int wide, int height) {
    const int w = Bounded(wide), h = Bounded(height);
    const Snapshot copy = Take_Snapshot(sprite);
    // New column x is old row w - 1 - x read from left to right: with w 4, (0,0) takes (0,3) and
    // (0,1) takes (1,3). The old column index y runs up to h - 1, which can pass w but stays
    // within 32.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            sprite.Pixels[x][y] = copy.Cells[y][w - 1 - x];
}

} // namespace pixmoor
