/*
 * Binds a key to a window through a shortcut owned by that window, and hands its action to the
 * dispatcher instead of running it directly.
 */
#include "ui/toolkit/window_key.h"

#include <QShortcut>
#include <QWidget>

namespace pixmoor::ui {

void Add_Window_Key(QWidget* window, Dispatcher& dispatcher, const QKeySequence& key,
                    std::function<void()> action) {
    auto* shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    // The dispatcher is captured by reference, so it must outlive the window.
    QObject::connect(shortcut, &QShortcut::activated, window,
                     [&dispatcher, action = std::move(action)] { dispatcher.Run_Feature(action); });
}

} // namespace pixmoor::ui
