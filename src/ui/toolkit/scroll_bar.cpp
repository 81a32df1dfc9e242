/*
 * Wraps a Qt slider in TScrollBar, which keeps position, min and max itself and copies them into
 * the widget with its signals blocked. User input arrives three ways, as Qt slider actions, as
 * keys and as wheel notches, and every way ends in User_Move run through the dispatcher by
 * Run_User, after which the widget is synced again. Program writes go through Set_Params, which
 * clamps and fires OnChange only on a real change. Arrow_Pair_Bar is a slider drawn as two arrow
 * buttons that triggers single-step actions with auto-repeat while the left button is held.
 */
#include "ui/toolkit/scroll_bar.h"

#include "core/error.h"
#include "ui/toolkit/dispatch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QWheelEvent>

#include <algorithm>

namespace pixmoor::ui {

TScrollBar::TScrollBar(QAbstractSlider* widget, Dispatcher& dispatcher)
    : QObject(widget), widget_(widget), dispatcher_(dispatcher) {
    // The filter lets keys and the wheel reach eventFilter before the slider's own handling.
    widget_->installEventFilter(this);
    // Bars take part in the tab order like the other controls.
    widget_->setFocusPolicy(Qt::StrongFocus);
    // The starting state is read from the widget as it stands, not from the field defaults.
    position_ = widget_->value();
    min_ = widget_->minimum();
    max_ = widget_->maximum();
    QObject::connect(widget_, &QAbstractSlider::actionTriggered, this,
                     [this](int action) { On_Qt_Action(action); });
}

// Each setter keeps the other two values, so order matters: at position 50 in 0..100, Set_Max(20)
// moves the position to 20 with OnChange, and raising Max again later does not bring back 50.
void TScrollBar::Set_Position(int value) {
    Set_Params(value, min_, max_);
}
void TScrollBar::Set_Min(int value) {
    Set_Params(position_, value, max_);
}
void TScrollBar::Set_Max(int value) {
    Set_Params(position_, min_, value);
}

void TScrollBar::Set_Params(int position, int min, int max) {
    // Thrown before any field changes, so a refused write leaves the bar as it was.
    if (max < min) throw Error("ScrollBar property out of range");
    const int clamped = std::clamp(position, min, max);
    // Compared with the old position, not the requested one: at position 100 in 0..100,
    // Set_Position(150) clamps to 100 and runs no OnChange.
    const bool changed = clamped != position_;
    min_ = min;
    max_ = max;
    position_ = clamped;
    // The widget is synced before OnChange runs, so a handler already sees it matching the new
    // position.
    Sync_Widget();
    if (changed && OnChange) OnChange();
}

void TScrollBar::Sync_Widget() {
    // Blocked so that these writes raise no Qt signals back into the bar.
    const QSignalBlocker block(widget_);
    widget_->setRange(min_, max_);
    widget_->setSingleStep(Small_Change);
    widget_->setPageStep(Large_Change);
    widget_->setSliderPosition(position_);
    widget_->setValue(position_);
}

// Clamps the target, runs OnScroll while position_ still holds the old value, then sets it. At
// position 3 in 0..100 with Small_Change 5, a small decrease asks for -2, clamps to 0, OnScroll
// sees 3, then OnChange runs.
void TScrollBar::User_Move(int target) {
    const auto operation = [&] {
        target = std::clamp(target, min_, max_);
        if (OnScroll) OnScroll();
        Set_Position(target);
    };
    // With Around_User set, the clamp, OnScroll and OnChange all run inside it as one operation.
    if (Around_User)
        Around_User(operation);
    else
        operation();
}

// The steps are counted from the bar's own position and are not clamped here; User_Move clamps
// them.
void TScrollBar::User_Operation(User_Action action) {
    switch (action) {
    case User_Action::Small_Decrease:
        User_Move(position_ - Small_Change);
        break;
    case User_Action::Small_Increase:
        User_Move(position_ + Small_Change);
        break;
    case User_Action::Large_Decrease:
        User_Move(position_ - Large_Change);
        break;
    case User_Action::Large_Increase:
        User_Move(position_ + Large_Change);
        break;
    }
}

void TScrollBar::User_Drag_To(int position) {
    User_Move(position);
}

// Qt has already moved its slider for the action; take the target from it,
// then let the bar's own logic run the handlers and settle the position.
void TScrollBar::On_Qt_Action(int action) {
    // Actions not listed below, such as a thumb drag, keep Qt's slider position as the target.
    int target = widget_->sliderPosition();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        target = position_ + Small_Change;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        target = position_ - Small_Change;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        target = position_ + Large_Change;
        break;
    case QAbstractSlider::SliderPageStepSub:
        target = position_ - Large_Change;
        break;
    case QAbstractSlider::SliderToMinimum:
        target = min_;
        break;
    case QAbstractSlider::SliderToMaximum:
        target = max_;
        break;
    default:
        break;
    }
    // Single and page steps are recomputed from position_ and the bar's own step sizes, not taken
    // from Qt's moved slider.
    Run_User([&] { User_Move(target); });
}

