#pragma once
// Where things are in the window's client area.

namespace pixmoor::e2e {

inline constexpr int Canvas_X = 117, Canvas_Y = 13;   // the sprite canvas, 320 x 320
inline constexpr int Palette_X = 456, Palette_Y = 12; // the palette picture, 257 x 401
inline constexpr int Swatch_X = 458, Swatch_Y = 421;  // the drawing colour, 102 x 51
inline constexpr int Transparent_X = 608, Transparent_Y = 469;
inline constexpr int Number_Bar_X = 117, Number_Bar_Y = 352; // 320 x 16
inline constexpr int Wide_Bar_X = 84, Wide_Bar_Y = 193;      // 23 x 23
inline constexpr int Height_Bar_X = 84, Height_Bar_Y = 233;

// The middle of a cell's colour on the canvas.
inline int Cell_X(int x) {
    return Canvas_X + 10 * x + 5;
}
inline int Cell_Y(int y) {
    return Canvas_Y + 10 * y + 5;
}

inline constexpr unsigned Grey = 0x808080, Black = 0, Silver = 0xC0C0C0;

} // namespace pixmoor::e2e
