#pragma once
// A note shown over the lower part of a widget for a few seconds, for what
// needs no answer and must not stop the user: a box would take the keys and
// the mouse until it is answered. The widget beneath keeps both.

#include <QString>

class QWidget;

namespace pixmoor::ui {

void Show_Note_Over(QWidget* widget, const QString& text);

// The note shown now over the widget, or an empty text.
QString Note_Over(const QWidget* widget);

// A line of one's state kept over the lower right corner of the widget until
// it is changed; an empty text takes it away. Mouse and keys go through.
void Show_Line_Over(QWidget* widget, const QString& text);
QString Line_Over(const QWidget* widget);

} // namespace pixmoor::ui
