// Selecting the current sprite, its size, Fixed Size and the last sprite.

#include "core/integer_text.h"
#include "ui/form1.h"
#include "ui/toolkit/window_key.h"

#include <algorithm>

namespace pixmoor::ui {

void TForm1::ScrollSpriteNumChange() {
    // Each clamping write runs this handler again, nested, for the clamped
    // position; the outer run then goes on with that same position.
    if (S.Last_Sprite < ScrollSpriteNum->Position()) ScrollSpriteNum->Set_Position(S.Last_Sprite);
    if (S.First_Sprite > ScrollSpriteNum->Position()) ScrollSpriteNum->Set_Position(S.First_Sprite);
    session_.Show_Sprite(ScrollSpriteNum->Position(), Check_FixedSize->Checked());
    EditSprNum->Set_Text(Int_To_Text(S.Act_Sprite));
    EditSprWide->Set_Text(Int_To_Text(S.Spr_Wide));
    EditSprHeight->Set_Text(Int_To_Text(S.Spr_Height));
    ScrollWide->Set_Position(S.Spr_Wide);
    ScrollHeight->Set_Position(S.Spr_Height);
}

// Runs while the bar still holds its old position: a refresh of the sprite
// that is current (with Fixed Size on, the fixed size is written into it).
void TForm1::ScrollSpriteNumScroll() {
    ScrollSpriteNumChange();
}

// The size bars: with Fixed Size on a bar moves alone; otherwise its position
// becomes the working size, its display and the current sprite's own size.
void TForm1::ScrollWideChange() {
    if (Check_FixedSize->Checked()) return;
    session_.Set_Working_Wide(ScrollWide->Position());
    EditSprWide->Set_Text(Int_To_Text(S.Spr_Wide));
}

void TForm1::ScrollHeightChange() {
    if (Check_FixedSize->Checked()) return;
    session_.Set_Working_Height(ScrollHeight->Position());
    EditSprHeight->Set_Text(Int_To_Text(S.Spr_Height));
}

void TForm1::Check_FixedSizeChange() {
    session_.Set_Fixed_Size(
        Check_FixedSize->Checked(), [this] { return Read_Integer(EditSprWide->Text()); },
        [this] { return Read_Integer(EditSprHeight->Text()); });
}

void TForm1::EditLastSpriteKeyDown(int key) {
    if (key != VK_RETURN) return;
    session_.Set_Last_Sprite(Read_Integer(EditLastSprite->Text()));
    if (S.Last_Sprite < ScrollSpriteNum->Position()) ScrollSpriteNum->Set_Position(S.Last_Sprite);
    ScrollSpriteNum->Set_Max(S.Last_Sprite);
}

// Going to a sprite goes through the sprite bar as a user would: its range
// (up to Last Sprite) and its handlers decide, as for a drag of its thumb
// or a click on its arrows.
void TForm1::Install_Sprite_Keys() {
    Add_Window_Key(this, dispatcher_, QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
        const std::optional<int> number =
            questions_->Ask_Number("Go to sprite number (0 to " + std::to_string(S.Max_Sprite) +
                                       "):",
                               0, S.Max_Sprite, ScrollSpriteNum->Position());
        if (number) ScrollSpriteNum->User_Drag_To(*number);
    });
    Add_Window_Key(this, dispatcher_, QKeySequence(Qt::Key_Comma), [this] {
        ScrollSpriteNum->User_Operation(TScrollBar::User_Action::Small_Decrease);
    });
    Add_Window_Key(this, dispatcher_, QKeySequence(Qt::Key_Period), [this] {
        ScrollSpriteNum->User_Operation(TScrollBar::User_Action::Small_Increase);
    });
}

} // namespace pixmoor::ui
