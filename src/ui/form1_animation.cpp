// The animation preview.

#include "core/animation.h"
#include "core/integer_text.h"
#include "ui/form1.h"
#include "ui/logic/animation_fields.h"

namespace pixmoor::ui {

void TForm1::Start_Mode(std::int32_t mode) {
    S.Anim_Start = Read_Integer(Txt_Anim_Start->Text());
    S.Anim_End = Read_Integer(Txt_Anim_End->Text());
    W.Anim_Frame = First_Frame(mode, S.Anim_Start, S.Anim_End);
    W.Anim_Mode = mode;
    ScrollSpriteNum->Set_Position(W.Anim_Frame);
    if (mode == Anim_Ping_Pong) W.Pong_Back = false;
    // A timer already running keeps its pace; the new mode takes over at
    // its next tick.
    Tmr_Speed->Set_Enabled(true);
}

void TForm1::Butt_PlayForwardClick() {
    Start_Mode(Anim_Forward);
}
void TForm1::Butt_PlayReverseClick() {
    Start_Mode(Anim_Reverse);
}
void TForm1::Butt_PlayLoopClick() {
    Start_Mode(Anim_Loop);
}
void TForm1::Butt_PlayPingPongClick() {
    Start_Mode(Anim_Ping_Pong);
}

void TForm1::Tmr_SpeedTimer() {
    const Anim_Tick tick =
        Step_Animation(W.Anim_Mode, W.Anim_Frame, S.Anim_Start, S.Anim_End, W.Pong_Back);
    // A frame outside the bank is neither drawn nor made current.
    if (tick.Shows && In_Bank(tick.Shown)) session_.Show_Frame(tick.Shown);
    if (tick.Stop_Timer) Tmr_Speed->Set_Enabled(false);
    W.Anim_Frame = tick.Next_Frame;
    W.Pong_Back = tick.Pong_Back;
    ScrollSpriteNum->Set_Position(W.Anim_Frame);
    EditSprNum->Set_Text(Int_To_Text(S.Act_Sprite));
}

void TForm1::Butt_PlayStopClick() {
    Tmr_Speed->Set_Enabled(false);
    // Shown at once; a bar that moves shows the sprite it stops at instead.
    session_.Show_Frame(Stop_Sprite(S.Anim_Start));
    ScrollSpriteNum->Set_Position(S.Act_Sprite);
    EditSprNum->Set_Text(Int_To_Text(S.Act_Sprite));
}

void TForm1::Scroll_SpeedChange() {
    W.Anim_Speed = Anim_Speed_Of(Scroll_Speed->Position());
    Edit_Speed->Set_Text(Int_To_Text(W.Anim_Speed));
    Tmr_Speed->Set_Interval(Timer_Interval_Of(W.Anim_Speed));
}

void TForm1::Txt_Anim_StartKeyDown(int key) {
    if (key != VK_RETURN) return;
    const Range_Entry r =
        Enter_Anim_Start(Txt_Anim_Start->Text(), S.First_Sprite, S.Anim_Start, S.Anim_End);
    S.Anim_Start = r.Value;
    if (r.Rewrite_Text) Txt_Anim_Start->Set_Text(Int_To_Text(S.Anim_Start));
}

void TForm1::Txt_Anim_EndKeyDown(int key) {
    if (key != VK_RETURN) return;
    const Range_Entry r =
        Enter_Anim_End(Txt_Anim_End->Text(), S.Anim_Start, S.Anim_End, S.Last_Sprite);
    S.Anim_End = r.Value;
    if (r.Rewrite_Text) Txt_Anim_End->Set_Text(Int_To_Text(S.Anim_End));
}

} // namespace pixmoor::ui
