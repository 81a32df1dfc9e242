// The window's side of the editing session: the undo and redo keys, the
// view a step keeps and its showing, the recovery copy's timer and the offer
// to restore work a program that is gone left unsaved.

#include "core/error.h"
#include "core/integer_text.h"
#include "files/recovery.h"
#include "ui/form1.h"
#include "ui/toolkit/window_key.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QKeySequence>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace pixmoor::ui {

namespace {

// Unsaved work reaches its recovery copy this long after a change at most.
constexpr int Recovery_Delay_Ms = 2000;

} // namespace

void TForm1::Install_History_Keys() {
    session_.Set_Hooks({
        .Current_View = [this] { return Current_View(); },
        .Show_View = [this](const View_State& view,
                            bool with_fixed_size) { Show_View(view, with_fixed_size); },
        .Recovery_Posted = [this] { recovery_timer_->stop(); },
    });
    if (files::Recovery_Writer* recovery = session_.Recovery())
        recovery->On_Failure([this](const std::string& why) {
            // From the writer's thread to the window's.
            QMetaObject::invokeMethod(
                this, [this, why] { Tell_Copy_Lost(why); }, Qt::QueuedConnection);
        });
    recovery_timer_ = new QTimer(this);
    recovery_timer_->setSingleShot(true);
    recovery_timer_->setInterval(Recovery_Delay_Ms);
    QObject::connect(recovery_timer_, &QTimer::timeout, this, [this] { session_.Post_Recovery(); });
    session_.Subscribe([this](const Session_Change& change) { Show_Change(change); });

    // One shortcut per distinct key: two shortcuts on one key would cancel
    // each other.
    QList<QKeySequence> redo_keys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& extra :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redo_keys.contains(extra)) redo_keys.append(extra);
    auto add = [this](const QKeySequence& key, bool undo) {
        Add_Window_Key(this, dispatcher_, key,
                       [this, undo] { undo ? session_.Undo_Step() : session_.Redo_Step(); });
    };
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Undo))
        add(key, true);
    for (const QKeySequence& key : redo_keys)
        add(key, false);
}

View_State TForm1::Current_View() const {
    return {S.Act_Sprite,   S.Last_Sprite, ScrollSpriteNum->Max(),
            S.Transp_Color, S.Transp_565,  Check_FixedSize->Checked(),
            S.Fix_Wide,     S.Fix_Height};
}

// Puts the state a user sees with the bank back through the same writes a
// user's change makes, so every control agrees with it.
void TForm1::Show_View(const View_State& view, bool with_fixed_size) {
    S.Last_Sprite = view.Last_Sprite;
    EditLastSprite->Set_Text(Int_To_Text(S.Last_Sprite));
    S.Transp_Color = view.Transp_Color;
    S.Transp_565 = view.Transp_565;
    Fill_Swatch(ImgTransparent, S.Transp_Color);
    if (with_fixed_size && Check_FixedSize->Checked() != view.Fixed_Size) {
        // Ticking reads the fixed size from the size fields.
        EditSprWide->Set_Text(Int_To_Text(view.Fix_Wide));
        EditSprHeight->Set_Text(Int_To_Text(view.Fix_Height));
        Check_FixedSize->Set_Checked(view.Fixed_Size);
    }
    // Room for the sprite first, so no write clamps it; then the bar's end.
    ScrollSpriteNum->Set_Max(std::max(view.Bar_Max, ScrollSpriteNum->Position()));
    if (ScrollSpriteNum->Position() != view.Act_Sprite)
        ScrollSpriteNum->Set_Position(view.Act_Sprite);
    else
        ScrollSpriteNumChange();
    ScrollSpriteNum->Set_Max(view.Bar_Max);
    // With Fixed Size on, showing a sprite gives it the fixed size.
    session_.Sync_Shadow(S.Act_Sprite);
}

// Says in the window that unsaved work has no recovery copy, and why.
void TForm1::Tell_Copy_Lost(const std::string& why) {
    prompt_->Tell("Pixmoor cannot keep a recovery copy of your unsaved work: " + Escape_Text(why) +
                  ".\n\nSave the work to keep it. Closing the window asks first while the work "
                  "is unsaved.");
}

// Whether the window may close: asks first when unsaved work has no copy.
bool TForm1::Confirm_Close() {
    const files::Recovery_Writer* recovery = session_.Recovery();
    if (!session_.Has_Unsaved_Changes() || (recovery && !recovery->Failing())) return true;
    return prompt_->Ask_Close("The unsaved work has no recovery copy (see the message before) "
                              "and is lost when the window closes.\n\nClose the window anyway?");
}

// Offers to restore the work a program that is gone left unsaved.
void TForm1::Offer_Recovery() {
    files::Recovery_Writer* recovery = session_.Recovery();
    if (!recovery) return;
    std::vector<std::string> refused;
    auto orphan = files::Claim_Orphaned_Copy(recovery->Folder(), &refused);
    if (!refused.empty()) {
        std::string text;
        for (const std::string& why : refused)
            text += (text.empty() ? "" : "\n") + why + ".";
        prompt_->Tell(text);
    }
    if (!orphan) return;
    files::Recovery_Copy copy;
    try {
        copy = orphan->Read();
    } catch (const std::exception& e) {
        const std::string aside = orphan->Set_Aside();
        prompt_->Tell(std::string(e.what()) + ".\n\nThe unreadable copy was set aside as\n" +
                      Escape_Text(aside));
        return;
    }
    const QString when = QDateTime::fromSecsSinceEpoch(orphan->Changed())
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const std::string text = "Pixmoor was closed with unsaved changes (last kept at " +
                             when.toStdString() +
                             ").\n\nRestore the unsaved work? Discard deletes it.";
    if (prompt_->Ask_Restore(text)) {
        session_.Restore(copy);
        // The work is this program's unsaved work now: its own copy first,
        // then the old one goes.
        session_.Update_Recovery();
        if (!recovery->Exists()) return;
    }
    orphan->Discard();
}

} // namespace pixmoor::ui
