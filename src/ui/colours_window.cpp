/*
 * Builds and runs the Colours window: a field for typing a colour, a scrolling palette grid, and
 * swatch grids of the recent colours and of the colours the current sprite and the bank use, with
 * buttons and keys that replace one chosen colour by the drawing colour. Swatch clicks and typed
 * colours go to the main window through the hooks, while replacements, undo and redo go to the
 * session. The session subscription only queues a Refresh while the window is visible, and Refresh
 * redraws every label and grid from the session's state. chosen_ links the in-use grids to
 * Replace: a click there sets it, and Replace needs it set and different from the drawing colour.
 */
#include "ui/colours_window.h"

#include "ui/logic/remembered_text.h"

#include "core/colours_in_use.h"
#include "core/error.h"
#include "core/hex_text.h"
#include "files/binary_bank.h"
#include "files/file_io.h"
#include "pictures/colour_text.h"
#include "ui/swatch_grid.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/dispatch.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/find_control.h"
#include "ui/toolkit/window_key.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace pixmoor::ui {

namespace {

// How many colours in use are shown of the sprite and of the bank, the most
// used; the title says how many there are.
constexpr int Used_Columns = 10;
// Used_Entries stops after this many (two rows of ten), while the titles count every colour found.
constexpr int Used_Shown = 2 * Used_Columns;
// The key under which Remembered_Text and Remember_Text keep the last palette's path in the state
// folder.
constexpr const char* Remembered_Name = "last-palette";
// The palette's swatches; more rows than shown scroll.
constexpr int Palette_Columns = 24, Palette_Cell = 18, Palette_Rows_Shown = 8;

// Every colour named in messages and swatch texts goes through this, so they all read alike.
std::string Hash_Text(TColor c) {
    return "#" + pictures::Colour_Text(c);
}

// Takes the first Used_Shown counts in the order given. A colour used 3 times gets a text ending
// ": 3 cells" and the short label "3"; a count of 1 reads ": 1 cell".
std::vector<Swatch_Grid::Entry> Used_Entries(const std::vector<Colour_Count>& counts) {
    std::vector<Swatch_Grid::Entry> entries;
    for (std::size_t i = 0; i < counts.size() && i < Used_Shown; ++i) {
        const std::string count = std::to_string(counts[i].Count);
        entries.push_back({counts[i].Colour,
                           Hash_Text(counts[i].Colour) + ": " + count +
                               (counts[i].Count == 1 ? " cell" : " cells"),
                           count});
    }
    return entries;
}

// A bold label, named so that it can be found by name like the other controls.
QLabel* Title(QWidget* parent, const char* name, const QString& text) {
    auto* label = Named(new QLabel(text, parent), name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

std::string Remembered_Palette(const std::string& folder) {
    return Remembered_Text(folder, Remembered_Name);
}

void Remember_Palette(const std::string& folder, const std::string& path) {
    Remember_Text(folder, Remembered_Name, path);
}

Colours_Window::Colours_Window(QWidget* owner, Editing_Session& session, Dispatcher& dispatcher,
                               Colours_Hooks hooks)
    : QWidget(owner, Qt::Window), session_(session), dispatcher_(dispatcher),
      hooks_(std::move(hooks)) {
    setWindowTitle(QStringLiteral("Colours"));
    // Build must come before the keys, the subscription and the palette reload, because
    // Show_Palette and Tell write to the widgets it creates.
    Build();
    // Registers a window-level shortcut through the dispatcher for each key below.
    const auto key = [this](QKeyCombination combination, std::function<void()> action) {
        Add_Window_Key(this, dispatcher_, QKeySequence(combination), std::move(action));
    };
    key(QKeyCombination(Qt::ControlModifier, Qt::Key_O), [this] { Open_Palette(); });
    key(QKeyCombination(Qt::Key_R), [this] { Replace(false); });
    key(QKeyCombination(Qt::ShiftModifier, Qt::Key_R), [this] { Replace(true); });
    key(QKeyCombination(Qt::Key_C), [this] { hide(); });
    // Undo and redo as in the main window, so that a replace is taken back
    // where it was made.
    key(QKeyCombination(Qt::ControlModifier, Qt::Key_Z), [this] { session_.Undo_Step(); });
    key(QKeyCombination(Qt::ControlModifier, Qt::Key_Y), [this] { session_.Redo_Step(); });
    key(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z),
        [this] { session_.Redo_Step(); });
    // Only changes to sprites, cells, the picture, the layout or the state lead to a refresh. Any
    // other change is ignored, and the subscription is dropped in the destructor.
    subscription_ = session_.Subscribe([this](const Session_Change& change) {
        if (change.Sprites.any() || change.Has_Cells || change.Picture || change.Layout ||
            change.State)
            Post_Refresh();
    });
    // An empty path means no palette was remembered. A file that can no longer be read shows its
    // reason in the note instead of stopping the window from being built.
    const std::string last = Remembered_Palette(hooks_.State_Folder);
    if (!last.empty()) {
        try {
            Show_Palette(pictures::Read_Palette_File(last), last);
        } catch (const Error& e) {
            Tell(e.what(), true);
        }
    }
}

Colours_Window::~Colours_Window() {
    // Without this the session would keep calling the lambda into a destroyed window.
    session_.Unsubscribe(subscription_);
}

void Colours_Window::Build() {
    auto* layout = new QVBoxLayout(this);
    // The window takes the size of its content, which is why Fit_Palette_View fixes the scroll
    // area's height itself.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* typing = new QHBoxLayout;
    typing->addWidget(new QLabel(QStringLiteral("Colour"), this));
    text_ = Named(new QLineEdit(this), "Colour_Text");
    text_->setPlaceholderText(QStringLiteral("#RRGGBB or R,G,B"));
    text_->setFixedWidth(120);
    // Return in the field runs Enter_Colour through the dispatcher's Run_Feature, as the buttons
    // and swatch clicks do.
    QObject::connect(text_, &QLineEdit::returnPressed, this,
                     [this] { dispatcher_.Run_Feature([this] { Enter_Colour(); }); });
    typing->addWidget(text_);
    board_swatch_ = Named(new QLabel(this), "Board_Swatch");
    board_swatch_->setFixedSize(24, 24);
    board_swatch_->setAutoFillBackground(true);
    typing->addWidget(board_swatch_);
    words_ = Named(new QLabel(this), "Colour_Words");
    typing->addWidget(words_, 1);
    layout->addLayout(typing);

    note_ = Named(new QLabel(this), "Colour_Note");
    note_->setWordWrap(true);
    note_->setTextFormat(Qt::PlainText);
    layout->addWidget(note_);

    palette_name_ = Title(this, "Palette_Name", QStringLiteral("Palette: none (Ctrl+O opens one)"));
    palette_name_->setTextFormat(Qt::PlainText);
    layout->addWidget(palette_name_);
    palette_ = Named(new Swatch_Grid(this, Palette_Columns, Palette_Cell, Palette_Cell),
                     "Palette_Swatches");
    palette_->On_Click = [this](TColor c, bool shift) { Clicked(c, shift, false); };
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(palette_);
    // The palette is 24 cells of 18 pixels, 432 pixels wide, and the scroll area gets 20 pixels
    // beyond that.
    scroll->setFixedWidth(Palette_Columns * Palette_Cell + 20);
    palette_view_ = scroll;
    // Called here with the grid still empty, and again whenever Show_Palette gives it entries.
    Fit_Palette_View();
    layout->addWidget(scroll);

    layout->addWidget(Title(this, "Recent_Title", QStringLiteral("Recent colours")));
    // One column for each recent colour the session can hold.
    recent_ = Named(new Swatch_Grid(this, static_cast<int>(Max_Recent_Colours), 27, 22),
                    "Recent_Swatches");
    recent_->On_Click = [this](TColor c, bool shift) { Clicked(c, shift, true); };
    layout->addWidget(recent_);

    sprite_title_ = Title(this, "Sprite_Title", QString());
    layout->addWidget(sprite_title_);
    sprite_ = Named(new Swatch_Grid(this, Used_Columns, 44, 34), "Sprite_Swatches");
    sprite_->On_Click = [this](TColor c, bool shift) { Clicked(c, shift, true); };
    layout->addWidget(sprite_);
    bank_title_ = Title(this, "Bank_Title", QString());
    layout->addWidget(bank_title_);
    bank_ = Named(new Swatch_Grid(this, Used_Columns, 44, 34), "Bank_Swatches");
    bank_->On_Click = [this](TColor c, bool shift) { Clicked(c, shift, true); };
    layout->addWidget(bank_);

    auto* buttons = new QHBoxLayout;
    for (const bool whole_bank : {false, true}) {
        auto* button = Named(new QPushButton(whole_bank ? QStringLiteral("Replace in bank")
                                                        : QStringLiteral("Replace in sprite"),
                                             this),
                             whole_bank ? "Replace_In_Bank" : "Replace_In_Sprite");
        // Clicking a button leaves keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QPushButton::clicked, this, [this, whole_bank] {
            dispatcher_.Run_Feature([this, whole_bank] { Replace(whole_bank); });
        });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    auto* help = new QLabel(
        QStringLiteral("Click a swatch to draw with it, Shift+click to make it the transparent "
                       "colour. To replace a colour, click it among the recent, the sprite's or "
                       "the bank's colours, choose the new drawing colour, then press a Replace "
                       "button, or R (sprite) or Shift+R (bank) outside the colour field."),
        this);
    help->setWordWrap(true);
    layout->addWidget(help);
}

void Colours_Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Post_Refresh does nothing while the window is hidden, so this catches up on every change
    // made meanwhile. Selecting the field's text lets a new colour be typed over the old one.
    Refresh();
    text_->setFocus();
    text_->selectAll();
}

