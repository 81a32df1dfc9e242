#pragma once
// Keys of the whole window: they work wherever the focus is, except that a
// text field keeps the keys it types with.

#include "ui/toolkit/dispatch.h"

#include <QKeySequence>

#include <functional>

class QWidget;

namespace pixmoor::ui {

// Runs action through the dispatcher whenever key is pressed in window.
void Add_Window_Key(QWidget* window, Dispatcher& dispatcher, const QKeySequence& key,
                    std::function<void()> action);

} // namespace pixmoor::ui
