/*
 * Exposes the window's private members to the widget tests by binding each one to a public field
 * when the accessor is built. The state and the mouse button are references into the window. The
 * bank, the dialogs and the tool panel are raw pointers taken from their owners. The transform
 * buttons are found through Transform_Button by their Sprite_Transform and kept under the names
 * the tests use. The methods forward straight to the window's own handlers, so tests can run them
 * without the events that normally trigger them.
 */
#pragma once
// The one way the widget tests reach the window's private parts: its state,
// its bank, its controls and the handlers the tests run directly. Nothing
// outside the tests may use it.

#include "ui/form1.h"
#include "ui/form1_tools.h"

namespace pixmoor::ui {

struct Form_Test_Access {
    // Only f_ is set here; every public field below is initialised from it afterwards, in
    // declaration order.
    explicit Form_Test_Access(TForm1& form) : f_(form) {}

  private:
    // Must stay declared above the public fields, because their initialisers read it; declared
    // below them, it would still be unbound when they are initialised.
    TForm1& f_;

  public:
    // The window as a widget (show, size, title, ...).
    TForm1& Window = f_;

    Editor_State& S = f_.S;
    // The pointer is read once, unlike Form_Parts::Sprites, which refers to the owning pointer
    // itself; if the window later replaces its bank, this still points at the old one.
    TBank* Sprites = f_.Sprites.get();
    // A reference, so a test can set the window's Mouse_Button directly before calling a handler.
    TMouseButton& Mouse_Button = f_.Mouse_Button;

    TEdit* EditSprWide = f_.EditSprWide;
    TEdit* EditSprHeight = f_.EditSprHeight;
    TEdit* EditPosX = f_.EditPosX;
    TEdit* EditPosY = f_.EditPosY;
    TScrollBar* ScrollWide = f_.ScrollWide;
    TScrollBar* ScrollHeight = f_.ScrollHeight;
    TScrollBar* ScrollSpriteNum = f_.ScrollSpriteNum;
    TEdit* EditSprNum = f_.EditSprNum;
    TEdit* EditLastSprite = f_.EditLastSprite;
    TButton* Butt_ClearAll = f_.Butt_ClearAll;
    TButton* Butt_ClearThis = f_.Butt_ClearThis;
    TCheckBox* Check_FixedSize = f_.Check_FixedSize;
    TButton* ButtLoadNew = f_.ButtLoadNew;
    TButton* ButtSaveNew = f_.ButtSaveNew;
    TButton* ButtImport2bit = f_.ButtImport2bit;
    TButton* ButtImport3bit = f_.ButtImport3bit;
    TButton* ButtSave565 = f_.ButtSave565;
    TButton* ButtLoad565 = f_.ButtLoad565;
    TImage* ImgSprite = f_.ImgSprite;
    TButton* Butt_CopyPrev = f_.Butt_CopyPrev;
    TButton* Butt_CopyNext = f_.Butt_CopyNext;
    // The transform buttons by the names the tests know them by.
    TButton* Butt_MoveUP = f_.Transform_Button(Sprite_Transform::Move_Up);
    TButton* Butt_MoveLeft = f_.Transform_Button(Sprite_Transform::Move_Left);
    TButton* Butt_MoveRight = f_.Transform_Button(Sprite_Transform::Move_Right);
    TButton* Butt_MoveDown = f_.Transform_Button(Sprite_Transform::Move_Down);
    TButton* Butt_FlipH = f_.Transform_Button(Sprite_Transform::Flip_Horizontal);
    TButton* Butt_FlipV = f_.Transform_Button(Sprite_Transform::Flip_Vertical);
    TButton* Butt_Mirror_UD = f_.Transform_Button(Sprite_Transform::Mirror_Up_Down);
    TButton* Butt_MirrorLR = f_.Transform_Button(Sprite_Transform::Mirror_Left_Right);
    TButton* Butt_MirrorDU = f_.Transform_Button(Sprite_Transform::Mirror_Down_Up);
    TButton* Butt_MirrorRL = f_.Transform_Button(Sprite_Transform::Mirror_Right_Left);
    TButton* Butt_RotateL = f_.Transform_Button(Sprite_Transform::Rotate_Left);
    TButton* Butt_RotateR = f_.Transform_Button(Sprite_Transform::Rotate_Right);
    TEdit* Txt_CopyFrom = f_.Txt_CopyFrom;
    TEdit* Txt_CopyTo = f_.Txt_CopyTo;
    TEdit* Txt_CopyAtPos = f_.Txt_CopyAtPos;
    TButton* Butt_CopyBlock = f_.Butt_CopyBlock;
    TButton* Butt_PlayForward = f_.Butt_PlayForward;
    TButton* Butt_PlayReverse = f_.Butt_PlayReverse;
    TButton* Butt_PlayLoop = f_.Butt_PlayLoop;
    TButton* Butt_PlayPingPong = f_.Butt_PlayPingPong;
    TButton* Butt_PlayStop = f_.Butt_PlayStop;
    TScrollBar* Scroll_Speed = f_.Scroll_Speed;
    TEdit* Edit_Speed = f_.Edit_Speed;
    TEdit* Txt_Anim_Start = f_.Txt_Anim_Start;
    TEdit* Txt_Anim_End = f_.Txt_Anim_End;
    TButton* ButtTransparent = f_.ButtTransparent;
    TImage* ImgPalette16 = f_.ImgPalette16;
    TImage* ImgActcolor = f_.ImgActcolor;
    TImage* ImgTransparent = f_.ImgTransparent;
    QLabel* Lbl_R = f_.Lbl_R;
    QLabel* Lbl_G = f_.Lbl_G;
    QLabel* Lbl_B = f_.Lbl_B;
    TTimer* Tmr_Speed = f_.Tmr_Speed;
    // Non-owning pointers to the dialogs the window owns, read once here like Sprites.
    File_Dialog* F_Open = f_.F_Open.get();
    File_Dialog* F_Save = f_.F_Save.get();
    Form_Tools* Tools = f_.tools_;

    // Gives tests the same dispatcher the window runs its events through, for code that must run
    // as an event.
    Dispatcher& Events() { return f_.Events(); }
    void Undo_Step() { f_.Undo_Step(); }
    void Redo_Step() { f_.Redo_Step(); }
    const History& Steps() const { return f_.Steps(); }
    bool Has_Unsaved_Changes() const { return f_.Has_Unsaved_Changes(); }
    void Update_Recovery() { f_.Update_Recovery(); }
    void Offer_Recovery() { f_.Offer_Recovery(); }
    // These call the window's handlers as plain calls, not through the dispatcher.
    void Show_Color(TColor c) { f_.Show_Color(c); }
    void Redraw_Grid() { f_.Redraw_Grid(); }
    void Redraw_Actual_Sprite(std::int32_t sprite) { f_.Redraw_Actual_Sprite(sprite); }
    void Show_Sprite_Pixel(std::int32_t x, std::int32_t y) { f_.Show_Sprite_Pixel(x, y); }
    void ImgPalette16MouseMove(int x, int y) { f_.ImgPalette16MouseMove(x, y); }
    void ImgPalette16Click() { f_.ImgPalette16Click(); }
    // The load itself, on S.File_Name, without its dialog.
    void Open_File_RGB565() { f_.Open_File_RGB565(); }
};

} // namespace pixmoor::ui
