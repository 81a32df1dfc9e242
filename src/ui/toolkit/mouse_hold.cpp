#include "ui/toolkit/mouse_hold.h"

#include "ui/toolkit/mouse_buttons.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <utility>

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

// Qt holds the mouse from a press that it sees as the first button down
// until a release that it sees as leaving none down; `down` is what it sees.
void Mouse_Hold::Pass_On_As(QObject* watched, const QMouseEvent& event, Qt::MouseButtons down) {
    QMouseEvent copy(event.type(), event.position(), event.scenePosition(), event.globalPosition(),
                     event.button(), down, event.modifiers(), event.pointingDevice());
    copy.setTimestamp(event.timestamp());
    Pass_On(watched, &copy);
}

void Mouse_Hold::Send_To(QWidget* target, const QMouseEvent& event) {
    QMouseEvent copy(event.type(), target->mapFromGlobal(event.globalPosition()),
                     event.scenePosition(), event.globalPosition(), event.button(), event.buttons(),
                     event.modifiers(), event.pointingDevice());
    copy.setTimestamp(event.timestamp());
    QCoreApplication::sendEvent(target, &copy);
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
        Pass_On_As(watched, *mouse, Qt::NoButton);
        return true;
    }

    if (type == QEvent::MouseButtonRelease) {
        if (holding_event) {
            holder_ = nullptr;
            if (down == Qt::NoButton) return false;
            // Qt would hold on while the other buttons are down; told that
            // none is, it lets go.
            Pass_On_As(watched, *mouse, Qt::NoButton);
            return true;
        }
        QPointer<QWidget> target = pressed_on_[mouse->button()];
        pressed_on_.erase(mouse->button());
        if (holding_down) return false; // the holder gets it
        if (target) Send_To(target, *mouse);
        return true;
    }

    // A press, or the second press of a double click.
    if (holding_event) {
        holder_ = Widget_At(mouse->position());
        if (down == Qt_Holding_Button) return false; // the usual hold
        // With other buttons down Qt does not take this for a first press
        // and would not hold the mouse for it; told it is, it does.
        Pass_On_As(watched, *mouse, Qt_Holding_Button);
        return true;
    }
    if (holding_down) {
        pressed_on_[mouse->button()] = holder_;
        return false; // the holder gets it
    }
    // Straight to the control under the pointer: through the window, Qt
    // would hold the mouse for it. The press that Qt follows with a double
    // click event goes nowhere, as Qt's own routing does with it.
    QWidget* const target = Widget_At(mouse->position());
    pressed_on_[mouse->button()] = target;
    if (type == QEvent::MouseButtonPress &&
        mouse->flags().testFlag(Qt::MouseEventCreatedDoubleClick))
        return true;
    Send_To(target, *mouse);
    return true;
}

} // namespace pixmoor::ui
