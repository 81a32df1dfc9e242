/*
 * Keeps the table of drawing tools and answers lookups from it: the tool for a key, what each
 * button does with a tool, its help lines, the key list, and the onion skin's steps. Tool_State
 * follows a shape while it is dragged: Begin_Shape starts it, Move_Shape moves its end, and
 * Cancel_Shape or Finish_Shape ends it. Each start or move rebuilds the shape's cells through the
 * tool's shape function. The button that began a shape stays remembered until Release sees it.
 */
#include "ui/logic/drawing_tools_state.h"

#include <iterator>
#include <utility>
#include <vector>

namespace pixmoor {

namespace {

// These give each shape tool the same two-cell signature for the table's shape column; tools that
// drag no shape hold nullptr there.
std::vector<Cell> Line_Shape(Cell a, Cell b) {
    return Line_Cells(a, b);
}
std::vector<Cell> Rectangle_Shape(Cell a, Cell b) {
    return Rectangle_Cells(a, b, false);
}
std::vector<Cell> Filled_Rectangle_Shape(Cell a, Cell b) {
    return Rectangle_Cells(a, b, true);
}

// The spaces line the colons up in the window's font, as the pencil's lines
// do.
constexpr Tool_Entry Tools[] = {
    {Drawing_Tool::Pencil, 'B', false, "B", "Pencil (the tool at start)", Press_Action::Pencil,
     Press_Action::Pencil, nullptr, "Left Mouse       : Set a pixel in the Picture",
     "Right Mouse     : Set the pixel to Black"},
    {Drawing_Tool::Line, 'L', false, "L", "Line: press, drag, release", Press_Action::Shape,
     Press_Action::Shape, Line_Shape, "Left Mouse       : Drag a line",
     "Right Mouse     : Drag a black line"},
    {Drawing_Tool::Rectangle, 'U', false, "U", "Rectangle: press, drag, release",
     Press_Action::Shape, Press_Action::Shape, Rectangle_Shape,
     "Left Mouse       : Drag a rectangle", "Right Mouse     : Drag a black rectangle"},
    {Drawing_Tool::Filled_Rectangle, 'U', true, "Shift+U", "Filled rectangle", Press_Action::Shape,
     Press_Action::Shape, Filled_Rectangle_Shape, "Left Mouse       : Drag a filled rectangle",
     "Right Mouse     : Drag a black filled rectangle"},
    {Drawing_Tool::Fill, 'G', false, "G", "Fill the area of one colour under the pointer",
     Press_Action::Fill, Press_Action::Fill, nullptr, "Left Mouse       : Fill an area",
     "Right Mouse     : Fill an area with Black"},
    // Black is no colour to pick: the right button does nothing here.
    {Drawing_Tool::Picker, 'I', false, "I", "Colour picker", Press_Action::Pick,
     Press_Action::Nothing, nullptr, "Left Mouse       : Get a color from Picture",
     "Right Mouse     : Nothing"},
};

} // namespace

// The whole table in its order, which is also the order of the tools in the key list.
std::span<const Tool_Entry> Drawing_Tools() {
    return Tools;
}

// A tool that has no entry gets the pencil's entry.
const Tool_Entry& Tool_Entry_Of(Drawing_Tool tool) {
    for (const Tool_Entry& t : Tools)
        if (t.Tool == tool) return t;
    return Tools[0];
}

std::optional<Drawing_Tool> Tool_Of_Key(char letter, bool shift) {
    // An exact match of letter and Shift wins, so Shift+U finds the filled rectangle, while
    // Shift+L finds nothing exact and falls back to the line below.
    for (const Tool_Entry& t : Tools)
        if (t.Letter == letter && t.Shift == shift) return t.Tool;
    // U is the one letter whose Shift form is a tool of its own.
    if (shift && letter != 'U')
        for (const Tool_Entry& t : Tools)
            if (t.Letter == letter && !t.Shift) return t.Tool;
    // Letters outside the table, lower case included, give no tool.
    return std::nullopt;
}

Press_Plan Plan_Press(Drawing_Tool tool, TMouseButton button) {
    // The middle and extra buttons keep the pencil's own handling, with no release swallowed.
    if (button != mbLeft && button != mbRight) return {Press_Action::Pencil, false};
    const Tool_Entry& t = Tool_Entry_Of(tool);
    if (button == mbLeft) return {t.Left, false};
    // The flag is set only for a right press that does something; the picker's right press does
    // nothing, so its release is not held back.
    return {t.Right, t.Right != Press_Action::Nothing};
}

Mouse_Help Mouse_Help_Of(Drawing_Tool tool) {
    const Tool_Entry& t = Tool_Entry_Of(tool);
    // The middle button's line is the same for every tool.
    return {t.Help_Left, "Middle Mouse  : Get a color from Picture", t.Help_Right};
}

Onion_Skin Toggle_Onion(Onion_Skin now, bool next) {
    // With next set, Next turns off and any other state becomes Next; without it, Off becomes
    // Previous and any other state turns off.
    if (next) return now == Onion_Skin::Next ? Onion_Skin::Off : Onion_Skin::Next;
    return now == Onion_Skin::Off ? Onion_Skin::Previous : Onion_Skin::Off;
}

std::optional<int> Onion_Sprite(Onion_Skin skin, int current) {
    if (skin == Onion_Skin::Off) return std::nullopt;
    const int n = skin == Onion_Skin::Previous ? current - 1 : current + 1;
    // At either end of the bank the neighbour may not exist, and then no sprite is shown under the
    // current one.
    if (!In_Bank(n)) return std::nullopt;
    return n;
}

std::span<const Key_Help> Key_List() {
    static constexpr Key_Help others[] = {
        {"Escape", "Cancel the line or rectangle being dragged; else back to the pencil"},
        {"Shift+click", "Pencil: a straight line from the last cell painted"},
        {"Ctrl+Z", "Undo"},
        {"Ctrl+Y, Ctrl+Shift+Z", "Redo"},
        {"O", "Onion skin of the previous sprite on or off"},
        {"Shift+O", "Onion skin of the next sprite on or off"},
        {"P", "Real-size preview window on or off"},
        {"V", "Bank window on or off: every sprite; click, keys and drags to pick, swap (Ctrl: copy)"},
        {"C", "Colours window on or off: type a colour, open a palette (Ctrl+O), replace a colour"},
        {"F5", "Live link to the board on or off (asks for the port the first time)"},
        {"Shift+F5", "Live link on another port"},
        {", / .", "Previous / next sprite"},
        {"Ctrl+G", "Go to a sprite by its number"},
        {"Ctrl+C", "Copy the sprite as a picture"},
        {"Ctrl+V", "Paste a picture into the sprite"},
        {"Ctrl+S", "Save again"},
        {"Enter", "In a number field: confirm it"},
        {"Left, Up / Right, Down", "On a bar: the arrow on that side"},
        {"Page Up / Page Down", "On a bar: a click on the track"},
        {"Home / End", "On a bar: to either end"},
        {"Tab, Shift+Tab", "Move the keyboard focus"},
        {"F1", "This list"},
    };
    // The tools first, from their table.
    static const std::vector<Key_Help> keys = [] {
        std::vector<Key_Help> all;
        for (const Tool_Entry& t : Tools)
            all.push_back({t.Key_Text, t.Action_Text});
        all.insert(all.end(), std::begin(others), std::end(others));
        return all;
    }();
    // The vector is static and built on the first call, so the span stays valid after the return.
    return keys;
}

void Tool_State::Begin_Shape(Drawing_Tool kind, TMouseButton button, Cell start, TColor colour) {
    // Start and end are one cell, so the first cells are the shape at a single point.
    shape_ = Shape{kind, button, start, start, colour};
    // The starting button is kept so that Release can recognise its release later.
    swallowed_ = button;
    Take_Cells();
}

bool Tool_State::Move_Shape(Cell end) {
    // With no shape, or with the same end cell, nothing changes and false tells the caller there
    // is nothing to redraw.
    if (!shape_ || shape_->End == end) return false;
    shape_->End = end;
    Take_Cells();
    return true;
}

bool Tool_State::Cancel_Shape() {
    // False when no shape was being dragged.
    if (!shape_) return false;
    shape_.reset();
    cells_.clear();
    return true;
}

// Hands back the cells as last computed and leaves cells_ empty; the swallowed button stays set
// until its Release.
std::vector<Cell> Tool_State::Finish_Shape() {
    shape_.reset();
    return std::exchange(cells_, {});
}

bool Tool_State::Release(TMouseButton button) {
    // Only the button that began the shape is swallowed, and only once: a second release of it
    // returns false.
    if (!swallowed_ || *swallowed_ != button) return false;
    swallowed_.reset();
    return true;
}

void Tool_State::Take_Cells() {
    const Shape& s = *shape_;
    // Every start or move rebuilds the whole cell list from the start and end cells, through the
    // shape function of the dragged tool's entry.
    cells_ = Tool_Entry_Of(s.Kind).Shape(s.Start, s.End);
    // covered_ is a Sprite_Edge square of flags for quick lookup; cells outside that square stay
    // in cells_ but are not marked.
    covered_ = {};
    for (const Cell& c : cells_)
        if (In_Area(c.X, c.Y, Sprite_Edge, Sprite_Edge)) covered_[c.X][c.Y] = true;
}

} // namespace pixmoor
