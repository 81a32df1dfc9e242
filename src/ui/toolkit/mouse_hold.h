#pragma once
// Makes Qt follow the window's holding rule (Button_Holds_Mouse in
// ui/logic/mouse_button.h). Qt gives the mouse to the control under the
// pointer at a press of any button and keeps it there until every button is
// up. This filter undoes that for the buttons that do not hold: while only
// they are down, every control of the window gets the pointer's moves, enters
// and leaves as if no button were down, and a release goes to the control
// that got its press. With the holding button down, Qt's hold stays.

#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <map>

namespace pixmoor::ui {

class Mouse_Hold : public QObject {
  public:
    // Watches the mouse events of `window`, a top-level widget, whose child
    // it becomes.
    explicit Mouse_Hold(QWidget* window);
    ~Mouse_Hold() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Hands the event to the window as it came, past this filter.
    void Pass_On(QObject* watched, QEvent* event);
    // Hands a copy of the event to the window with other buttons said to be
    // down, past this filter.
    void Pass_On_As(QObject* watched, const QMouseEvent& event, Qt::MouseButtons down);
    // Gives a copy of the event to target, past the window's routing.
    void Send_To(QWidget* target, const QMouseEvent& event);
    QWidget* Widget_At(const QPointF& position) const;

    QWidget* window_;
    QEvent* passing_ = nullptr;
    // The control that holds the mouse while the holding button is down.
    QPointer<QWidget> holder_;
    // The control that got the press of each other button.
    std::map<int, QPointer<QWidget>> pressed_on_;
};

} // namespace pixmoor::ui
