#pragma once
// A scroll bar with the semantics the handlers rely on:
// - a program write of Position, Min or Max clamps the position into
//   [Min, Max]; only when it then differs does OnChange run, at once, inside
//   the write;
// - Max below Min is refused with "ScrollBar property out of range";
// - a user operation computes the new position, runs OnScroll while the bar
//   still holds the old one, then sets the position (OnChange if changed);
// - keys and wheel notches are user operations too, the same on every bar:
//   Left and Up act as the left or upper arrow, Right and Down as the other
//   one, Page Up and Page Down as a click on the track on that side, Home and
//   End as a drag of the thumb to that end, a notch away from the user as the
//   upper or left arrow. Every bar has its smaller end at the left or the top.
// Program writes never travel through Qt signals.

#include <QScrollBar>

#include <functional>
#include <memory>

namespace pixmoor::ui {

class Dispatcher;

class TScrollBar : public QObject {
  public:
    enum class User_Action { Small_Decrease, Small_Increase, Large_Decrease, Large_Increase };

    // The bar takes over the Qt widget's user actions. It is the widget's
    // child and dies with it, so no event of the widget can reach it dead.
    TScrollBar(QAbstractSlider* widget, Dispatcher& dispatcher);

    int Position() const { return position_; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    void Set_Position(int value);
    void Set_Min(int value);
    void Set_Max(int value);
    int Small_Change = 1;
    int Large_Change = 1;

    std::function<void()> OnChange;
    std::function<void()> OnScroll;
    // Runs around each whole user operation (OnScroll and OnChange
    // together), for whoever records the operation as one change.
    std::function<void(const std::function<void()>& operation)> Around_User;

    // What the user's arrows, track clicks and thumb drags do.
    void User_Operation(User_Action action);
    void User_Drag_To(int position);

    QAbstractSlider* Widget() const { return widget_; }

  private:
    void Set_Params(int position, int min, int max);
    void Sync_Widget();
    void User_Move(int target);
    void On_Qt_Action(int action);
    // Qt's sliders map keys and the wheel by their own rules (inverted for
    // some kinds of bar, several steps per notch); the bar takes them first.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Run_User(const std::function<void()>& operation);

    QAbstractSlider* widget_;
    Dispatcher& dispatcher_;
    int position_ = 0;
    int min_ = 0;
    int max_ = 100;
    int wheel_rest_ = 0; // angle delta short of a whole notch
};

// A 23 x 23 vertical bar that shows just its two arrows: the upper arrow
// lowers the position by the small step, the lower arrow raises it.
class Arrow_Pair_Bar : public QAbstractSlider {
  public:
    explicit Arrow_Pair_Bar(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int pressed_half_ = 0; // -1 upper, +1 lower, 0 none
};

} // namespace pixmoor::ui
