#pragma once
// The Colours window beside the main one (key C): a colour typed in, the
// swatches of a palette file, the colours drawn with last and those the
// sprite and the bank use, and one colour of them replaced by the drawing
// colour. It changes nothing itself: the main window's own handling sets the
// drawing and transparent colours, the session's commands replace, and the
// window follows the session's change notification. Its messages are shown
// in place, never in the error box.

#include "pictures/palette_file.h"
#include "session/editing_session.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pixmoor::ui {

class Dispatcher;
class File_Dialog;
class Swatch_Grid;

// What the window needs of the main one.
struct Colours_Hooks {
    // Makes a colour the drawing colour as a click on the palette picture
    // does, and shows it in the main window's swatch and R, G, B labels.
    std::function<void(TColor)> Set_Drawing;
    // Makes a colour the transparent colour as Set Transparent does.
    std::function<void(TColor)> Set_Transparent;
    // The dialog Ctrl+O chooses a palette file in.
    File_Dialog* Open = nullptr;
    // Where the last palette's name is kept for the next start; empty: not
    // kept.
    std::string State_Folder;
};

class Colours_Window : public QWidget {
  public:
    Colours_Window(QWidget* owner, Editing_Session& session, Dispatcher& dispatcher,
                   Colours_Hooks hooks);
    ~Colours_Window() override;

    // Ctrl+O: a palette file chosen in the dialog.
    void Open_Palette();
    // Shows the palette of a file and keeps its name for the next start;
    // false, with the reason shown, when it cannot be read.
    bool Load_Palette(const std::string& path);
    // R and Shift+R: the colour chosen among the recent ones and those of
    // the sprite and the bank becomes the drawing colour, within the sprite
    // or the whole bank.
    void Replace(bool whole_bank);
    // Draws the colours in use and the drawing colour as they are now.
    void Refresh();

    // The colour chosen to be replaced.
    std::optional<TColor> Chosen() const { return chosen_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Build();
    void Enter_Colour();
    void Clicked(TColor colour, bool shift, bool in_use);
    void Tell(const std::string& text, bool fault = false);
    void Post_Refresh();
    void Show_Palette(const pictures::Palette& palette, const std::string& path);
    void Fit_Palette_View();

    Editing_Session& session_;
    Dispatcher& dispatcher_;
    Colours_Hooks hooks_;
    int subscription_ = 0;
    bool refresh_posted_ = false;
    std::optional<TColor> chosen_;
    std::string palette_folder_;

    QLineEdit* text_ = nullptr;
    QLabel* words_ = nullptr;
    QLabel* board_swatch_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* palette_name_ = nullptr;
    QLabel* sprite_title_ = nullptr;
    QLabel* bank_title_ = nullptr;
    Swatch_Grid* palette_ = nullptr;
    QWidget* palette_view_ = nullptr; // scrolls a long palette
    Swatch_Grid* recent_ = nullptr;
    Swatch_Grid* sprite_ = nullptr;
    Swatch_Grid* bank_ = nullptr;
};

// The name of the palette file last opened, kept in `folder`; empty when
// none is kept.
std::string Remembered_Palette(const std::string& folder);
void Remember_Palette(const std::string& folder, const std::string& path);

} // namespace pixmoor::ui
