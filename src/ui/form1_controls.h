#pragma once
// The documented controls of the main window, by their documented names, and
// its components without a place in the window. The window makes them
// (form1_layout.cpp) and owns them.

#include "core/transforms.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/image.h"
#include "ui/toolkit/scroll_bar.h"

#include <array>
#include <memory>

class QLabel;

namespace pixmoor::ui {

struct Form1_Controls {
    // Panel2: files, sizes and the canvas.
    TEdit* EditSprWide = nullptr;
    TEdit* EditSprHeight = nullptr;
    TEdit* EditPosX = nullptr;
    TEdit* EditPosY = nullptr;
    TScrollBar* ScrollWide = nullptr;
    TScrollBar* ScrollHeight = nullptr;
    TScrollBar* ScrollSpriteNum = nullptr;
    TEdit* EditSprNum = nullptr;
    TEdit* EditLastSprite = nullptr;
    TButton* Butt_ClearAll = nullptr;
    TButton* Butt_ClearThis = nullptr;
    TCheckBox* Check_FixedSize = nullptr;
    TButton* ButtLoadNew = nullptr;
    TButton* ButtSaveNew = nullptr;
    TButton* ButtImport2bit = nullptr;
    TButton* ButtImport3bit = nullptr;
    TButton* ButtSave565 = nullptr;
    TButton* ButtLoad565 = nullptr;
    TImage* ImgSprite = nullptr;

    // Panel1: transforms and copies.
    TButton* Butt_CopyPrev = nullptr;
    TButton* Butt_CopyNext = nullptr;
    // One button per row of the transforms' table, in the table's order.
    std::array<TButton*, Transform_Count> Transform_Buttons{};
    TButton* Transform_Button(Sprite_Transform transform) const {
        return Transform_Buttons[static_cast<std::size_t>(transform)];
    }
    TEdit* Txt_CopyFrom = nullptr;
    TEdit* Txt_CopyTo = nullptr;
    TEdit* Txt_CopyAtPos = nullptr;
    TButton* Butt_CopyBlock = nullptr;

    // Panel3: animation.
    TButton* Butt_PlayForward = nullptr;
    TButton* Butt_PlayReverse = nullptr;
    TButton* Butt_PlayLoop = nullptr;
    TButton* Butt_PlayPingPong = nullptr;
    TButton* Butt_PlayStop = nullptr;
    TScrollBar* Scroll_Speed = nullptr;
    TEdit* Edit_Speed = nullptr;
    TEdit* Txt_Anim_Start = nullptr;
    TEdit* Txt_Anim_End = nullptr;

    // Panel4: palette and colours.
    TButton* ButtTransparent = nullptr;
    TImage* ImgPalette16 = nullptr;
    TImage* ImgActcolor = nullptr;
    TImage* ImgTransparent = nullptr;
    QLabel* Lbl_R = nullptr;
    QLabel* Lbl_G = nullptr;
    QLabel* Lbl_B = nullptr;
    QLabel* Mouse_Help_Labels[3] = {}; // left, middle, right

    // Components without a place in the window. The dialogs are services
    // handed in (scripted in tests); they hold no connection to the window.
    std::unique_ptr<File_Dialog> F_Open;
    std::unique_ptr<File_Dialog> F_Save;
    TTimer* Tmr_Speed = nullptr;
};

} // namespace pixmoor::ui
