// Undo and redo of changes to the bank, and the recovery copy of unsaved
// work.

#include "core/error.h"
#include "core/integer_text.h"
#include "files/recovery.h"
#include "ui/form1.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QKeySequence>
#include <QMetaObject>
#include <QShortcut>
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
    history_ = std::make_unique<History>();
    if (recovery_)
        recovery_->On_Failure([this](const std::string& why) {
            // From the writer's thread to the window's.
            QMetaObject::invokeMethod(
                this, [this, why] { Tell_Copy_Lost(why); }, Qt::QueuedConnection);
        });
    recovery_timer_ = new QTimer(this);
    recovery_timer_->setSingleShot(true);
    recovery_timer_->setInterval(Recovery_Delay_Ms);
    QObject::connect(recovery_timer_, &QTimer::timeout, this, [this] { Post_Recovery(); });

    // One shortcut per distinct key: two shortcuts on one key would cancel
    // each other.
    QList<QKeySequence> redo_keys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& extra :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redo_keys.contains(extra)) redo_keys.append(extra);
    auto add = [this](const QKeySequence& key, void (TForm1::*handler)()) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, this,
                         [this, handler] { dispatcher_.Run([&] { (this->*handler)(); }); });
    };
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Undo))
        add(key, &TForm1::Undo_Step);
    for (const QKeySequence& key : redo_keys)
        add(key, &TForm1::Redo_Step);
}

View_State TForm1::Current_View() const {
    return {S.Act_Sprite,   S.Last_Sprite, ScrollSpriteNum->Max(),
            S.Transp_Color, S.Transp_565,  Check_FixedSize->Checked(),
            S.Fix_Wide,     S.Fix_Height};
}

void TForm1::Begin_Step() {
    if (step_depth_++ > 0) return;
    step_view_ = Current_View();
    // Outside a step the shadow equals the bank, so it is first made here,
    // when a change is about to happen: start-up need not copy the bank.
    if (!shadow_) shadow_ = Make_Bank(*Sprites);
}

void TForm1::End_Step() {
    if (--step_depth_ > 0) return;
    History_Step step = Diff_Step(*shadow_, *Sprites, step_view_, Current_View());
    const bool changed = Changes_Something(step);
    if (changed) {
        for (const Sprite_Change& c : step.Sprites)
            (*shadow_)[static_cast<std::size_t>(c.Number)] = c.After;
        history_->Push(std::move(step));
    }
    if (std::exchange(matches_file_, false)) saved_id_ = history_->Current_Id();
    if (changed) Changed();
    Show_Caption();
}

void TForm1::Bank_Matches_File() {
    if (step_depth_ > 0) {
        matches_file_ = true;
        return;
    }
    saved_id_ = history_->Current_Id();
    Update_Recovery();
    Show_Caption();
}

bool TForm1::Has_Unsaved_Changes() const {
    return history_->Current_Id() != saved_id_;
}

void TForm1::Sync_Shadow(std::int32_t sprite) {
    if (shadow_ && step_depth_ == 0 && sprite >= 0 && sprite < Bank_Size)
        (*shadow_)[static_cast<std::size_t>(sprite)] = (*Sprites)[static_cast<std::size_t>(sprite)];
}

void TForm1::Begin_Stroke() {
    if (stroke_open_) return;
    stroke_open_ = true;
    Begin_Step();
}

void TForm1::End_Stroke() {
    if (!stroke_open_) return;
    stroke_open_ = false;
    End_Step();
}

void TForm1::Undo_Step() {
    Take_Step(true);
}

void TForm1::Redo_Step() {
    Take_Step(false);
}

// Undo or redo in the middle of a stroke ends the stroke first, so it is
// taken back whole; the button is still down, and what its release paints
// (a click) is a step of its own.
void TForm1::Take_Step(bool undo) {
    const bool in_stroke = stroke_open_;
    if (in_stroke) {
        S.Mouse_Held = false;
        End_Stroke();
    }
    if (step_depth_ > 0) return;
    if (const History_Step* step = undo ? history_->Undo() : history_->Redo())
        Apply_Step(*step, undo);
    if (in_stroke) Begin_Stroke();
}

void TForm1::Apply_Step(const History_Step& step, bool undo) {
    for (const Sprite_Change& c : step.Sprites) {
        const TSprite& sprite = undo ? c.Before : c.After;
        (*Sprites)[static_cast<std::size_t>(c.Number)] = sprite;
        (*shadow_)[static_cast<std::size_t>(c.Number)] = sprite;
    }
    // Fixed Size is put back only by the steps that changed it (a reset).
    Show_View(undo ? step.Before : step.After, step.Before.Fixed_Size != step.After.Fixed_Size);
    Changed();
    Show_Caption();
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
    Sync_Shadow(S.Act_Sprite);
}

void TForm1::Changed() {
    if (!recovery_timer_->isActive()) recovery_timer_->start();
}

files::Recovery_Copy TForm1::Make_Recovery_Copy() const {
    files::Recovery_Copy copy;
    *copy.Sprites = *Sprites;
    copy.Act_Sprite = std::clamp(S.Act_Sprite, 0, Bank_Size - 1);
    copy.Last_Sprite = std::clamp<std::int16_t>(S.Last_Sprite, 0, Bank_Size - 1);
    copy.Bar_Max = ScrollSpriteNum->Max();
    copy.Transp_Color = S.Transp_Color;
    copy.Transp_565 = S.Transp_565;
    return copy;
}

void TForm1::Post_Recovery() {
    recovery_timer_->stop();
    if (!recovery_) return;
    try {
        if (Has_Unsaved_Changes())
            recovery_->Post(files::Encode_Recovery(Make_Recovery_Copy()));
        else
            recovery_->Post(std::nullopt);
    } catch (const std::bad_alloc&) {
        // The work itself is still in the window.
        std::fprintf(stderr, "pixmoor: no memory for the recovery copy\n");
    }
}

void TForm1::Tell_Copy_Lost(const std::string& why) {
    prompt_->Tell("Pixmoor cannot keep a recovery copy of your unsaved work: " + Escape_Text(why) +
                  ".\n\nSave the work to keep it. Closing the window asks first while the work "
                  "is unsaved.");
}

bool TForm1::Confirm_Close() {
    if (!Has_Unsaved_Changes() || (recovery_ && !recovery_->Failing())) return true;
    return prompt_->Ask_Close("The unsaved work has no recovery copy (see the message before) "
                              "and is lost when the window closes.\n\nClose the window anyway?");
}

void TForm1::Update_Recovery() {
    Post_Recovery();
    if (recovery_) recovery_->Finish();
}

void TForm1::Restore(const files::Recovery_Copy& copy) {
    Step_Scope step(*this);
    std::copy(copy.Sprites->begin(), copy.Sprites->end(), Sprites->begin());
    View_State view = Current_View();
    view.Act_Sprite = copy.Act_Sprite;
    view.Last_Sprite = copy.Last_Sprite;
    view.Bar_Max = copy.Bar_Max;
    view.Transp_Color = copy.Transp_Color;
    view.Transp_565 = copy.Transp_565;
    Show_View(view, false);
}

void TForm1::Offer_Recovery() {
    if (!recovery_) return;
    std::vector<std::string> refused;
    auto orphan = files::Claim_Orphaned_Copy(recovery_->Folder(), &refused);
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
        Restore(copy);
        // The work is this program's unsaved work now: its own copy first,
        // then the old one goes.
        Update_Recovery();
        if (!recovery_->Exists()) return;
    }
    orphan->Discard();
}

} // namespace pixmoor::ui
