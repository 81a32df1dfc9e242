/*
 * Wraps Qt widgets so that their user events reach handlers through a Dispatcher, which catches
 * and shows what they throw. The check box caches its state, so OnChange fires once for each real
 * change, whether the user or the program made it. The edit field turns keys into virtual-key
 * codes and gives undo and redo keys up to the window. The button and timer forward clicks and
 * ticks to their handlers. Free helpers set the program's look and build fixed-geometry panels and
 * labels.
 */
#include "ui/toolkit/controls.h"

#include "ui/toolkit/dispatch.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPalette>
#include <QSignalBlocker>
#include <QStyleFactory>

namespace pixmoor::ui {

QColor To_QColor(TColor c) {
    if (Is_System_Color(c)) {
        // Qt's palette has no desktop role; the window background stands in
        // for the desktop's background colour.
        return QApplication::palette().color(QPalette::Window);
    }
    return QColor(Get_Red(c), Get_Green(c), Get_Blue(c));
}

// The toggled handler compares against the cached state, so a signal for a state already recorded
// runs nothing.
TCheckBox::TCheckBox(QCheckBox* widget, Dispatcher& dispatcher) : QObject(widget), widget_(widget) {
    checked_ = widget_->isChecked();
    // The lambda keeps a pointer because capturing the reference parameter by value would copy the
    // Dispatcher.
    Dispatcher* events = &dispatcher;
    QObject::connect(widget_, &QCheckBox::toggled, this, [this, events](bool on) {
        events->Run([&] {
            if (on == checked_) return;
            checked_ = on;
            if (OnChange) OnChange();
        });
    });
}

// OnChange is called directly, not through the dispatcher, so whatever it throws reaches the
// caller.
void TCheckBox::Set_Checked(bool value) {
    if (value == checked_) return;
    checked_ = value;
    {
        // Blocking the signal keeps toggled from firing OnChange a second time; the blocker is
        // released before OnChange runs.
        const QSignalBlocker block(widget_);
        widget_->setChecked(value);
    }
    if (OnChange) OnChange();
}

void TCheckBox::User_Toggle() {
    // Goes through the widget's toggled signal, the same path as a real click.
    widget_->toggle();
}

TEdit::TEdit(QWidget* parent, Dispatcher& dispatcher) : QLineEdit(parent), dispatcher_(dispatcher) {
    setAlignment(Qt::AlignCenter);
    setTextMargins(0, 0, 0, 0);
}

std::string TEdit::Text() const {
    return text().toStdString();
}
void TEdit::Set_Text(const std::string& value) {
    setText(QString::fromStdString(value));
}

void TEdit::User_Key_Down(int key) {
    // Dispatcher::Run calls the handler before returning, so capturing by reference is enough.
    if (OnKeyDown) dispatcher_.Run([&] { OnKeyDown(key); });
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    // Undo and redo keys reach neither the handler nor the field's own text.
    if (Is_Undo_Key(*event) || Is_Redo_Key(*event)) {
        event->ignore();
        return;
    }
    // The handler runs before QLineEdit handles the key, so a letter's handler still sees the text
    // without that letter.
    User_Key_Down(Virtual_Key_Of(event->key()));
    QLineEdit::keyPressEvent(event);
}

bool TEdit::event(QEvent* e) {
    // Left unaccepted, the key travels on as the window's shortcut.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (Is_Undo_Key(*key) || Is_Redo_Key(*key)) {
            e->ignore();
            return true;
        }
    }
    return QLineEdit::event(e);
}

bool Is_Undo_Key(const QKeyEvent& event) {
    return event.matches(QKeySequence::Undo);
}

bool Is_Redo_Key(const QKeyEvent& event) {
    const QKeyCombination key = event.keyCombination();
    // Ctrl+Shift+Z and Ctrl+Y are accepted alongside the platform's redo binding; the combination
    // must match exactly, so Ctrl+Alt+Y is not redo.
    return event.matches(QKeySequence::Redo) ||
           key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
           key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

// For example, Qt::Key_7 returns itself (0x37), Key_Return and keypad Key_Enter both give 13, and
// Escape gives 0.
int Virtual_Key_Of(int qt_key) {
    // Digits and letters share their codes with the virtual keys; of the
    // rest, the handlers only ever look for Enter.
    if ((qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) ||
        (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z))
        return qt_key;
    return qt_key == Qt::Key_Return || qt_key == Qt::Key_Enter ? VK_RETURN : 0;
}

TButton::TButton(const char* caption, QWidget* parent, Dispatcher& dispatcher)
    : QPushButton(QString::fromUtf8(caption), parent), dispatcher_(dispatcher) {
    // Without this, a focused button in a dialog would become the default and be clicked by Enter.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { User_Click(); });
}

void TButton::User_Click() {
    if (OnClick) dispatcher_.Run(OnClick);
}

TTimer::TTimer(QObject* owner, Dispatcher& dispatcher)
    : QObject(owner), dispatcher_(dispatcher), timer_(new QTimer(this)) {
    // PreciseTimer keeps millisecond accuracy instead of letting Qt coarsen short intervals.
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(interval_);
    connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void TTimer::Set_Enabled(bool value) {
    // Enabling a running timer returns here, so its phase is not reset.
    if (value == enabled_) return;
    enabled_ = value;
    if (enabled_)
        timer_->start(interval_);
    else
        timer_->stop();
}

void TTimer::Set_Interval(int milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    timer_->setInterval(interval_);
    // start restarts a running timer, so the new period counts from this call.
    if (enabled_) timer_->start(interval_); // a new period starts now
}

void TTimer::Tick() {
    // Ignored while disabled, including calls made directly rather than by the QTimer.
    if (enabled_ && OnTimer) dispatcher_.Run(OnTimer);
}

void Setup_Look() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    QApplication::setFont(font);
}

// Returns the client widget, not the frame. For example, a 100×50 panel has its client at (2,2),
// 96×46.
QWidget* Make_Panel(QWidget* parent, int left, int top, int width, int height) {
    auto* frame = new QFrame(parent);
    frame->setGeometry(left, top, width, height);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, To_QColor(0xC0C0C0));
    pal.setColor(QPalette::WindowText, QColor(96, 96, 96));
    frame->setPalette(pal);
    // The client area lies inside a two-pixel border.
    auto* client = new QWidget(frame);
    client->setGeometry(2, 2, width - 4, height - 4);
    return client;
}

QLabel* Make_Label(QWidget* parent, const char* caption, int left, int top, int width, int height,
                   TColor colour, bool left_aligned) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setGeometry(left, top, width, height);
    label->setAutoFillBackground(true);
    label->setTextFormat(Qt::PlainText);
    // Plain text, so a caption is never read as rich text.
    label->setAlignment(left_aligned ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, To_QColor(colour));
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    return label;
}

} // namespace pixmoor::ui
