// The animation preview.

#include "ui/form1.h"

namespace pixmoor::ui {

void TForm1::Butt_PlayForwardClick() {}
void TForm1::Butt_PlayReverseClick() {}
void TForm1::Butt_PlayLoopClick() {}
void TForm1::Butt_PlayPingPongClick() {}
void TForm1::Butt_PlayStopClick() {}
void TForm1::Tmr_SpeedTimer() {}
void TForm1::Scroll_SpeedChange() {}
void TForm1::Txt_Anim_StartKeyDown(int) {}
void TForm1::Txt_Anim_EndKeyDown(int) {}

} // namespace pixmoor::ui
