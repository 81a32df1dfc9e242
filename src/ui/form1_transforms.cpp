// Transforms of the current sprite and copies within the bank.

#include "core/copies.h"
#include "core/integer_text.h"
#include "core/transforms.h"
#include "ui/form1.h"

#include <cstdlib>

namespace pixmoor::ui {

namespace {

// Reads a block copy field as typed (no clamping) and stores it at once.
void Read_Copy_Field(const TEdit* field, std::int32_t& variable) {
    variable = Read_Integer(field->Text());
}

} // namespace

// Every transform works inside the working size as it stands when the button
// is pressed, then shows the sprite again.
void TForm1::Transform_Current(Sprite_Transform transform) {
    session_.Transform_Current(transform);
}

// The copied-to neighbour is selected through the sprite number bar, so the
// canvas, the size controls and Fixed Size follow it.
void TForm1::Butt_CopyPrevClick() {
    if (session_.Copy_To_Neighbour(false))
        ScrollSpriteNum->Set_Position(ScrollSpriteNum->Position() - 1);
}

void TForm1::Butt_CopyNextClick() {
    if (session_.Copy_To_Neighbour(true))
        ScrollSpriteNum->Set_Position(ScrollSpriteNum->Position() + 1);
}

void TForm1::Butt_CopyBlockClick() {
    Read_Copy_Field(Txt_CopyFrom, W.Copy_From);
    Read_Copy_Field(Txt_CopyTo, W.Copy_To);
    Read_Copy_Field(Txt_CopyAtPos, W.Copy_At_Pos);
    // A copy onto the current sprite shows at once, with its size, as if it
    // were selected again.
    if (session_.Copy_Block(W.Copy_From, W.Copy_To, W.Copy_At_Pos)) ScrollSpriteNumChange();
}

static void Confirm_Copy_Field(TEdit* field, std::int32_t& variable, int key) {
    if (key != VK_RETURN) return;
    variable = Enter_Copy_Field(field->Text());
    field->Set_Text(Int_To_Text(variable));
}

void TForm1::Txt_CopyFromKeyDown(int key) {
    Confirm_Copy_Field(Txt_CopyFrom, W.Copy_From, key);
}
void TForm1::Txt_CopyToKeyDown(int key) {
    Confirm_Copy_Field(Txt_CopyTo, W.Copy_To, key);
}
void TForm1::Txt_CopyAtPosKeyDown(int key) {
    Confirm_Copy_Field(Txt_CopyAtPos, W.Copy_At_Pos, key);
}

} // namespace pixmoor::ui
