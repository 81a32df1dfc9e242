/*
 * Gives the widget tests and benchmarks one view of a live window. Each control pointer is filled
 * at construction by Need, which looks the control up by name and throws std::logic_error when it
 * is not found, so a renamed control fails while the view is being built and not later in a test.
 * The bank, the state and the history come through the window's editing session, bound once as
 * references, and the undo, redo, unsaved-change and recovery calls forward to that session. The
 * view holds only references and pointers into the window, so it must not outlive it.
 */
#pragma once
// The window's parts as the widget tests and the benchmarks reach them: each
// control found by its name, as a user knows it, and the bank, the state and
// the history through the window's editing session, the one place they are
// taken from.

#include "ui/form1.h"
#include "ui/form1_bank_view.h"
#include "ui/form1_tools.h"
#include "ui/toolkit/find_control.h"

#include <QLabel>

#include <stdexcept>
#include <string>

namespace pixmoor::ui {

struct Form_Parts {
    // Only Window is set here. The other members are filled by their initialisers in declaration
    // order, which lets Session read Window and lets S and Sprites read Session.
    explicit Form_Parts(TForm1& form) : Window(form) {}

    // The window as a widget (show, size, title, ...).
    TForm1& Window;

    // Session must stay declared before S and Sprites, because their initialisers read it; moved
    // below them, they would read an unbound reference.
    Editing_Session& Session = Window.Session();
    Editor_State& S = Session.S;
    // A reference to the session's own pointer, so a bank the session replaces is still seen
    // through it.
    Bank_Ptr& Sprites = Session.Sprites;
    // Window_State here is looked up from pixmoor::ui, so it is not the test snapshot of the same
    // name in the nested testing namespace.
    const Window_State& W = Window.Variables();
    const History& Steps() const { return Session.Steps(); }
    void Undo_Step() { Session.Undo_Step(); }
    void Redo_Step() { Session.Redo_Step(); }
    bool Has_Unsaved_Changes() const { return Session.Has_Unsaved_Changes(); }
    void Update_Recovery() { Session.Update_Recovery(); }

    Dispatcher& Events() { return Window.Events(); }
    void Offer_Recovery() { Window.Offer_Recovery(); }

    // Each lookup runs when the view is built; the first missing name throws, and no view is
    // built.
    TEdit* EditSprWide = Need<TEdit>("EditSprWide");
    TEdit* EditSprHeight = Need<TEdit>("EditSprHeight");
    TEdit* EditPosX = Need<TEdit>("EditPosX");
    TEdit* EditPosY = Need<TEdit>("EditPosY");
    TScrollBar* ScrollWide = Need<TScrollBar>("ScrollWide");
    TScrollBar* ScrollHeight = Need<TScrollBar>("ScrollHeight");
    TScrollBar* ScrollSpriteNum = Need<TScrollBar>("ScrollSpriteNum");
    TEdit* EditSprNum = Need<TEdit>("EditSprNum");
    TEdit* EditLastSprite = Need<TEdit>("EditLastSprite");
    TButton* Butt_ClearAll = Need<TButton>("Butt_ClearAll");
    TButton* Butt_ClearThis = Need<TButton>("Butt_ClearThis");
    TCheckBox* Check_FixedSize = Need<TCheckBox>("Check_FixedSize");
    TButton* ButtLoadNew = Need<TButton>("ButtLoadNew");
    TButton* ButtSaveNew = Need<TButton>("ButtSaveNew");
    TButton* ButtImport2bit = Need<TButton>("ButtImport2bit");
    TButton* ButtImport3bit = Need<TButton>("ButtImport3bit");
    TButton* ButtSave565 = Need<TButton>("ButtSave565");
    TButton* ButtLoad565 = Need<TButton>("ButtLoad565");
    TImage* ImgSprite = Need<TImage>("ImgSprite");
    TButton* Butt_CopyPrev = Need<TButton>("Butt_CopyPrev");
    TButton* Butt_CopyNext = Need<TButton>("Butt_CopyNext");
    TButton* Butt_MoveUP = Need<TButton>("Butt_MoveUP");
    TButton* Butt_MoveLeft = Need<TButton>("Butt_MoveLeft");
    TButton* Butt_MoveRight = Need<TButton>("Butt_MoveRight");
    TButton* Butt_MoveDown = Need<TButton>("Butt_MoveDown");
    TButton* Butt_FlipH = Need<TButton>("Butt_FlipH");
    TButton* Butt_FlipV = Need<TButton>("Butt_FlipV");
    TButton* Butt_Mirror_UD = Need<TButton>("Butt_Mirror_UD");
    TButton* Butt_MirrorLR = Need<TButton>("Butt_MirrorLR");
    TButton* Butt_MirrorDU = Need<TButton>("Butt_MirrorDU");
    TButton* Butt_MirrorRL = Need<TButton>("Butt_MirrorRL");
    TButton* Butt_RotateL = Need<TButton>("Butt_RotateL");
    TButton* Butt_RotateR = Need<TButton>("Butt_RotateR");
    TEdit* Txt_CopyFrom = Need<TEdit>("Txt_CopyFrom");
    TEdit* Txt_CopyTo = Need<TEdit>("Txt_CopyTo");
    TEdit* Txt_CopyAtPos = Need<TEdit>("Txt_CopyAtPos");
    TButton* Butt_CopyBlock = Need<TButton>("Butt_CopyBlock");
    TButton* Butt_PlayForward = Need<TButton>("Butt_PlayForward");
    TButton* Butt_PlayReverse = Need<TButton>("Butt_PlayReverse");
    TButton* Butt_PlayLoop = Need<TButton>("Butt_PlayLoop");
    TButton* Butt_PlayPingPong = Need<TButton>("Butt_PlayPingPong");
    TButton* Butt_PlayStop = Need<TButton>("Butt_PlayStop");
    TScrollBar* Scroll_Speed = Need<TScrollBar>("Scroll_Speed");
    TEdit* Edit_Speed = Need<TEdit>("Edit_Speed");
    TEdit* Txt_Anim_Start = Need<TEdit>("Txt_Anim_Start");
    TEdit* Txt_Anim_End = Need<TEdit>("Txt_Anim_End");
    TButton* ButtTransparent = Need<TButton>("ButtTransparent");
    TImage* ImgPalette16 = Need<TImage>("ImgPalette16");
    TImage* ImgActcolor = Need<TImage>("ImgActcolor");
    TImage* ImgTransparent = Need<TImage>("ImgTransparent");
    QLabel* Lbl_R = Need<QLabel>("Lbl_R");
    QLabel* Lbl_G = Need<QLabel>("Lbl_G");
    QLabel* Lbl_B = Need<QLabel>("Lbl_B");
    TTimer* Tmr_Speed = Need<TTimer>("Tmr_Speed");
    // The drawing tools, onion skin and preview.
    Form_Tools* Tools = Need<Form_Tools>("Tools");
    // The bank view (key V).
    Form_Bank_View* Bank = Need<Form_Bank_View>("Bank view");

  private:
    // A control the window does not have by that name fails the test.
    template <class Control> Control* Need(const char* name) const {
        // A null result from Find_Control falls through to the throw.
        if (auto* control = Find_Control<Control>(Window, name)) return control;
        // A throw, because a gtest assertion cannot stop a constructor; the message carries the
        // missing name.
        throw std::logic_error(std::string("the window has no control named ") + name);
    }
};

} // namespace pixmoor::ui