void Colours_Window::Tell(const std::string& text, bool fault) {
    // Faults are shown in dark red, and an empty style sheet returns other messages to the default
    // look.
    note_->setStyleSheet(fault ? QStringLiteral("color: #b00000") : QString());
    note_->setText(QString::fromStdString(text));
}

void Colours_Window::Enter_Colour() {
    const pictures::Typed_Colour typed = pictures::Read_Typed_Colour(text_->text().toStdString());
    // On a bad entry the typed text stays in the field and the parser's reason is shown. A good
    // entry clears the note and becomes the drawing colour, but it is not chosen for replacing.
    if (!typed.Colour) return Tell(typed.Why, true);
    Tell({});
    hooks_.Set_Drawing(*typed.Colour);
}

// Shift sets only the transparent colour and leaves chosen_ alone. Only the recent, sprite and
// bank grids pass in_use, so a palette click changes just the drawing colour. The grids show the
// new chosen_ through Set_Chosen at the next Refresh.
void Colours_Window::Clicked(TColor colour, bool shift, bool in_use) {
    dispatcher_.Run_Feature([&] {
        if (shift) return hooks_.Set_Transparent(colour);
        if (in_use) {
            chosen_ = colour;
            Tell("Chosen to be replaced: " + Hash_Text(colour) +
                 ". Choose the colour to put in its place, then R or Shift+R.");
        }
        hooks_.Set_Drawing(colour);
    });
}

