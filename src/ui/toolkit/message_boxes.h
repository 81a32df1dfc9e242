#pragma once
// The window's boxes on Qt: the error box and the questions about a recovery
// copy. Tests put scripted ones in their place.

#include "ui/toolkit/dispatch.h"

#include <memory>
#include <string>

class QWidget;

namespace pixmoor::ui {

// The questions about a recovery copy at start.
class Recovery_Prompt {
  public:
    virtual ~Recovery_Prompt() = default;
    // Asks whether to restore the unsaved work; true restores.
    virtual bool Ask_Restore(const std::string& text) = 0;
    // Tells something that needs no answer.
    virtual void Tell(const std::string& text) = 0;
    // Asks whether to close the window although unsaved work is lost; true
    // closes. Prompts that do not ask close.
    virtual bool Ask_Close(const std::string&) { return true; }
};

// Qt's message boxes, in front of parent once it is shown.
std::unique_ptr<Error_Box> Make_Qt_Error_Box(QWidget* parent);
std::unique_ptr<Recovery_Prompt> Make_Qt_Recovery_Prompt(QWidget* parent);

} // namespace pixmoor::ui
