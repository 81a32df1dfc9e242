#pragma once
// The file dialogs as the file commands use them: title, filter, filter
// index, initial folder and the chosen name. Tests put scripted dialogs in
// their place.

#include <memory>
#include <string>

class QWidget;

namespace pixmoor::ui {

class File_Dialog {
  public:
    enum class Kind { Open, Save };
    virtual ~File_Dialog() = default;

    std::string Title;
    // Pairs of description and pattern, separated by '|'.
    std::string Filter;
    // Counts the pairs from 1.
    int FilterIndex = 1;
    std::string InitialDir;
    // The full path of the chosen file after Execute, or empty.
    std::string FileName;

    // Shows the dialog modally. On a confirmed choice FileName holds the
    // path and the folder of that file becomes InitialDir; otherwise
    // FileName is empty.
    virtual bool Execute() = 0;
};

// Qt's dialog: no overwrite question of its own (the window asks once the
// dialog is closed, as it asks its other questions), no added extension, and
// the open dialog accepts a typed name of a file that does not exist.
std::unique_ptr<File_Dialog> Make_Qt_File_Dialog(File_Dialog::Kind kind, QWidget* parent);

// "Binary Sprites File|*.bin" as Qt's name filters ("Binary Sprites File (*.bin)").
std::string Qt_Name_Filters(const std::string& filter);

} // namespace pixmoor::ui
