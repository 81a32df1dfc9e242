#include "ui/logic/drawing_tools_state.h"

#include <utility>

namespace pixmoor {

std::optional<Drawing_Tool> Tool_Of_Key(char letter, bool shift) {
    switch (letter) {
    case 'B':
        return Drawing_Tool::Pencil;
    case 'L':
        return Drawing_Tool::Line;
    case 'U':
        return shift ? Drawing_Tool::Filled_Rectangle : Drawing_Tool::Rectangle;
    case 'G':
        return Drawing_Tool::Fill;
    case 'I':
        return Drawing_Tool::Picker;
    default:
        return std::nullopt;
    }
}

Press_Plan Plan_Press(Drawing_Tool tool, TMouseButton button) {
    if (button != mbLeft && button != mbRight) return {Press_Action::Pencil, false};
    const bool black = button == mbRight;
    switch (tool) {
    case Drawing_Tool::Pencil:
        return {Press_Action::Pencil, black};
    case Drawing_Tool::Line:
    case Drawing_Tool::Rectangle:
    case Drawing_Tool::Filled_Rectangle:
        return {Press_Action::Shape, black};
    case Drawing_Tool::Fill:
        return {Press_Action::Fill, black};
    case Drawing_Tool::Picker:
        // Black is no colour to pick: the right button does nothing here.
        return {black ? Press_Action::Nothing : Press_Action::Pick, false};
    }
    return {Press_Action::Nothing, false};
}

Mouse_Help Mouse_Help_Of(Drawing_Tool tool) {
    // The spaces line the colons up in the window's font, as the pencil's
    // lines do.
    constexpr const char* Middle = "Middle Mouse  : Get a color from Picture";
    switch (tool) {
    case Drawing_Tool::Pencil:
        break;
    case Drawing_Tool::Line:
        return {"Left Mouse       : Drag a line", Middle, "Right Mouse     : Drag a black line"};
    case Drawing_Tool::Rectangle:
        return {"Left Mouse       : Drag a rectangle", Middle,
                "Right Mouse     : Drag a black rectangle"};
    case Drawing_Tool::Filled_Rectangle:
        return {"Left Mouse       : Drag a filled rectangle", Middle,
                "Right Mouse     : Drag a black filled rectangle"};
    case Drawing_Tool::Fill:
        return {"Left Mouse       : Fill an area", Middle,
                "Right Mouse     : Fill an area with Black"};
    case Drawing_Tool::Picker:
        return {"Left Mouse       : Get a color from Picture", Middle, "Right Mouse     : Nothing"};
    }
    return {"Left Mouse       : Set a pixel in the Picture", Middle,
            "Right Mouse     : Set the pixel to Black"};
}

Onion_Skin Toggle_Onion(Onion_Skin now, bool next) {
    if (next) return now == Onion_Skin::Next ? Onion_Skin::Off : Onion_Skin::Next;
    return now == Onion_Skin::Off ? Onion_Skin::Previous : Onion_Skin::Off;
}

std::optional<int> Onion_Sprite(Onion_Skin skin, int current) {
    if (skin == Onion_Skin::Off) return std::nullopt;
    const int n = skin == Onion_Skin::Previous ? current - 1 : current + 1;
    if (!In_Bank(n)) return std::nullopt;
    return n;
}

std::span<const Key_Help> Key_List() {
    static constexpr Key_Help keys[] = {
        {"B", "Pencil (the tool at start)"},
        {"L", "Line: press, drag, release"},
        {"U", "Rectangle: press, drag, release"},
        {"Shift+U", "Filled rectangle"},
        {"G", "Fill the area of one colour under the pointer"},
        {"I", "Colour picker"},
        {"Escape", "Cancel the line or rectangle being dragged; else back to the pencil"},
        {"Shift+click", "Pencil: a straight line from the last cell painted"},
        {"Ctrl+Z", "Undo"},
        {"Ctrl+Y, Ctrl+Shift+Z", "Redo"},
        {"O", "Onion skin of the previous sprite on or off"},
        {"Shift+O", "Onion skin of the next sprite on or off"},
        {"P", "Real-size preview window on or off"},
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
    return keys;
}

bool Tool_State::Choose(Drawing_Tool tool) {
    tool_ = tool;
    return Cancel_Shape();
}

void Tool_State::Begin_Shape(TMouseButton button, Cell start, TColor colour) {
    shape_ = Shape{tool_, button, start, start, colour};
    swallowed_ = button;
    Take_Cells();
}

bool Tool_State::Move_Shape(Cell end) {
    if (!shape_ || shape_->End == end) return false;
    shape_->End = end;
    Take_Cells();
    return true;
}

bool Tool_State::Cancel_Shape() {
    if (!shape_) return false;
    shape_.reset();
    cells_.clear();
    return true;
}

std::vector<Cell> Tool_State::Finish_Shape() {
    shape_.reset();
    return std::exchange(cells_, {});
}

bool Tool_State::Release(TMouseButton button) {
    if (!swallowed_ || *swallowed_ != button) return false;
    swallowed_.reset();
    return true;
}

void Tool_State::Take_Cells() {
    const Shape& s = *shape_;
    cells_ = s.Kind == Drawing_Tool::Line
                 ? Line_Cells(s.Start, s.End)
                 : Rectangle_Cells(s.Start, s.End, s.Kind == Drawing_Tool::Filled_Rectangle);
    covered_ = {};
    for (const Cell& c : cells_)
        if (In_Area(c.X, c.Y, Sprite_Edge, Sprite_Edge)) covered_[c.X][c.Y] = true;
}

} // namespace pixmoor
