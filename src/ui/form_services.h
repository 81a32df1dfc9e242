#pragma once
// What the main window needs from outside; tests script each of them.

#include "ui/toolkit/dispatch.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/message_boxes.h"
#include "ui/toolkit/question_box.h"

#include <functional>
#include <memory>
#include <string>

namespace pixmoor::ui {

struct Form_Services {
    Error_Box* Box = nullptr;          // null: Qt's message box
    std::function<void()> Terminate;   // empty: end the process at once
    std::unique_ptr<File_Dialog> Open; // null: Qt's dialogs
    std::unique_ptr<File_Dialog> Save;
    std::string Program_Path;          // empty: the running program's file
    Recovery_Prompt* Prompt = nullptr; // null: Qt's message boxes
    // Where the recovery copy of unsaved work lives; empty: the user's state
    // folder ($XDG_STATE_HOME/pixmoor or ~/.local/state/pixmoor).
    std::string Recovery_Folder;
    Question_Box* Questions = nullptr; // null: Qt's message boxes
    // Whether the program's folder takes the user's files, so the file
    // dialogs start there; empty: whether this user may write there.
    std::function<bool(const std::string&)> Folder_Writable;
};

} // namespace pixmoor::ui
