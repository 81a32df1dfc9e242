/*
 * Puts two labels over the lower edge of a widget, and finds them again by object name among its
 * direct children instead of keeping them in a variable. The note spans the width and hides itself
 * when its timer runs out. The line sits in the corner until an empty text deletes it. Mouse
 * events pass through both labels, and each call raises its label above its siblings. Note_Over
 * reports text only while the note is visible, but Line_Over reports it while the label exists.
 */
#include "ui/toolkit/window_note.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace pixmoor::ui {

namespace {

const QString Note_Name = QStringLiteral("window_note");
const QString Line_Name = QStringLiteral("window_line");
// This is how long a note stays up after the latest Show_Note_Over; QTimer::start restarts a
// running count, so a newer note gets its full time.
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
        // This is the note's only QTimer child, which each call finds again by its type and
        // restarts.
        auto* timer = new QTimer(note);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, note, [note] {
            note->hide();
            note->clear();
        });
    }
    note->setText(text);
    // The note takes the full width less an inset on each side, so a 400-pixel widget gives a
    // 388-pixel note; its height follows from word wrap at that width.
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

void Show_Line_Over(QWidget* widget, const QString& text) {
    auto* line = widget->findChild<QLabel*>(Line_Name, Qt::FindDirectChildrenOnly);
    if (text.isEmpty()) {
        // The label is deleted rather than hidden, so Line_Over then finds nothing and returns an
        // empty text; when there is no line yet, this deletes null and does nothing.
        delete line;
        return;
    }
    if (!line) {
        line = new QLabel(widget);
        line->setObjectName(Line_Name);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->setStyleSheet(QStringLiteral(
            "QLabel { background: rgba(40, 40, 40, 200); color: white; padding: 2px 6px; }"));
    }
    // An unchanged visible line is left where it is.
    if (line->text() == text && line->isVisible()) return;
    line->setText(text);
    line->adjustSize();
    // Anchored to the bottom right: a 400x300 widget with a 120x20 line puts the line at (274,
    // 274).
    line->move(widget->width() - line->width() - Inset, widget->height() - line->height() - Inset);
    line->raise();
    line->show();
}

QString Line_Over(const QWidget* widget) {
    const auto* line = widget->findChild<QLabel*>(Line_Name, Qt::FindDirectChildrenOnly);
    return line ? line->text() : QString();
}

} // namespace pixmoor::ui