void TScrollBar::Run_User(const std::function<void()>& operation) {
    // The widget is synced after the operation whatever it did, so it shows position_ again.
    dispatcher_.Run(operation);
    // A failed handler may have left the widget elsewhere.
    Sync_Widget();
}

bool TScrollBar::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        std::function<void()> operation;
        // Left and Up always decrease and Right and Down always increase, whatever the bar's
        // orientation.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            operation = [this] { User_Operation(User_Action::Small_Decrease); };
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            operation = [this] { User_Operation(User_Action::Small_Increase); };
            break;
        case Qt::Key_PageUp:
            operation = [this] { User_Operation(User_Action::Large_Decrease); };
            break;
        case Qt::Key_PageDown:
            operation = [this] { User_Operation(User_Action::Large_Increase); };
            break;
        // Home and End count as thumb drags to that end, so they go through User_Move as any drag
        // does.
        case Qt::Key_Home:
            operation = [this] { User_Drag_To(min_); };
            break;
        case Qt::Key_End:
            operation = [this] { User_Drag_To(max_); };
            break;
        default:
            return false; // other keys go on to the window
        }
        // Returning true keeps the slider from acting on the key a second time.
        event->accept();
        Run_User(operation);
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        // Positive: the wheel turned away from the user, or tilted left.
        int turn = delta.y() != 0 ? delta.y() : delta.x();
        // An inverted delta is flipped back so that a positive turn keeps the one meaning stated
        // above.
        if (wheel->inverted()) turn = -turn;
        // Partial turns add up: deltas of 60 then 90 leave 60 and step nothing, then reach 150,
        // take one step away from the user and leave 30.
        wheel_rest_ += turn;
        constexpr int Notch = QWheelEvent::DefaultDeltasPerStep;
        while (wheel_rest_ >= Notch || wheel_rest_ <= -Notch) {
            const bool away = wheel_rest_ > 0;
            wheel_rest_ += away ? -Notch : Notch;
            // Each whole notch runs as its own user operation, with its own OnScroll and OnChange.
            Run_User([&] {
                User_Operation(away ? User_Action::Small_Decrease : User_Action::Small_Increase);
            });
        }
        // Wheel events are always consumed, even when no whole notch is reached yet.
        event->accept();
        return true;
    }
    return false;
}

Arrow_Pair_Bar::Arrow_Pair_Bar(QWidget* parent) : QAbstractSlider(parent) {
    setOrientation(Qt::Vertical);
    // Only the Tab key gives it focus, not a click.
    setFocusPolicy(Qt::TabFocus);
}

void Arrow_Pair_Bar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // With an odd height the lower half gets the extra pixel: a height of 23 gives an upper half
    // of 11 and a lower half of 12.
    const int half = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        // The half under a held press is drawn sunk; pressed_half_ is -1 for the upper half and +1
        // for the lower.
        const bool sunk = pressed_half_ == (i == 0 ? -1 : 1);
        button.state |= sunk ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &p, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        // The arrow is inset from its half's bevel and shifted by one pixel while sunk, so it
        // appears to move in with the press.
        arrow.rect = halves[i].adjusted(4, 2, -4, -2);
        if (sunk) arrow.rect.translate(1, 1);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &p, this);
    }
}

void Arrow_Pair_Bar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Other buttons are ignored so that their presses go on to the parent.
        event->ignore();
        return;
    }
    // A press above the middle is the upper arrow, which lowers the position.
    pressed_half_ = event->position().y() < height() / 2 ? -1 : 1;
    update();
    const auto action = pressed_half_ < 0 ? SliderSingleStepSub : SliderSingleStepAdd;
    triggerAction(action);
    // One step is taken at once, then after 400 ms the step repeats every 80 ms until the release.
    setRepeatAction(action, 400, 80);
}

void Arrow_Pair_Bar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Stops the repeat and draws both halves raised again.
    setRepeatAction(SliderNoAction);
    pressed_half_ = 0;
    update();
}

} // namespace pixmoor::ui
