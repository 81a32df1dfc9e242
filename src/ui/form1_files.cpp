// The six file commands of the window's buttons.

#include "ui/form1.h"

#include "core/error.h"
#include "files/file_kind.h"

#include <filesystem>

namespace pixmoor::ui {

namespace {
// Built per call: Run_File_Command copies the filter before the text ends.
std::string Bank_Filter() {
    return files::Dialog_Filter(files::File_Kind::Bank);
}
} // namespace

// Runs the file command of one row: dialog settings, the dialog, the
// no-choice sentinel, then the operation.
void TForm1::Run_File_Command(File_Dialog& dialog, const char* title, const char* filter,
                              int filter_index, const std::function<void()>& operation) {
    dialog.Title = title;
    dialog.Filter = filter;
    dialog.FilterIndex = filter_index;
    const std::string folder = dialog.InitialDir;
    bool chosen = false;
    for (;;) {
        // A dialog closed without a choice leaves this marker in File_Name.
        // The dialog's own answer tells the two apart: on Linux a file can
        // really be named like the marker, and choosing it still runs the
        // operation.
        chosen = dialog.Execute() && !dialog.FileName.empty();
        if (!chosen || &dialog != F_Save.get()) break;
        const std::optional<bool> save = May_Save_To(dialog.FileName, true);
        if (!save) continue; // another name: the dialog again
        // No to replacing a file takes back the choice: nothing changes, not
        // even the folder the dialog opens in next.
        if (!*save) {
            dialog.InitialDir = folder;
            return;
        }
        break;
    }
    S.File_Name = chosen ? dialog.FileName : W.App_Dir + "\\dummy.bin";
    if (chosen && operation) operation();
}

// Whether a save may go to path: yes (true), no (false), or under another
// name (none). A file that another program changed or replaced since this
// window last loaded or saved it is asked about first, wherever the save
// comes from; any other file that is there only when a dialog chose it.
std::optional<bool> TForm1::May_Save_To(const std::string& path, bool chosen_in_dialog) {
    const std::string name = Escape_Text(std::filesystem::path(path).filename().string());
    if (session_.Changed_Elsewhere(path)) {
        const int answer = questions_->Ask(
            name + " was changed by another program since it was last loaded or saved here.\n"
                   "Save over it, or save under another name?",
            {"Save over it", "Save under another name"});
        if (answer == 1) return std::nullopt;
        return answer == 0;
    }
    std::error_code failed;
    // A link counts as there, even one that leads nowhere.
    if (!chosen_in_dialog || !std::filesystem::exists(std::filesystem::symlink_status(path, failed)))
        return true;
    // Worded as Qt's own save dialog asks.
    return questions_->Ask_Yes_No(name + " already exists.\nDo you want to replace it?");
}

void TForm1::ButtLoadNewClick() {
    Run_File_Command(*F_Open, "Load a Sprite file in ARGB1555", Bank_Filter().c_str(), 1,
                     [this] { Open_File16_New2(); });
}

void TForm1::ButtLoad565Click() {
    Run_File_Command(*F_Open, "Load a Sprite file in RGB565", Bank_Filter().c_str(), 1,
                     [this] { Open_File_RGB565(); });
}

void TForm1::ButtSaveNewClick() {
    Run_File_Command(*F_Save, "Save a Sprite File in ARGB1555", Bank_Filter().c_str(), 1,
                     [this] { Save_File_New2(); });
}

void TForm1::ButtSave565Click() {
    Run_File_Command(*F_Save, "Save a Sprite File in RGB565", Bank_Filter().c_str(), 1,
                     [this] { Save_File_RGB565(); });
}

void TForm1::ButtImport2bitClick() {
    Run_File_Command(*F_Open, "Load a 2 color Sprite file",
                     files::Dialog_Filter(files::File_Kind::Text_Sprites, "2 color").c_str(), 1,
                     [this] { Open_2_Color(); });
}

void TForm1::ButtImport3bitClick() {
    Run_File_Command(*F_Open, "Load a 8 color Sprite file",
                     files::Dialog_Filter(files::File_Kind::Text_Sprites, "8 color").c_str(), 2,
                     [this] { Open_8_Color(); });
}

} // namespace pixmoor::ui
