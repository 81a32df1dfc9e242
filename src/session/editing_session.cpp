#include "session/editing_session.h"

#include "files/recovery.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <new>
#include <utility>

namespace pixmoor {

Editing_Session::Editing_Session() : Sprites(Make_Bank()) {}

Editing_Session::~Editing_Session() = default;

int Editing_Session::Subscribe(Change_Observer observer) {
    observers_.emplace_back(next_subscription_, std::move(observer));
    return next_subscription_++;
}

void Editing_Session::Unsubscribe(int subscription) {
    std::erase_if(observers_, [&](const auto& o) { return o.first == subscription; });
}

void Editing_Session::Announce(const Session_Change& change) {
    if (step_depth_ > 0) announced_ |= change.Sprites;
    // No copy of the list on every mouse move: a deque keeps its elements in
    // place, so an observer may subscribe another (a view opened in reply),
    // which hears from the next change on.
    for (std::size_t i = 0, n = observers_.size(); i < n; ++i)
        observers_[i].second(change);
}

void Editing_Session::Caption_Changed() {
    Session_Change change;
    change.Caption = true;
    Announce(change);
}

void Editing_Session::Begin_Step() {
    if (step_depth_++ > 0) return;
    announced_.reset();
    step_view_ = hooks_.Current_View();
    // Outside a step the shadow equals the bank, so it is first made here,
    // when a change is about to happen: start-up need not copy the bank.
    if (!shadow_) shadow_ = Make_Bank(*Sprites);
}

void Editing_Session::End_Step() {
    if (--step_depth_ > 0) return;
    History_Step step = Diff_Step(*shadow_, *Sprites, step_view_, hooks_.Current_View());
    const bool changed = Changes_Something(step);
    // What the step changed that no command has announced yet.
    Session_Change change;
    for (const Sprite_Change& c : step.Sprites)
        if (!announced_[static_cast<std::size_t>(c.Number)])
            change.Sprites.set(static_cast<std::size_t>(c.Number));
    change.State = !(step.Before == step.After);
    if (changed) {
        for (const Sprite_Change& c : step.Sprites)
            (*shadow_)[static_cast<std::size_t>(c.Number)] = c.After;
        history_.Push(std::move(step));
    }
    if (std::exchange(matches_file_, false)) saved_id_ = history_.Current_Id();
    change.Recorded = changed;
    change.Caption = true;
    Announce(change);
}

void Editing_Session::Bank_Matches_File() {
    if (step_depth_ > 0) {
        matches_file_ = true;
        return;
    }
    saved_id_ = history_.Current_Id();
    Update_Recovery();
    Caption_Changed();
}

bool Editing_Session::Has_Unsaved_Changes() const {
    return history_.Current_Id() != saved_id_;
}

void Editing_Session::Sync_Shadow(std::int32_t sprite) {
    // Announced by the command that gave the sprite the fixed size.
    if (shadow_ && step_depth_ == 0 && sprite >= 0 && sprite < Bank_Size)
        (*shadow_)[static_cast<std::size_t>(sprite)] = (*Sprites)[static_cast<std::size_t>(sprite)];
}

void Editing_Session::Begin_Stroke() {
    if (stroke_open_) return;
    stroke_open_ = true;
    stroke_cell_.reset();
    Begin_Step();
}

void Editing_Session::End_Stroke() {
    if (!stroke_open_) return;
    stroke_open_ = false;
    stroke_cell_.reset();
    End_Step();
}

// Undo or redo in the middle of a stroke ends the stroke first, so it is
// taken back whole; the button is still down, and what its release paints
// (a click) is a step of its own.
void Editing_Session::Take_Step(bool undo) {
    const bool in_stroke = stroke_open_;
    if (in_stroke) {
        S.Mouse_Held = false;
        End_Stroke();
    }
    if (step_depth_ > 0) return;
    if (const History_Step* step = undo ? history_.Undo() : history_.Redo())
        Apply_Step(*step, undo);
    if (in_stroke) Begin_Stroke();
}

void Editing_Session::Apply_Step(const History_Step& step, bool undo) {
    Session_Change change;
    for (const Sprite_Change& c : step.Sprites) {
        const TSprite& sprite = undo ? c.Before : c.After;
        (*Sprites)[static_cast<std::size_t>(c.Number)] = sprite;
        (*shadow_)[static_cast<std::size_t>(c.Number)] = sprite;
        change.Sprites.set(static_cast<std::size_t>(c.Number));
    }
    // Fixed Size is put back only by the steps that changed it (a reset).
    // Showing the view makes the sprite current again, which redraws it.
    hooks_.Show_View(undo ? step.Before : step.After,
                     step.Before.Fixed_Size != step.After.Fixed_Size);
    change.State = true;
    change.Recorded = true;
    change.Caption = true;
    Announce(change);
}

void Editing_Session::Keep_Recovery_In(const std::string& folder) {
    recovery_ = std::make_unique<files::Recovery_Writer>(folder);
}

files::Recovery_Copy Editing_Session::Make_Recovery_Copy() const {
    files::Recovery_Copy copy;
    *copy.Sprites = *Sprites;
    copy.Act_Sprite = std::clamp(S.Act_Sprite, 0, Bank_Size - 1);
    copy.Last_Sprite = std::clamp<std::int16_t>(S.Last_Sprite, 0, Bank_Size - 1);
    copy.Selectable_Last = hooks_.Current_View().Bar_Max;
    copy.Transp_Color = S.Transp_Color;
    copy.Transp_565 = S.Transp_565;
    copy.File = last_file_;
    copy.Format = last_format_;
    return copy;
}

void Editing_Session::Post_Recovery() {
    if (hooks_.Recovery_Posted) hooks_.Recovery_Posted();
    if (!recovery_) return;
    try {
        if (Has_Unsaved_Changes())
            recovery_->Post(files::Encode_Recovery(Make_Recovery_Copy()));
        else
            recovery_->Post(std::nullopt);
    } catch (const std::bad_alloc&) {
        // The work itself is still in the session.
        std::fprintf(stderr, "pixmoor: no memory for the recovery copy\n");
    }
}

void Editing_Session::Update_Recovery() {
    Post_Recovery();
    if (recovery_) recovery_->Finish();
}

void Editing_Session::Restore(const files::Recovery_Copy& copy) {
    const Step_Scope step(*this);
    std::copy(copy.Sprites->begin(), copy.Sprites->end(), Sprites->begin());
    View_State view = hooks_.Current_View();
    view.Act_Sprite = copy.Act_Sprite;
    view.Last_Sprite = copy.Last_Sprite;
    view.Bar_Max = copy.Selectable_Last;
    view.Transp_Color = copy.Transp_Color;
    view.Transp_565 = copy.Transp_565;
    hooks_.Show_View(view, false);
    // The work names its file, which it does not match: no state here is
    // that file's (undoing the restore neither) until a save or load.
    last_file_ = copy.File;
    last_format_ = copy.Format;
    // What the file holds now is what a save would go over without asking:
    // a copy does not know the file as it was when its work began.
    last_identity_ = last_file_.empty() ? std::nullopt : files::Identify_File(last_file_);
    if (!last_file_.empty()) saved_id_ = std::numeric_limits<std::uint64_t>::max();
}

void Editing_Session::Remember_File(std::optional<files::Pixel_Encoding> format) {
    last_file_ = S.File_Name;
    last_format_ = format;
    last_identity_ = files::Identify_File(last_file_);
    Caption_Changed();
}

bool Editing_Session::Changed_Elsewhere(const std::string& path) const {
    if (path.empty() || path != last_file_ || !last_identity_) return false;
    const std::optional<files::File_Identity> now = files::Identify_File(path);
    return now && *now != *last_identity_;
}

std::string Editing_Session::Caption() const {
    std::string caption = S.Title;
    if (!last_file_.empty())
        caption += " - " + std::filesystem::path(last_file_).filename().string();
    if (Has_Unsaved_Changes()) caption += " *";
    return caption;
}

} // namespace pixmoor
