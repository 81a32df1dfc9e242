#pragma once
// Naming a window's controls and finding them by name, for tests and other
// windows. The name is the Qt object name of the widget a user sees; a
// control that wraps its widget (a scroll bar, a check box) is that widget's
// child.

#include <QObject>
#include <QString>

namespace pixmoor::ui {

// Gives a control the name it is found by.
template <class Control> Control* Named(Control* control, const char* name) {
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

// The control of type Control named `name` below root, or null.
template <class Control> Control* Find_Control(const QObject& root, const char* name) {
    for (QObject* named : root.findChildren<QObject*>(QString::fromUtf8(name))) {
        if (auto* control = dynamic_cast<Control*>(named)) return control;
        for (QObject* child : named->children())
            if (auto* control = dynamic_cast<Control*>(child)) return control;
    }
    return nullptr;
}

} // namespace pixmoor::ui
