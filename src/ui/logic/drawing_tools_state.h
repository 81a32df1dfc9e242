#pragma once
// The drawing tools as the window sees them, without widgets: what each
// mouse button does with a tool, the line or rectangle being
// dragged, the last cell painted, the onion skin, and the texts that explain
// them.

#include "core/drawing_tools.h"
#include "ui/logic/mouse_button.h"

#include <array>
#include <optional>
#include <span>

namespace pixmoor {

// What a press of a button does with a tool.
enum class Press_Action {
    Pencil, // the pencil's own handlers: strokes, the middle button's pick
    Shape,  // a line or rectangle follows the drag and is written on release
    Fill,   // fills the area under the pointer at once
    Pick,   // takes the cell's colour as the drawing colour
    Nothing
};

// One drawing tool: its key, its line in the key list, what the left and
// right buttons do with it (the right one in black), the cells a drag from
// start to end covers (shapes only), and its help lines under the palette.
struct Tool_Entry {
    Drawing_Tool Tool;
    char Letter; // upper case
    bool Shift;
    const char* Key_Text;
    const char* Action_Text;
    Press_Action Left;
    Press_Action Right;
    std::vector<Cell> (*Shape)(Cell start, Cell end);
    const char* Help_Left;
    const char* Help_Right;
};

// Every tool, the pencil first; the keys, the key list and the help lines
// all come from here.
std::span<const Tool_Entry> Drawing_Tools();
const Tool_Entry& Tool_Entry_Of(Drawing_Tool tool);

// The tool a key chooses: B, L, U, Shift+U, G, I (letters upper case);
// Escape is not a letter and goes back to the pencil elsewhere.
std::optional<Drawing_Tool> Tool_Of_Key(char letter, bool shift);
struct Press_Plan {
    Press_Action Action = Press_Action::Pencil;
    bool Black = false; // paints black instead of the drawing colour
};
// The middle button picks, and the extra buttons do nothing, with every tool,
// as with the pencil.
Press_Plan Plan_Press(Drawing_Tool tool, TMouseButton button);

// The three help lines under the palette, as the window shows them.
struct Mouse_Help {
    const char* Left;
    const char* Middle;
    const char* Right;
};
Mouse_Help Mouse_Help_Of(Drawing_Tool tool);

// The onion skin: off, or showing the previous or the next sprite.
enum class Onion_Skin { Off, Previous, Next };
// O (next false) turns the skin of the previous sprite on, or any skin off;
// Shift+O (next true) shows the next sprite, or turns that skin off.
Onion_Skin Toggle_Onion(Onion_Skin now, bool next);
// The sprite a skin shows under `current`, or none at the bank's ends.
std::optional<int> Onion_Sprite(Onion_Skin skin, int current);

// Every key of the window, for the key list.
struct Key_Help {
    const char* Keys;
    const char* Action;
};
std::span<const Key_Help> Key_List();

// The state of the tools between events.
class Tool_State {
  public:
    // A line or rectangle of a shape tool: starts at a cell, follows the
    // pointer, is written on release. The colour is taken at the press.
    void Begin_Shape(Drawing_Tool kind, TMouseButton button, Cell start, TColor colour);
    // The end moves; true when the shown shape changed.
    bool Move_Shape(Cell end);
    // Escape or another tool chosen: the shape is dropped, and the rest of
    // that press (its click, its release) does nothing. True when a shape
    // was dropped.
    bool Cancel_Shape();
    bool Dragging() const { return shape_.has_value(); }
    // The cells of the shape being dragged (empty when none).
    const std::vector<Cell>& Shape_Cells() const { return cells_; }
    TColor Shape_Colour() const { return shape_ ? shape_->Colour : 0; }
    TMouseButton Shape_Button() const { return shape_ ? shape_->Button : mbLeft; }
    // Whether the shape covers a cell: its colour is shown there.
    bool Covers(int x, int y) const {
        return shape_ && In_Area(x, y, Sprite_Edge, Sprite_Edge) && covered_[x][y];
    }
    // Takes the shape for writing; the drag is over.
    std::vector<Cell> Finish_Shape();

    // The press of `button` has been handled whole (a fill, a pick, a dropped
    // shape): its click and release do nothing more.
    void Swallow(TMouseButton button) { swallowed_ = button; }
    bool Swallowing() const { return swallowed_.has_value(); }
    // The release of `button` (or the pointer leaving) ends what it started;
    // true when the release belonged to a handled press.
    bool Release(TMouseButton button);
    void Forget_Press() { swallowed_.reset(); }

    // The last cell painted in a sprite, where a Shift+click line starts.
    void Painted(int sprite, Cell cell) { last_ = Last_Painted{sprite, cell}; }
    std::optional<Cell> Last_Painted_In(int sprite) const {
        if (last_ && last_->Sprite == sprite) return last_->At;
        return std::nullopt;
    }

    Onion_Skin Onion() const { return onion_; }
    void Set_Onion(Onion_Skin skin) { onion_ = skin; }

  private:
    struct Shape {
        Drawing_Tool Kind;
        TMouseButton Button;
        Cell Start, End;
        TColor Colour;
    };
    struct Last_Painted {
        int Sprite;
        Cell At;
    };
    void Take_Cells();

    std::optional<Shape> shape_;
    std::vector<Cell> cells_;
    std::array<std::array<bool, Sprite_Edge>, Sprite_Edge> covered_{};
    std::optional<TMouseButton> swallowed_;
    std::optional<Last_Painted> last_;
    Onion_Skin onion_ = Onion_Skin::Off;
};

} // namespace pixmoor