// The dialog is shared with the main window, so its folder is saved, swapped for the palette
// folder and put back afterwards. That way each side reopens where it last was. A cancel or an
// empty file name loads nothing and keeps palette_folder_ as it was.
void Colours_Window::Open_Palette() {
    File_Dialog& dialog = *hooks_.Open;
    // The main window's commands keep their own folder.
    const std::string folder = dialog.InitialDir;
    dialog.Title = "Open a palette";
    dialog.Filter = "Palettes|*.gpl *.pal *.txt *.hex *.png|All files|*";
    dialog.FilterIndex = 1;
    if (!palette_folder_.empty()) dialog.InitialDir = palette_folder_;
    const bool chosen = dialog.Execute() && !dialog.FileName.empty();
    if (chosen) palette_folder_ = dialog.InitialDir;
    dialog.InitialDir = folder;
    if (chosen) Load_Palette(dialog.FileName);
}

// If the file cannot be read, the palette shown before stays and false is returned. If only the
// remembering fails, the palette is still shown and true is returned, with a note that is not
// marked as a fault.
bool Colours_Window::Load_Palette(const std::string& path) {
    pictures::Palette palette;
    try {
        palette = pictures::Read_Palette_File(path);
    } catch (const Error& e) {
        Tell(e.what(), true);
        return false;
    }
    Show_Palette(palette, path);
    try {
        Remember_Palette(hooks_.State_Folder, path);
        Tell({});
    } catch (const Error& e) {
        Tell(std::string("The palette will not be offered at the next start: ") + e.what());
    } catch (const std::filesystem::filesystem_error& e) {
        Tell(std::string("The palette will not be offered at the next start: ") + e.what());
    }
    return true;
}

// A named swatch reads "Name #…" and an unnamed one just the hash text. The title uses the
// palette's own name, or the file name when it has none.
void Colours_Window::Show_Palette(const pictures::Palette& palette, const std::string& path) {
    std::vector<Swatch_Grid::Entry> entries;
    for (const pictures::Swatch& s : palette.Swatches)
        entries.push_back(
            {s.Colour,
             s.Name.empty() ? Hash_Text(s.Colour) : s.Name + " " + Hash_Text(s.Colour),
             {}});
    palette_->Set_Entries(std::move(entries));
    Fit_Palette_View();
    const std::string name =
        palette.Name.empty() ? std::filesystem::path(path).filename().string() : palette.Name;
    palette_name_->setText(QString::fromStdString("Palette: " + Escape_Text(name) + " (" +
                                                  std::to_string(palette.Swatches.size()) +
                                                  " colours)"));
}

