#include "ui/toolkit/mouse_hold.h"

#include "ui/toolkit/mouse_buttons.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <utility>

// Qt's own record of the control that holds the mouse after a press (set by
// the window's mouse handling, exported by Qt Widgets). Clearing it is the
// only way to end the hold Qt takes for every button.
extern Q_WIDGETS_EXPORT QWidget* qt_button_down;

namespace pixmoor::ui {

Mouse_Hold::Mouse_Hold(QWidget* window) : QObject(window), window_(window) {
    // The window's own Qt window may not exist yet; watch the application.
    QCoreApplication::instance()->installEventFilter(this);
}

Mouse_Hold::~Mouse_Hold() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void Mouse_Hold::Pass_On(QObject* watched, QEvent* event) {
    QEvent* const outer = std::exchange(passing_, event);
    QCoreApplication::sendEvent(watched, event);
    passing_ = outer;
}

QWidget* Mouse_Hold::Widget_At(const QPointF& position) const {
    QWidget* child = window_->childAt(position.toPoint());
    return child ? child : window_;
}

bool Mouse_Hold::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return false;
    if (event == passing_ || !window_->windowHandle() || watched != window_->windowHandle())
        return false;
    // Menus and explicit grabs keep Qt's own routing.
    if (QApplication::activePopupWidget() || QWidget::mouseGrabber()) return false;

    auto* mouse = static_cast<QMouseEvent*>(event);
    const Qt::MouseButtons down = mouse->buttons(); // as they are after this event
    const bool holding_down = down.testFlag(Qt_Holding_Button);
    const bool holding_event = mouse->button() == Qt_Holding_Button;

    if (type == QEvent::MouseMove) {
        if (down == Qt::NoButton || holding_down) return false;
        QMouseEvent free(QEvent::MouseMove, mouse->position(), mouse->scenePosition(),
                         mouse->globalPosition(), Qt::NoButton, Qt::NoButton, mouse->modifiers(),
                         mouse->pointingDevice());
        free.setTimestamp(mouse->timestamp());
        Pass_On(watched, &free);
        return true;
    }

    if (type == QEvent::MouseButtonRelease) {
        if (holding_event) {
            if (down == Qt::NoButton) return false;
            // Qt would hold on while the other buttons are down.
            Pass_On(watched, event);
            qt_button_down = nullptr;
            return true;
        }
        QPointer<QWidget> target = pressed_on_[mouse->button()];
        pressed_on_.erase(mouse->button());
        if (holding_down) return false; // the holder gets it
        if (target) {
            QMouseEvent up(QEvent::MouseButtonRelease,
                           target->mapFromGlobal(mouse->globalPosition()), mouse->scenePosition(),
                           mouse->globalPosition(), mouse->button(), down, mouse->modifiers(),
                           mouse->pointingDevice());
            up.setTimestamp(mouse->timestamp());
            QCoreApplication::sendEvent(target, &up);
        }
        return true;
    }

    // A press, or the second press of a double click.
    if (holding_event) {
        if (down == Qt_Holding_Button) return false; // the usual hold
        // With other buttons down Qt does not take this for a first press
        // and would not hold the mouse for it.
        QWidget* const under = Widget_At(mouse->position());
        Pass_On(watched, event);
        if (!qt_button_down && QGuiApplication::mouseButtons().testFlag(Qt_Holding_Button))
            qt_button_down = under;
        return true;
    }
    QWidget* const target = holding_down ? qt_button_down : Widget_At(mouse->position());
    Pass_On(watched, event);
    pressed_on_[mouse->button()] = target;
    if (!QGuiApplication::mouseButtons().testFlag(Qt_Holding_Button)) qt_button_down = nullptr;
    return true;
}

} // namespace pixmoor::ui
