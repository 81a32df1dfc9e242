#include "ui/toolkit/window_note.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace pixmoor::ui {

namespace {

const QString Note_Name = QStringLiteral("window_note");
constexpr int Shown_Ms = 6000;
constexpr int Inset = 6;

} // namespace

void Show_Note_Over(QWidget* widget, const QString& text) {
    auto* note = widget->findChild<QLabel*>(Note_Name, Qt::FindDirectChildrenOnly);
    if (!note) {
        note = new QLabel(widget);
        note->setObjectName(Note_Name);
        note->setWordWrap(true);
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        note->setStyleSheet(QStringLiteral(
            "QLabel { background: rgba(40, 40, 40, 225); color: white; padding: 6px; }"));
        auto* timer = new QTimer(note);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, note, [note] {
            note->hide();
            note->clear();
        });
    }
    note->setText(text);
    const int width = widget->width() - 2 * Inset;
    note->setFixedWidth(width);
    note->setFixedHeight(note->heightForWidth(width));
    note->move(Inset, widget->height() - note->height() - Inset);
    note->raise();
    note->show();
    note->findChild<QTimer*>()->start(Shown_Ms);
}

QString Note_Over(const QWidget* widget) {
    const auto* note = widget->findChild<QLabel*>(Note_Name, Qt::FindDirectChildrenOnly);
    return note && note->isVisible() ? note->text() : QString();
}

} // namespace pixmoor::ui
