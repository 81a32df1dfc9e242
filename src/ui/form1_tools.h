#pragma once
// The drawing tools of the window: the keys that choose them, what the mouse
// does with each on the canvas, the tool's cursor and help lines, the onion
// skin, the real-size preview and the key list. It sits around the canvas's
// own handlers: with the pencil chosen, they run exactly as they are.

#include "ui/logic/drawing_tools_state.h"

#include <QObject>

#include <functional>

class QDialog;
class QLabel;

namespace pixmoor::ui {

class TForm1;
class Sprite_Preview;
class Colours_Window;

class Form_Tools : public QObject {
  public:
    // Wraps the canvas's handlers and adds the keys; a child of the window.
    explicit Form_Tools(TForm1& form);
    ~Form_Tools() override;

    // The colour the canvas shows for cell (x, y) holding `own`: a shape
    // being dragged, the onion skin, or the cell itself.
    TColor Shown(int x, int y, TColor own) const;
    // The canvas was drawn on: the preview follows within the same frame.
    void Canvas_Drawn();

    const Tool_State& State() const { return state_; }
    Sprite_Preview* Preview() const { return preview_; }
    Colours_Window* Colours() const { return colours_; }
    QDialog* Key_Box() const { return key_box_; }
    // Draws the preview now instead of with the next frame.
    void Refresh_Preview();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using Press_Handler = std::function<void(TMouseButton, int, int)>;
    using Move_Handler = std::function<void(int, int)>;
    using Plain_Handler = std::function<void()>;

    void Wrap_Handlers();
    void Install_Keys();
    void Mouse_Down(TMouseButton button, int x, int y, const Press_Handler& pencil);
    void Mouse_Move(int x, int y, const Move_Handler& pencil);
    void Mouse_Up(TMouseButton button, int x, int y, const Press_Handler& pencil);
    void Click(const Plain_Handler& pencil);
    void Mouse_Leave(const Plain_Handler& pencil);

    void Choose(Drawing_Tool tool);
    void Escape();
    void Toggle_Onion(bool next);
    void Toggle_Preview();
    void Toggle_Colours();
    // The transparent colour changed: the onion skin and the preview follow.
    void Transparent_Changed();
    void Show_Key_List();
    void Show_Tool();
    // The cell under the pointer, limited into the working area.
    Cell Pointer_Cell() const;
    void Shift_Line(Cell from, bool black);
    void Fill_At(Cell cell, bool black);
    void Commit_Shape();
    void Note_Painted();
    void Redraw_Cells();
    bool Onion_Shown() const;

    TForm1& form_;
    Tool_State state_;
    bool shift_at_press_ = false;
    Sprite_Preview* preview_ = nullptr;
    bool preview_posted_ = false;
    QDialog* key_box_ = nullptr;
    Colours_Window* colours_ = nullptr;
    int subscription_ = 0;
};

} // namespace pixmoor::ui
