#pragma once
// The editing session: the bank, the editor's state with the current sprite,
// the history of changes and the recording of steps, the recovery copy of
// unsaved work, and the file of the last load or save. It holds no widget:
// the window shows it and forwards every change to it as one step, and the
// session calls back into the window only through the hooks below.

#include "files/binary_bank.h"
#include "ui/logic/editor_state.h"
#include "ui/logic/view_state.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pixmoor::files {
class Recovery_Writer;
struct Recovery_Copy;
} // namespace pixmoor::files

namespace pixmoor {

class Editing_Session {
  public:
    // What the session needs from the window that shows it.
    struct Hooks {
        // What a user sees now (the sprite bar's end and Fixed Size are the
        // window's own).
        std::function<View_State()> Current_View;
        // Puts a view back through the same writes a user's change makes;
        // Fixed Size only when with_fixed_size.
        std::function<void(const View_State& view, bool with_fixed_size)> Show_View;
        // The bank changed: the recovery copy is due a moment later.
        std::function<void()> Changed;
        // The recovery copy is being handed on now; none is due any more.
        std::function<void()> Recovery_Posted;
        // The caption may read differently now.
        std::function<void()> Caption_Changed;
    };

    Editing_Session();
    ~Editing_Session();
    Editing_Session(const Editing_Session&) = delete;
    Editing_Session& operator=(const Editing_Session&) = delete;

    void Set_Hooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // State shared by every handler, and the bank.
    Editor_State S;
    Bank_Ptr Sprites;

    // Recording of steps: everything between the outermost Begin_Step and
    // End_Step that changed the bank is one step.
    void Begin_Step();
    void End_Step();
    // A stroke of the mouse is one step from the press to the release.
    void Begin_Stroke();
    void End_Stroke();
    // Undo or redo in the middle of a stroke ends the stroke first.
    void Undo_Step() { Take_Step(true); }
    void Redo_Step() { Take_Step(false); }
    const History& Steps() const { return history_; }
    // A change made outside a step (showing a sprite with Fixed Size on) is
    // taken as it is now, not as a step.
    void Sync_Shadow(std::int32_t sprite);

    // The bank holds changes made since the start, the last load or 2-colour
    // import, or the last successful save.
    bool Has_Unsaved_Changes() const;
    // A load, a 2-colour import or a save made the bank equal to a file.
    void Bank_Matches_File();

    // The recovery copy lives in folder; without a call, none is kept.
    void Keep_Recovery_In(const std::string& folder);
    files::Recovery_Writer* Recovery() const { return recovery_.get(); }
    // Hands the recovery copy (or its removal, when nothing is unsaved) to
    // its writer's thread.
    void Post_Recovery();
    // Posts, then waits until the writer is done.
    void Update_Recovery();
    files::Recovery_Copy Make_Recovery_Copy() const;
    // Puts a recovery copy's work in place as one step.
    void Restore(const files::Recovery_Copy& copy);

    // The file of the last load or save (S.File_Name), for Ctrl+S and the
    // caption; a 2-colour import names its file but no format to save in.
    void Remember_File(std::optional<files::Pixel_Encoding> format);
    const std::string& Last_File() const { return last_file_; }
    std::optional<files::Pixel_Encoding> Last_Format() const { return last_format_; }
    // The window's caption: the title, the file's name, a star for unsaved
    // changes.
    std::string Caption() const;

  private:
    void Take_Step(bool undo);
    void Apply_Step(const History_Step& step, bool undo);
    void Caption_Changed() const;

    Hooks hooks_;
    History history_;
    // The bank as the last recorded step left it; a step is what differs.
    // Made by the first step.
    Bank_Ptr shadow_;
    int step_depth_ = 0;
    View_State step_view_;
    bool stroke_open_ = false;
    bool matches_file_ = false; // set inside a step, taken by its end
    std::uint64_t saved_id_ = 0;
    std::unique_ptr<files::Recovery_Writer> recovery_;
    std::string last_file_;
    std::optional<files::Pixel_Encoding> last_format_;
};

// Everything that changes the bank while one lives is a single step.
class Step_Scope {
  public:
    explicit Step_Scope(Editing_Session& session) : session_(session) { session_.Begin_Step(); }
    ~Step_Scope() { session_.End_Step(); }
    Step_Scope(const Step_Scope&) = delete;
    Step_Scope& operator=(const Step_Scope&) = delete;

  private:
    Editing_Session& session_;
};

} // namespace pixmoor
