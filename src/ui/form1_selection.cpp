// Selecting the current sprite, its size, Fixed Size and the last sprite.

#include "core/integer_text.h"
#include "ui/form1.h"

#include <algorithm>

namespace pixmoor::ui {

void TForm1::ScrollSpriteNumChange() {
    // Each clamping write runs this handler again, nested, for the clamped
    // position; the outer run then goes on with that same position.
    if (S.Last_Sprite < ScrollSpriteNum->Position()) ScrollSpriteNum->Set_Position(S.Last_Sprite);
    if (S.First_Sprite > ScrollSpriteNum->Position()) ScrollSpriteNum->Set_Position(S.First_Sprite);
    S.Act_Sprite = ScrollSpriteNum->Position();
    EditSprNum->Set_Text(Int_To_Text(S.Act_Sprite));
    if (TSprite* sprite = Current_Sprite(S, *Sprites)) {
        if (Check_FixedSize->Checked()) {
            sprite->Wide = To_Size_Field(S.Fix_Wide);
            sprite->Height = To_Size_Field(S.Fix_Height);
        } else {
            S.Spr_Wide = sprite->Wide;
            S.Spr_Height = sprite->Height;
        }
    }
    EditSprWide->Set_Text(Int_To_Text(S.Spr_Wide));
    EditSprHeight->Set_Text(Int_To_Text(S.Spr_Height));
    ScrollWide->Set_Position(S.Spr_Wide);
    ScrollHeight->Set_Position(S.Spr_Height);
    Redraw_Grid();
    Redraw_Actual_Sprite(S.Act_Sprite);
}

// Runs while the bar still holds its old position: a refresh of the sprite
// that is current (with Fixed Size on, the fixed size is written into it).
void TForm1::ScrollSpriteNumScroll() {
    ScrollSpriteNumChange();
}

// The size bars: with Fixed Size on a bar moves alone; otherwise its position
// becomes the working size, its display and the current sprite's own size.
void TForm1::Size_Bar_Change(const TScrollBar& bar, std::int32_t& working, TEdit* display,
                             std::uint16_t TSprite::*field) {
    if (Check_FixedSize->Checked()) return;
    working = bar.Position();
    display->Set_Text(Int_To_Text(working));
    if (TSprite* sprite = Current_Sprite(S, *Sprites)) sprite->*field = To_Size_Field(working);
    Redraw_Grid();
    Redraw_Actual_Sprite(S.Act_Sprite);
}

void TForm1::ScrollWideChange() {
    Size_Bar_Change(*ScrollWide, S.Spr_Wide, EditSprWide, &TSprite::Wide);
}

void TForm1::ScrollHeightChange() {
    Size_Bar_Change(*ScrollHeight, S.Spr_Height, EditSprHeight, &TSprite::Height);
}

void TForm1::Check_FixedSizeChange() {
    if (Check_FixedSize->Checked()) {
        S.Fix_Wide = Read_Integer(EditSprWide->Text());
        S.Fix_Height = Read_Integer(EditSprHeight->Text());
        S.Spr_Wide = S.Fix_Wide;
        S.Spr_Height = S.Fix_Height;
        S.Fixed_Size = true;
    } else {
        S.Spr_Wide = Read_Integer(EditSprWide->Text());
        S.Spr_Height = Read_Integer(EditSprHeight->Text());
        S.Fixed_Size = false;
    }
    Redraw_Grid();
    Redraw_Actual_Sprite(S.Act_Sprite);
}

void TForm1::EditLastSpriteKeyDown(int key) {
    if (key != VK_RETURN) return;
    const std::int32_t n = Read_Integer(EditLastSprite->Text());
    // Clamped as a whole number before it goes into 16 bits.
    S.Last_Sprite = To_Int16(std::clamp<std::int32_t>(n, S.First_Sprite, S.Max_Sprite));
    if (S.Last_Sprite < ScrollSpriteNum->Position()) ScrollSpriteNum->Set_Position(S.Last_Sprite);
    ScrollSpriteNum->Set_Max(S.Last_Sprite);
}

} // namespace pixmoor::ui
