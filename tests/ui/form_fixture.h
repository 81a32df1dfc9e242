#pragma once
// A real window with scripted error box and file dialogs, started the way the
// program starts it, in a folder that holds the shipped palette picture.

#include "form_parts.h"
#include "ui/form1.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace pixmoor::ui::testing {

// Records every error box and answers OK.
class Recording_Box : public Error_Box {
  public:
    bool Show(const std::string& title, const std::string& text) override {
        Titles.push_back(title);
        Texts.push_back(text);
        return Answer_OK;
    }
    void Show_Note(const std::string& title, const std::string& text) override {
        Titles.push_back(title);
        Notes.push_back(text);
    }
    std::vector<std::string> Titles;
    std::vector<std::string> Texts;
    // Plain notes, OK alone.
    std::vector<std::string> Notes;
    bool Answer_OK = true;
};

// A dialog that returns the next scripted name ("" for no choice).
class Scripted_Dialog : public File_Dialog {
  public:
    bool Execute() override {
        Seen.push_back({Title, Filter, FilterIndex, InitialDir});
        FileName = Next.empty() ? std::string() : Next.front();
        if (!Next.empty()) Next.erase(Next.begin());
        if (!FileName.empty()) InitialDir = FileName.substr(0, FileName.find_last_of('/'));
        return !FileName.empty();
    }
    struct Shown {
        std::string Title, Filter;
        int FilterIndex;
        std::string InitialDir;
    };
    std::vector<Shown> Seen;
    std::vector<std::string> Next;
};

// Answers the recovery questions as told and records them.
class Scripted_Prompt : public Recovery_Prompt {
  public:
    bool Ask_Restore(const std::string& text) override {
        Asked.push_back(text);
        return Restore;
    }
    void Tell(const std::string& text) override { Told.push_back(text); }
    bool Ask_Close(const std::string& text) override {
        Close_Asked.push_back(text);
        return Close;
    }
    bool Restore = true;
    bool Close = false;
    std::vector<std::string> Asked;
    std::vector<std::string> Told;
    std::vector<std::string> Close_Asked;
};

// Answers the questions of drops as told (-1 for Cancel) and those of saves
// onto existing files (Yes unless told No), and records them and the notes.
class Scripted_Questions : public Question_Box {
  public:
    int Ask(const std::string& text, const std::vector<std::string>& answers) override {
        Asked.push_back(text);
        Answers.push_back(answers);
        return Answer;
    }
    bool Ask_Yes_No(const std::string& text) override {
        Asked_Yes_No.push_back(text);
        return Yes;
    }
    void Note(const std::string& text) override { Notes.push_back(text); }
    std::optional<int> Ask_Number(const std::string& text, int min, int max, int value) override {
        Asked_Numbers.push_back({text, min, max, value});
        return Number;
    }
    std::optional<std::string> Ask_Text(const std::string& text,
                                        const std::string& value) override {
        Asked_Texts.push_back({text, value});
        return Text;
    }
    int Answer = -1;
    std::optional<int> Number;
    std::optional<std::string> Text;
    std::vector<std::pair<std::string, std::string>> Asked_Texts;
    struct Number_Question {
        std::string Text;
        int Min, Max, Value;
    };
    std::vector<Number_Question> Asked_Numbers;
    std::vector<std::string> Asked;
    std::vector<std::vector<std::string>> Answers;
    std::vector<std::string> Notes;
    bool Yes = true;
    std::vector<std::string> Asked_Yes_No;
};

// Everything a failed or skipped command must leave as it was.
struct Window_State {
    std::vector<TSprite> bank;
    std::int16_t last_sprite;
    std::int32_t act_sprite, spr_wide, spr_height;
    bool fixed_size;
    TColor transp_color;
    std::uint16_t transp_565;
    std::string last_text, number_text, wide_text, height_text;
    int number_pos, number_max, wide_pos, height_pos;
    QImage canvas, swatch;
};

// The first message text of an error box, without the explanation lines.
std::string First_Line(const std::string& text);

class Form_Test : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the window and runs its creation handler through the dispatcher.
    void Start(bool with_palette = true);
    // Start, then the window shown and active, for tests of keys and the
    // clipboard.
    void Start_Shown();

    // The window's parts, while it lives.
    Form_Parts& F() const { return *parts_; }
    TSprite& Sprite(int n) { return (*F().Sprites)[static_cast<std::size_t>(n)]; }
    Window_State Take();
    void Expect_Unchanged(const Window_State& was, const std::string& why);
    // A state far from the defaults: sprite 7 current at 12 x 9, Last Sprite
    // 20, a transparent colour (magenta) and key (0x1234) of its own.
    void Move_Away_From_Defaults();
    // Enter in an edit field after setting its text.
    void Type_And_Enter(TEdit* edit, const std::string& text);
    // The swatch and the R, G, B labels show c, as when the pointer leaves
    // the palette with c the drawing colour; the drawing colour stays.
    void Show_Colour(TColor c);
    // The current sprite drawn again as the bank holds it, as selecting it
    // again does.
    void Show_Sprite_Again() { F().ScrollSpriteNum->User_Drag_To(F().ScrollSpriteNum->Position()); }
    // The canvas pixel at (px, py), as 0x00BBGGRR.
    TColor Canvas(int px, int py) const { return F().ImgSprite->Pixel(px, py); }
    // Cell (x, y) of the current sprite painted in colour with a click of the
    // left button.
    void Paint(int x, int y, TColor colour);
    // A key with Ctrl as the user presses it, with the keyboard focus on
    // `where` (a button of the window when none).
    void Ctrl_Key(Qt::Key key, QWidget* where = nullptr);
    // The window's caption.
    std::string Caption() const { return F().Window.windowTitle().toStdString(); }

    // Files in the test's own folder, the current folder.
    std::string Path(const std::string& name) const;
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    void Write(const std::string& name, const std::string& text) const;
    std::vector<std::uint8_t> Read(const std::string& name) const;

    // The recovery copies of the windows of this test.
    std::string State_Folder() const;

    Recording_Box box_;
    Scripted_Prompt prompt_;
    Scripted_Questions questions_;
    Scripted_Dialog* open_ = nullptr;
    Scripted_Dialog* save_ = nullptr;
    int terminated_ = 0;
    // The program the window is started as, and whether its folder can be
    // written (as a copy of its own can): the file dialogs start there.
    std::string program_path_ = "/opt/pixmoor/bin/pixmoor";
    bool program_folder_writable_ = true;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<Form_Parts> parts_;
    QTemporaryDir folder_;
    QString old_folder_;
};

} // namespace pixmoor::ui::testing
