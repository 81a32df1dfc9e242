// The bank view's place in the window: its key, its first place, and the
// sprite bar and the session's commands behind its clicks, keys and drags.

#include "ui/form1_bank_view.h"

#include "ui/bank_view.h"
#include "ui/form1.h"
#include "ui/toolkit/window_key.h"

#include <QScreen>
#include <QShortcut>

#include <algorithm>

namespace pixmoor::ui {

Form_Bank_View::Form_Bank_View(TForm1& form) : QObject(&form), form_(form) {
    Add_Window_Key(&form_, form_.dispatcher_, QKeySequence(Qt::Key_V), [this] { Toggle(); });
    // The animation's range is no change of the session; its fields are
    // followed here.
    for (TEdit* field : {form_.Txt_Anim_Start, form_.Txt_Anim_End})
        field->OnKeyDown = [this, typed = std::move(field->OnKeyDown)](int key) {
            typed(key);
            if (view_) view_->Follow_Marks();
        };
}

void Form_Bank_View::Toggle() {
    if (view_ && view_->isVisible()) {
        view_->close();
        form_.activateWindow();
        return;
    }
    if (!view_) {
        view_ =
            new Bank_View(&form_, form_.session_,
                          {.Go_To = [this](int sprite) { Go_To(sprite); },
                           .Drop = [this](int from, int to, bool copy) { Drop(from, to, copy); },
                           .Other_Key = [this](QKeyCombination key) { return Main_Key(key); }});
        if (!view_->Restore_Place()) {
            // Beside the window, below where the preview opens, as far as
            // the screen allows.
            const QRect frame = form_.frameGeometry();
            QPoint place(frame.right() + 9, frame.top() + 200);
            if (const QScreen* screen = form_.screen()) {
                const QRect room = screen->availableGeometry();
                place.setX(
                    std::max(room.left(), std::min(place.x(), room.right() - view_->width())));
                place.setY(
                    std::max(room.top(), std::min(place.y(), room.bottom() - view_->height())));
            }
            view_->move(place);
        }
    }
    view_->show();
    view_->raise();
}

// As the sprite bar goes to a sprite when its thumb is dragged there: its
// range (up to Last Sprite) and Fixed Size decide.
void Form_Bank_View::Go_To(int sprite) {
    form_.dispatcher_.Run_Feature(
        [this, sprite] { form_.ScrollSpriteNum->User_Drag_To(sprite); });
}

void Form_Bank_View::Drop(int from, int to, bool copy) {
    form_.dispatcher_.Run_Feature([this, from, to, copy] {
        const Step_Scope step(form_.session_);
        const bool done =
            copy ? form_.session_.Copy_Sprites(from, 1, to) : form_.session_.Swap_Sprites(from, to);
        // A current sprite that was written shows at once, with its size,
        // as after Copy the Block.
        const int current = form_.S.Act_Sprite;
        if (done && (current == to || (!copy && current == from))) form_.ScrollSpriteNumChange();
    });
}

// The window's keys work in the view as well: Ctrl+Z right after a drag,
// the tools, the preview.
bool Form_Bank_View::Main_Key(QKeyCombination key) {
    const QKeySequence pressed(key);
    for (QShortcut* shortcut : form_.findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        if (shortcut->isEnabled() && shortcut->keys().contains(pressed)) {
            emit shortcut->activated();
            return true;
        }
    return false;
}

} // namespace pixmoor::ui
