#pragma once
// The editing session, the one owner of the bank: the editor's state with
// the current sprite, the history of changes and the recording of steps, the
// recovery copy of unsaved work, and the file of the last load or save. Its
// commands hold the rules of every change; each change is announced once to
// every subscriber (the canvas, the preview, the caption, the recovery copy,
// any other view). It holds no widget: the window shows it, and the session
// asks the window only for the view a step keeps, through the hooks below.

#include "core/drawing_tools.h"
#include "core/transforms.h"
#include "files/binary_bank.h"
#include "files/file_io.h"
#include "pictures/sheet_codec.h"
#include "pictures/sprite_sheet.h"
#include "session/editor_state.h"
#include "session/session_change.h"
#include "session/view_state.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
        // The recovery copy is being handed on now; none is due any more.
        std::function<void()> Recovery_Posted;
    };

    Editing_Session();
    ~Editing_Session();
    Editing_Session(const Editing_Session&) = delete;
    Editing_Session& operator=(const Editing_Session&) = delete;

    void Set_Hooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // State shared by every handler, and the bank.
    Editor_State S;
    Bank_Ptr Sprites;

    // The change notification. An observer is called once for each change,
    // at once, in the order of subscription; it may read the session and
    // subscribe others, but not change the session or unsubscribe while it
    // is called.
    int Subscribe(Change_Observer observer);
    void Unsubscribe(int subscription);
    // Tells every observer. Changes of the bank made outside the commands
    // below are announced when their step ends.
    void Announce(const Session_Change& change);

    // Commands: the rules of each change of the bank and of what is current.
    // Those that are a user action of their own are one step each; the
    // others are part of the step their caller (a handler) makes.

    // Paints cells of the current sprite inside the working size (black or
    // the drawing colour); cells outside it are left. Part of a stroke.
    void Paint_Cells(const std::vector<Cell>& cells, bool black);
    void Paint_Cells(const std::vector<Cell>& cells, TColor colour);
    // A stroke of the mouse is joined: it starts at a cell without painting
    // it, then each Paint_Stroke_To paints the straight line from where the
    // stroke stands (only the cell when it stands nowhere) and moves it on.
    void Stroke_At(Cell cell) { stroke_cell_ = cell; }
    void Paint_Stroke_To(Cell cell, bool black);
    // A line or rectangle in colour, one step.
    void Draw_Shape(const std::vector<Cell>& cells, TColor colour);
    // Fills the area of the cell's colour, one step; false when nothing changed.
    bool Fill_At(Cell cell, bool black);
    // The cell's colour becomes the drawing colour; a cell outside the
    // sprite's 32 x 32 cells, or no current sprite, picks nothing (false).
    bool Pick_At(int x, int y);
    // Makes `number` current: with Fixed Size on it takes the fixed size,
    // otherwise its own size is the working size.
    void Show_Sprite(std::int32_t number, bool fixed_size);
    // Shows the current sprite's cells again (an animation frame made
    // current without the sprite bar).
    void Show_Frame(std::int32_t number);
    // A size bar's position is the working width or height and the current
    // sprite's own.
    void Set_Working_Wide(std::int32_t wide);
    void Set_Working_Height(std::int32_t height);
    // Fixed Size on (the fixed size is the one given) or off (the working
    // size is the one given). The width is read first and kept even when
    // reading the height fails.
    void Set_Fixed_Size(bool on, const std::function<std::int32_t()>& wide,
                        const std::function<std::int32_t()>& height);
    // Last Sprite as typed, limited into First_Sprite..Max_Sprite.
    void Set_Last_Sprite(std::int32_t typed);
    // The drawing colour, which heads the recent colours.
    void Set_Drawing_Colour(TColor colour);
    // The last Max_Recent_Colours drawing colours set, the latest first.
    const std::vector<TColor>& Recent_Colours() const { return recent_colours_; }
    void Choose_Tool(Drawing_Tool tool);
    void Set_Transparent(TColor colour);
    // A transform of the current sprite inside the working size.
    void Transform_Current(Sprite_Transform transform);
    // Clears the current sprite inside the working size.
    void Clear_Current();
    // Resets every sprite of the bank to the default; nothing is shown anew
    // until Show_Current.
    void Reset_Bank();
    // The current sprite is shown anew, the grid and its cells (after a
    // reset).
    void Show_Current();
    // Every cell of colour `from` takes colour `to`, one step each: within
    // the current sprite's working size, or within every sprite of the range
    // in use (First_Sprite..Last_Sprite) at its own size. The transparent
    // colour stays; cells turned into it are transparent in an ARGB1555
    // save, as painted ones are. The number of cells changed.
    int Replace_In_Sprite(TColor from, TColor to);
    int Replace_In_Bank(TColor from, TColor to);
    // Copies the current sprite onto its neighbour; false when there is
    // none in the range in use.
    bool Copy_To_Neighbour(bool next);
    // Copies sprites from..to onto at (the block copy's rules); true when
    // the current sprite was among the targets.
    bool Copy_Block(std::int32_t from, std::int32_t to, std::int32_t at);
    // Swaps two sprites, one step; false when either lies outside the bank
    // or they are the same.
    bool Swap_Sprites(std::int32_t a, std::int32_t b);
    // Copies `count` sprites from `from` onto `at`, one step, as far as both
    // lie in the bank; false when nothing was copied.
    bool Copy_Sprites(std::int32_t from, std::int32_t count, std::int32_t at);
    // The current sprite at its working size as a picture (ARGB): pixels an
    // ARGB1555 save writes transparent have alpha 0 and keep their colour.
    // None without a current sprite.
    std::optional<pictures::Sheet> Current_Picture() const;
    // A picture into the current sprite at its top left, one step: the
    // sprite takes its size up to 32 x 32, or keeps the working size while
    // fixed_size; pixels with alpha below the threshold take the transparent
    // colour. The size pasted (0 x 0 without a current sprite).
    pictures::Sprite_Size Paste_Picture(const pictures::Sheet& picture, bool fixed_size);
    // Puts sprites in place from sprite 0 on (a load or import).
    void Put_Sprites(const std::vector<TSprite>& sprites);
    // The state a new bank starts from (start-up, Clear All, a load): the
    // default sizes, Fixed Size off, black to draw and as the transparent
    // colour, sprite 0 current, sprites 0..499 in use and every one reset.
    // The key, the title, the file's name and the tool stay.
    void Reset_State();
    // Sprites that replace the bank, one step: the state is reset, the key
    // (when given) and the transparent colour are set, the sprites are put
    // from 0 on, Last Sprite is last_sprite, and the first sprite is current
    // at its own size.
    void Replace_Bank(const std::vector<TSprite>& sprites, std::int16_t last_sprite,
                      std::optional<std::uint16_t> transp_565, TColor transp_color);
    // Loads and imports. Each reads and checks its file whole first and
    // throws Error, changing nothing, when it is refused.
    // A bank file in encoding replaces the bank; the bank matches the file.
    void Open_Bank(const std::string& path, files::Pixel_Encoding encoding);
    // A 2-colour text file replaces the bank; the bank matches the file,
    // which has no format to save again in.
    void Import_2_Color(const std::string& path);
    // An 8-colour text file is put over the bank from sprite 0 on, with its
    // Last Sprite and black as the transparent colour; the rest of the state
    // stays, and the caller selects the first sprite. Part of its step.
    void Import_8_Color(const std::string& path);
    // A PNG sheet, cut into cells of the working size unless it records its
    // layout, replaces the bank with its clear colour as the transparent
    // colour. Returns the cut.
    pictures::Sheet_Cut Open_Sheet(const std::string& path);
    // Writes sprites First_Sprite..typed_last (limited into the bank, which
    // sets Last_Sprite) to path in encoding, with the key the transparent
    // colour gives; the bank then matches the file.
    // The key is taken before Last Sprite is read, and kept when that fails.
    void Save_Bank(const std::string& path, files::Pixel_Encoding encoding,
                   const std::function<std::int32_t()>& typed_last);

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
    // Whether path is the last file and another program changed or replaced
    // it since this session last loaded or saved it there. A file that is
    // gone was not changed: it is simply written again.
    bool Changed_Elsewhere(const std::string& path) const;
    std::optional<files::Pixel_Encoding> Last_Format() const { return last_format_; }
    // The window's caption: the title, the file's name, a star for unsaved
    // changes.
    std::string Caption() const;

  private:
    void Take_Step(bool undo);
    void Apply_Step(const History_Step& step, bool undo);
    void Caption_Changed();
    // The current sprite changed in the way `change` says.
    void Announce_Current(Session_Change change);
    void Set_Working_Side(std::int32_t Editor_State::*working, std::uint16_t TSprite::*side,
                          std::int32_t value);

    Hooks hooks_;
    std::deque<std::pair<int, Change_Observer>> observers_;
    int next_subscription_ = 1;
    // The sprites announced within the open step; its end announces the rest.
    std::bitset<Bank_Size> announced_;
    History history_;
    // The bank as the last recorded step left it; a step is what differs.
    // Made by the first step.
    Bank_Ptr shadow_;
    int step_depth_ = 0;
    View_State step_view_;
    bool stroke_open_ = false;
    std::optional<Cell> stroke_cell_; // where the open stroke stands
    std::vector<TColor> recent_colours_;
    bool matches_file_ = false; // set inside a step, taken by its end
    std::uint64_t saved_id_ = 0;
    std::unique_ptr<files::Recovery_Writer> recovery_;
    std::string last_file_;
    std::optional<files::Pixel_Encoding> last_format_;
    std::optional<files::File_Identity> last_identity_; // as last loaded or saved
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
