#pragma once
// Check box, edit field, button and timer with the behaviour the handlers
// rely on, and the plain widgets of the window (panels, labels).

#include "colour/colour.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>

namespace pixmoor::ui {

class Dispatcher;

// Qt's colour for a colour value; a system colour reference becomes the
// matching colour of Qt's palette.
QColor To_QColor(TColor c);

// A check box whose OnChange runs at once on every change of state, by the
// program or by the user.
class TCheckBox : public QObject {
  public:
    // The widget's child: it dies with the widget.
    TCheckBox(QCheckBox* widget, Dispatcher& dispatcher);
    bool Checked() const { return checked_; }
    void Set_Checked(bool value);
    // The user's click.
    void User_Toggle();
    std::function<void()> OnChange;
    QCheckBox* Widget() const { return widget_; }

  private:
    QCheckBox* widget_;
    bool checked_ = false;
};

// An edit field whose key-down handler receives the virtual-key code
// (Enter = 13) before the field handles the key itself.
class TEdit : public QLineEdit {
  public:
    TEdit(QWidget* parent, Dispatcher& dispatcher);
    std::string Text() const;
    void Set_Text(const std::string& text);
    std::function<void(int key)> OnKeyDown;
    // What a key press of the user does, by virtual-key code.
    void User_Key_Down(int key);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Undo and redo keys belong to the window (the bank's history), not to
    // the field's own text.
    bool event(QEvent* event) override;

  private:
    Dispatcher& dispatcher_;
};

// True for the key sequences of undo and of redo.
bool Is_Undo_Key(const QKeyEvent& event);
bool Is_Redo_Key(const QKeyEvent& event);

// The virtual-key code of a Qt key: digits, letters and Enter; 0 for the
// keys no handler looks at.
int Virtual_Key_Of(int qt_key);
inline constexpr int VK_RETURN = 13;

// A button whose OnClick runs through the dispatcher.
class TButton : public QPushButton {
  public:
    TButton(const char* caption, QWidget* parent, Dispatcher& dispatcher);
    std::function<void()> OnClick;
    void User_Click();

  private:
    Dispatcher& dispatcher_;
};

// A timer: enabling an enabled timer changes nothing (its pace and phase go
// on); a different interval restarts the period; disabling stops it. A child
// of its owner, like every control: it dies with it.
class TTimer : public QObject {
  public:
    TTimer(QObject* owner, Dispatcher& dispatcher);
    bool Enabled() const { return enabled_; }
    int Interval() const { return interval_; }
    void Set_Enabled(bool value);
    void Set_Interval(int milliseconds);
    std::function<void()> OnTimer;
    // One tick as the event loop delivers it.
    void Tick();
    QTimer& Qt_Timer() { return *timer_; }

  private:
    Dispatcher& dispatcher_;
    QTimer* timer_; // our child
    bool enabled_ = false;
    int interval_ = 1000;
};

// The program's look: one style and a compact font on every platform, so the
// captions fit their fixed-size controls.
void Setup_Look();

// A panel: single-line border, silver, with a client widget inside the border
// on which its controls are placed.
QWidget* Make_Panel(QWidget* parent, int left, int top, int width, int height);

// An opaque label of fixed size filled with its colour.
QLabel* Make_Label(QWidget* parent, const char* caption, int left, int top, int width, int height,
                   TColor colour, bool left_aligned = false);

} // namespace pixmoor::ui
