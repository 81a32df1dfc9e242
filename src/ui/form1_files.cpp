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
    // A dialog closed without a choice leaves this marker in File_Name. The
    // dialog's own answer tells the two apart: on Linux a file can really be
    // named like the marker, and choosing it still runs the operation.
    const bool chosen = dialog.Execute() && !dialog.FileName.empty();
    // No to replacing a file takes back the choice: nothing changes, not even
    // the folder the dialog opens in next.
    if (chosen && &dialog == F_Save.get() && !May_Replace(dialog.FileName)) {
        dialog.InitialDir = folder;
        return;
    }
    S.File_Name = chosen ? dialog.FileName : W.App_Dir + "\\dummy.bin";
    if (chosen && operation) operation();
}

// Whether a save may go to path: yes when nothing is there, else as the user
// answers.
bool TForm1::May_Replace(const std::string& path) {
    std::error_code failed;
    // A link counts as there, even one that leads nowhere.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, failed))) return true;
    // Worded as Qt's own save dialog asks.
    return questions_->Ask_Yes_No(Escape_Text(std::filesystem::path(path).filename().string()) +
                                  " already exists.\nDo you want to replace it?");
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
