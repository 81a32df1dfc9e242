// Painting the current sprite with the mouse.

#include "core/integer_text.h"
#include "ui/form1.h"

namespace pixmoor::ui {

namespace {

bool Paints(TMouseButton button) {
    return button == mbLeft || button == mbRight;
}

} // namespace

// The left button paints the drawing colour, the right one black; the canvas
// shows the cell when the session announces it.
void TForm1::Set_Sprite_Pixel(std::int32_t x, std::int32_t y) {
    if (Paints(Mouse_Button)) session_.Paint_Cells({Cell{x, y}}, Mouse_Button == mbRight);
}

void TForm1::ImgSpriteMouseMove(int x, int y) {
    // Integer division truncates toward zero: -9..-1 give cell 0. Only the
    // upper side is limited, to the last column and row of the sprite.
    W.Pos_X = W.Zoom > 0 ? x / W.Zoom : 0;
    W.Pos_Y = W.Zoom > 0 ? y / W.Zoom : 0;
    if (W.Pos_X > S.Spr_Wide - 1) W.Pos_X = S.Spr_Wide - 1;
    if (W.Pos_Y > S.Spr_Height - 1) W.Pos_Y = S.Spr_Height - 1;
    EditPosX->Set_Text(Int_To_Text(W.Pos_X));
    EditPosY->Set_Text(Int_To_Text(W.Pos_Y));
    // A held button paints the line from the stroke's last cell, so a quick
    // drag leaves no gap.
    if (S.Mouse_Held && Paints(Mouse_Button))
        session_.Paint_Stroke_To({W.Pos_X, W.Pos_Y}, Mouse_Button == mbRight);
}

void TForm1::ImgSpriteMouseDown(TMouseButton button) {
    S.Mouse_Held = true;
    Mouse_Button = button;
    session_.Stroke_At({W.Pos_X, W.Pos_Y});
    // The right button paints at once, as its label says; the left one
    // waits for its click or its first movement.
    if (button == mbRight) Set_Sprite_Pixel(W.Pos_X, W.Pos_Y);
    if (button == mbMiddle) Pick_Color_At(W.Pos_X, W.Pos_Y);
}

void TForm1::Pick_Color_At(std::int32_t x, std::int32_t y) {
    if (session_.Pick_At(x, y)) Show_Color(S.Act_Color);
}

void TForm1::ImgSpriteMouseUp() {
    S.Mouse_Held = false;
}

void TForm1::ImgSpriteClick() {
    Set_Sprite_Pixel(W.Pos_X, W.Pos_Y);
}

void TForm1::ImgSpriteMouseLeave() {
    W.Pos_X = 0;
    W.Pos_Y = 0;
    EditPosX->Set_Text("0");
    EditPosY->Set_Text("0");
    S.Mouse_Held = false;
    Fill_Swatch(ImgActcolor, S.Act_Color);
}

} // namespace pixmoor::ui