// The height is the grid's height, capped at 8 rows of 18 pixels (144), plus 4. A grid 54 pixels
// tall gives 58, and one 360 tall gives 148 with the rest scrolling.
void Colours_Window::Fit_Palette_View() {
    palette_view_->setFixedHeight(std::min(palette_->height(), Palette_Rows_Shown * Palette_Cell) +
                                  4);
}

void Colours_Window::Replace(bool whole_bank) {
    // The drawing colour is read from the session when the replace is made, not when the colour
    // was chosen.
    const TColor to = session_.S.Act_Color;
    const char* where = whole_bank ? "the bank" : "the sprite";
    if (!chosen_)
        return Tell(
            "Click a recent colour or one of the sprite or the bank first, then choose the drawing "
            "colour to put in its place.",
            true);
    if (*chosen_ == to)
        return Tell("The chosen colour is the drawing colour: choose another drawing colour to "
                    "put in its place.",
                    true);
    const int cells = whole_bank ? session_.Replace_In_Bank(*chosen_, to)
                                 : session_.Replace_In_Sprite(*chosen_, to);
    // The session's replace returns how many cells changed. Zero is reported as a plain note, not
    // as a fault.
    if (cells == 0)
        return Tell(std::string("No cell of ") + where + " has " + Hash_Text(*chosen_) + ".");
    Tell(std::to_string(cells) + (cells == 1 ? " cell" : " cells") + " of " + where +
         " turned from " + Hash_Text(*chosen_) + " into " + Hash_Text(to) + ".");
}

// Several changes in one pass of the event loop queue a single Refresh. Refresh clears the flag,
// so a direct Refresh, as on show, that runs first makes the queued call do nothing.
void Colours_Window::Post_Refresh() {
    if (!isVisible() || refresh_posted_) return;
    refresh_posted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (refresh_posted_) Refresh();
        },
        Qt::QueuedConnection);
}

void Colours_Window::Refresh() {
    refresh_posted_ = false;
    const Editor_State& s = session_.S;
    const TColor c = s.Act_Color;
    // The board colour is the drawing colour taken to RGB565 and back, so the swatch shows what
    // the board can hold rather than the exact colour.
    const std::uint16_t word = Color_To_RGB565(c);
    const TColor board = RGB565_To_Full_Color(word);
    const std::uint16_t key = Color_To_RGB565(s.Transp_Color);
    QPalette look = board_swatch_->palette();
    look.setColor(QPalette::Window, To_QColor(board));
    board_swatch_->setPalette(look);
    words_->setText(QString::fromStdString(
        "Drawing " + Hash_Text(c) + ", on the board " + Hash_Text(board) + "\nRGB565 0x" +
        Hex_Digits(word, 4) + ", ARGB1555 0x" + Hex_Digits(RGB565_To_ARGB1555(word, key), 4) +
        (files::Saved_Transparent(c, key) ? " (transparent)" : "")));

    std::vector<Swatch_Grid::Entry> recent;
    for (const TColor r : session_.Recent_Colours())
        recent.push_back({r, Hash_Text(r), {}});
    recent_->Set_Entries(std::move(recent));

    // With no current sprite the sprite list is empty and its title says 0. The bank is counted
    // only over sprites First_Sprite to Last_Sprite.
    const TSprite* sprite = Current_Sprite(s, *session_.Sprites);
    const auto in_sprite =
        sprite ? Colours_In_Use(*sprite, s.Spr_Wide, s.Spr_Height) : std::vector<Colour_Count>{};
    const auto in_bank = Colours_In_Use(*session_.Sprites, s.First_Sprite, s.Last_Sprite);
    sprite_title_->setText(QStringLiteral("Colours of the sprite: %1").arg(in_sprite.size()));
    bank_title_->setText(QStringLiteral("Colours of the bank (sprites %1 to %2): %3")
                             .arg(s.First_Sprite)
                             .arg(s.Last_Sprite)
                             .arg(in_bank.size()));
    sprite_->Set_Entries(Used_Entries(in_sprite));
    bank_->Set_Entries(Used_Entries(in_bank));
    // The chosen mark is set again after the entries are replaced, so a colour that is still in
    // use stays marked.
    sprite_->Set_Chosen(chosen_);
    bank_->Set_Chosen(chosen_);
}

} // namespace pixmoor::ui
