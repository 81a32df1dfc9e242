// Files dropped on the window, or named on the command line: a bank, a PNG
// sheet or a text sprite file is opened as its button opens one, as one
// step, with the same checks and messages.

#include "core/error.h"
#include "core/integer_text.h"
#include "files/file_io.h"
#include "files/file_kind.h"
#include "files/format_guess.h"
#include "pictures/sprite_sheet.h"
#include "ui/form1.h"
#include "ui/toolkit/clipboard_reading.h"
#include "ui/toolkit/window_note.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QTimer>

#include <filesystem>

namespace pixmoor::ui {

namespace {

std::string File_Name_Of(const std::string& path) {
    return Quote_Text(std::filesystem::path(path).filename().string());
}

} // namespace

// Anything may be dragged over the window; what cannot be opened is refused
// with a message when it is dropped.
void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const Dropped_Files dropped = Read_Drop(*event);
    event->acceptProposedAction();
    if (dropped.No_Answer) {
        Show_Note_Over(this, QStringLiteral(
            "The program the drop came from did not hand over its files, so nothing was "
            "opened. Drop them again, or open them with the buttons."));
        return;
    }
    // Opened once the drop is over, so that a question does not hold up the
    // program the files came from.
    QTimer::singleShot(0, this, [this, paths = dropped.Paths, only_files = !dropped.Others] {
        dispatcher_.Run_Feature([&] { Open_Dropped(paths, only_files); });
    });
}

void TForm1::Open_Dropped(const std::vector<std::string>& paths, bool only_files) {
    if (!only_files || paths.empty())
        throw Notice("Only files can be dropped here: " + files::Readable_Kinds_Text());
    if (paths.size() > 1)
        throw Notice("Drop one file at a time (" + std::to_string(paths.size()) +
                    " files were dropped)");
    const std::string& path = paths.front();
    std::function<void()> open;
    switch (files::File_Kind_Row_Of(files::Kind_Of_Name(path)).Reader) {
    case files::Kind_Reader::Bank_Load: {
        // A file that a load refuses is left to the load, for its message.
        std::optional<files::Pixel_Encoding> format = files::Pixel_Encoding::ARGB1555;
        try {
            const files::Format_Guess guess =
                files::Guess_Format(files::Read_Bank_File(path).Bytes);
            format = guess.Looks_Like;
            if (!format) {
                const int answer =
                    questions_->Ask("In which format is " + File_Name_Of(path) +
                                        " saved? Its words could be either: " + guess.Reason + ".",
                                    {files::Format_Name(files::Pixel_Encoding::ARGB1555),
                                     files::Format_Name(files::Pixel_Encoding::RGB565)});
                if (answer < 0) return;
                format =
                    answer == 0 ? files::Pixel_Encoding::ARGB1555 : files::Pixel_Encoding::RGB565;
            }
        } catch (const Error&) {
        }
        open = *format == files::Pixel_Encoding::ARGB1555
                   ? std::function([this] { Open_File16_New2(); })
                   : std::function([this] { Open_File_RGB565(); });
        break;
    }
    case files::Kind_Reader::Text_Import: {
        const int answer = questions_->Ask("Import " + File_Name_Of(path) +
                                               " as a 2-colour or as an 8-colour sprite file?",
                                           {"2 colours", "8 colours"});
        if (answer < 0) return;
        open = answer == 0 ? std::function([this] { Open_2_Color(); })
                           : std::function([this] { Open_8_Color(); });
        break;
    }
    case files::Kind_Reader::Sheet_Cut:
        break;
    case files::Kind_Reader::None:
        throw Notice(File_Name_Of(path) + " cannot be opened here: drop " +
                    files::Readable_Kinds_Text());
    }
    std::string note;
    {
        const pixmoor::Step_Scope step(session_);
        if (open) {
            S.File_Name = path;
            open();
        } else {
            note = Open_Png_Sheet(path);
        }
    }
    if (!note.empty()) questions_->Note(note);
}

// Opens the one file the command line names as a drop of that file opens it;
// no argument, several, or one that is no regular file open nothing.
void TForm1::Open_Command_Line(const std::vector<std::string>& arguments) {
    std::error_code failed;
    if (arguments.size() != 1 || !std::filesystem::is_regular_file(arguments[0], failed)) return;
    // A drop names its file in full; so does the caption's Ctrl+S later.
    const std::filesystem::path path = std::filesystem::absolute(arguments[0], failed);
    Open_Dropped({failed ? arguments[0] : path.string()}, true);
}

// The sheet is cut as from-png cuts it: by the layout it records when that
// fits the picture, else into cells of the working size. The sprites replace
// the bank from sprite 0, as a load's do; their colours are the picture's.
std::string TForm1::Open_Png_Sheet(const std::string& path) {
    const pictures::Sheet_Cut cut = session_.Open_Sheet(path);
    Show_New_Bank();
    if (!cut.All_Cells) return "";
    return "The sheet holds " + std::to_string(*cut.All_Cells) + " cells of " +
           std::to_string(cut.Layout.Cell.Wide) + " x " + std::to_string(cut.Layout.Cell.Height) +
           "; the first " + std::to_string(Bank_Size) + " were taken, as many as the bank holds.";
}

} // namespace pixmoor::ui
