// Transforms of the current sprite and copies within the bank.

#include "ui/form1.h"

namespace pixmoor::ui {

void TForm1::Butt_MoveUPClick() {}
void TForm1::Butt_MoveLeftClick() {}
void TForm1::Butt_MoveRightClick() {}
void TForm1::Butt_MoveDownClick() {}
void TForm1::Butt_FlipHClick() {}
void TForm1::Butt_FlipVClick() {}
void TForm1::Butt_Mirror_UDClick() {}
void TForm1::Butt_MirrorLRClick() {}
void TForm1::Butt_MirrorDUClick() {}
void TForm1::Butt_MirrorRLClick() {}
void TForm1::Butt_RotateLClick() {}
void TForm1::Butt_RotateRClick() {}
void TForm1::Butt_CopyPrevClick() {}
void TForm1::Butt_CopyNextClick() {}
void TForm1::Butt_CopyBlockClick() {}
void TForm1::Txt_CopyFromKeyDown(int) {}
void TForm1::Txt_CopyToKeyDown(int) {}
void TForm1::Txt_CopyAtPosKeyDown(int) {}

} // namespace pixmoor::ui
