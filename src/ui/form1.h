#pragma once
// The main window. It owns every control and shows the editing session (the
// bank, the editor state, the history, the recovery copy, the last file); it
// sequences the handlers: read and write controls, call the plain routines,
// forward each change to the session as one step, redraw. Its definition is
// split by subsystem over the form1_*.cpp files.

#include "core/sprite.h"
#include "core/transforms.h"
#include "ui/logic/editing_session.h"
#include "ui/logic/mouse_button.h"
#include "ui/logic/view_state.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/dispatch.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/image.h"
#include "ui/toolkit/message_boxes.h"
#include "ui/toolkit/question_box.h"
#include "ui/toolkit/scroll_bar.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractSlider;
class QLabel;
class QTimer;

namespace pixmoor::files {
struct Text_Import;
} // namespace pixmoor::files

namespace pixmoor::pictures {
struct Sheet;
}

namespace pixmoor::ui {

class Form_Tools;

// What the window needs from outside; tests script each of them.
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
};

class TForm1 : public QWidget {
  public:
    static constexpr int Client_Width = 721;
    static constexpr int Client_Height = 617;
    static constexpr const char* Caption =
        "Pixmoor for STM32F7 Discovery Orlanto implementation version 2.2";

    explicit TForm1(Form_Services services = {});
    ~TForm1() override;

    // The window's creation handler, run once through the dispatcher.
    void FormCreate();

    Dispatcher& Events() { return dispatcher_; }

    // Offers to restore the work a program that is gone left unsaved; run
    // once, after the window is shown.
    void Offer_Recovery();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // Tests reach the window's parts only through this type, which the
    // widget tests define.
    friend struct Form_Test_Access;
    friend class Step_Scope;
    friend class Form_Tools;

    // The bank, the state shared by every handler, the history, the recovery
    // copy and the last file.
    Editing_Session session_;
    Editor_State& S = session_.S;
    Bank_Ptr& Sprites = session_.Sprites;
    // The button of the last press on the canvas; not reset.
    TMouseButton Mouse_Button = mbLeft;

    // Bank and state (reset and clear).
    void Init_Variables();
    void Butt_ClearAllClick();
    void Butt_ClearThisClick();

    // Canvas.
    void Redraw_Grid();
    void Redraw_Actual_Sprite(std::int32_t sprite);
    void Show_Sprite_Pixel(std::int32_t x, std::int32_t y);
    void Fill_Swatch(TImage* image, TColor c);

    // Pixel editing.
    void Set_Sprite_Pixel(std::int32_t x, std::int32_t y);
    void ImgSpriteMouseMove(int x, int y);
    void ImgSpriteMouseDown(TMouseButton button);
    // The cell's colour becomes the drawing colour (the middle button, the
    // picker); a cell outside the sprite's 32 x 32 cells picks nothing.
    void Pick_Color_At(std::int32_t x, std::int32_t y);
    void ImgSpriteMouseUp();
    void ImgSpriteClick();
    void ImgSpriteMouseLeave();

    // Selection and size.
    void ScrollSpriteNumChange();
    void ScrollSpriteNumScroll();
    void ScrollWideChange();
    void ScrollHeightChange();
    void Check_FixedSizeChange();
    void Size_Bar_Change(const TScrollBar& bar, std::int32_t& working, TEdit* display,
                         std::uint16_t TSprite::*field);
    void EditLastSpriteKeyDown(int key);

    // Palette.
    void Create_Palette16();
    void ImgPalette16MouseMove(int x, int y);
    void ImgPalette16Click();
    void ImgPalette16MouseLeave();
    void ButtTransparentClick();
    void Show_Color(TColor c);

    // Bank files and imports, on the file named by File_Name.
    void Open_File16_New2();
    void Open_File_RGB565();
    void Save_File_New2();
    void Save_File_RGB565();
    void Open_2_Color();
    void Open_8_Color();
    void Open_Bank_File(files::Pixel_Encoding encoding);
    void Save_Bank_File(files::Pixel_Encoding encoding);
    void Show_Imported(const files::Text_Import& imported);
    // The steps a load or import takes once its file has been read and
    // checked: the sprites from 0 on, Last_Sprite, the bars and the sizes.
    void Show_Loaded_Bank(const std::vector<TSprite>& sprites, std::int16_t last_sprite);
    // A load's steps from its reset on, for sprites that replace the bank.
    void Show_New_Bank(const std::vector<TSprite>& sprites, std::uint16_t transp_565,
                       TColor transp_color);

    // File commands.
    void ButtLoadNewClick();
    void ButtLoad565Click();
    void ButtSaveNewClick();
    void ButtSave565Click();
    void ButtImport2bitClick();
    void ButtImport3bitClick();

    // Transforms and copies.
    void Butt_CopyPrevClick();
    void Butt_CopyNextClick();
    void Butt_CopyBlockClick();
    void Txt_CopyFromKeyDown(int key);
    void Txt_CopyToKeyDown(int key);
    void Txt_CopyAtPosKeyDown(int key);
    // What every transform button runs, for the operation of its row in the
    // transforms' table.
    void Transform_Current(Sprite_Transform transform);

    // Animation.
    void Butt_PlayForwardClick();
    void Butt_PlayReverseClick();
    void Butt_PlayLoopClick();
    void Butt_PlayPingPongClick();
    void Butt_PlayStopClick();
    void Tmr_SpeedTimer();
    void Scroll_SpeedChange();
    void Txt_Anim_StartKeyDown(int key);
    void Txt_Anim_EndKeyDown(int key);
    void Start_Mode(std::int32_t mode);

    // The history of changes to the bank. Undo_Step and Redo_Step are what
    // the undo and redo keys run.
    void Undo_Step() { session_.Undo_Step(); }
    void Redo_Step() { session_.Redo_Step(); }
    const History& Steps() const { return session_.Steps(); }
    // The bank holds changes made since the start, the last load or 2-colour
    // import, or the last successful save.
    bool Has_Unsaved_Changes() const { return session_.Has_Unsaved_Changes(); }
    // Writes the recovery copy now while there are unsaved changes, else
    // removes it, and waits until that is done (normally it is done on a
    // thread of its own a moment after each change).
    void Update_Recovery() { session_.Update_Recovery(); }
    // A load, a 2-colour import or a save made the bank equal to a file.
    void Bank_Matches_File() { session_.Bank_Matches_File(); }

    // Panel2: files, sizes and the canvas.
    TEdit* EditSprWide = nullptr;
    TEdit* EditSprHeight = nullptr;
    TEdit* EditPosX = nullptr;
    TEdit* EditPosY = nullptr;
    TScrollBar* ScrollWide = nullptr;
    TScrollBar* ScrollHeight = nullptr;
    TScrollBar* ScrollSpriteNum = nullptr;
    TEdit* EditSprNum = nullptr;
    TEdit* EditLastSprite = nullptr;
    TButton* Butt_ClearAll = nullptr;
    TButton* Butt_ClearThis = nullptr;
    TCheckBox* Check_FixedSize = nullptr;
    TButton* ButtLoadNew = nullptr;
    TButton* ButtSaveNew = nullptr;
    TButton* ButtImport2bit = nullptr;
    TButton* ButtImport3bit = nullptr;
    TButton* ButtSave565 = nullptr;
    TButton* ButtLoad565 = nullptr;
    TImage* ImgSprite = nullptr;

    // Panel1: transforms and copies.
    TButton* Butt_CopyPrev = nullptr;
    TButton* Butt_CopyNext = nullptr;
    // One button per row of the transforms' table, in the table's order.
    std::array<TButton*, Transform_Count> Transform_Buttons{};
    TButton* Transform_Button(Sprite_Transform transform) const {
        return Transform_Buttons[static_cast<std::size_t>(transform)];
    }
    TEdit* Txt_CopyFrom = nullptr;
    TEdit* Txt_CopyTo = nullptr;
    TEdit* Txt_CopyAtPos = nullptr;
    TButton* Butt_CopyBlock = nullptr;

    // Panel3: animation.
    TButton* Butt_PlayForward = nullptr;
    TButton* Butt_PlayReverse = nullptr;
    TButton* Butt_PlayLoop = nullptr;
    TButton* Butt_PlayPingPong = nullptr;
    TButton* Butt_PlayStop = nullptr;
    TScrollBar* Scroll_Speed = nullptr;
    TEdit* Edit_Speed = nullptr;
    TEdit* Txt_Anim_Start = nullptr;
    TEdit* Txt_Anim_End = nullptr;

    // Panel4: palette and colours.
    TButton* ButtTransparent = nullptr;
    TImage* ImgPalette16 = nullptr;
    TImage* ImgActcolor = nullptr;
    TImage* ImgTransparent = nullptr;
    QLabel* Lbl_R = nullptr;
    QLabel* Lbl_G = nullptr;
    QLabel* Lbl_B = nullptr;
    QLabel* Mouse_Help_Labels[3] = {}; // left, middle, right

    // Components without a place in the window. The dialogs are services
    // handed in (scripted in tests); they hold no connection to the window.
    std::unique_ptr<File_Dialog> F_Open;
    std::unique_ptr<File_Dialog> F_Save;
    TTimer* Tmr_Speed = nullptr;

    // What the session asks of the window: the view a user sees, and the
    // writes that show a step's view again.
    View_State Current_View() const;
    void Show_View(const View_State& view, bool with_fixed_size);
    void Sync_Shadow(std::int32_t sprite) { session_.Sync_Shadow(sprite); }
    // Says in the window that unsaved work has no recovery copy, and why.
    void Tell_Copy_Lost(const std::string& why);
    // Whether the window may close: asks first when unsaved work has no copy.
    bool Confirm_Close();
    void Install_History_Keys();
    // A stroke of the mouse is one step from the press to the release.
    void Begin_Stroke() { session_.Begin_Stroke(); }
    void End_Stroke() { session_.End_Stroke(); }

    // The clipboard, dropped files, Ctrl+S and the file's name in the caption.
    // A paste or a drop returns a note to show once its step is over.
    void Install_Exchange(Question_Box* questions);
    void Show_Caption();
    void Remember_File(std::optional<files::Pixel_Encoding> format) {
        session_.Remember_File(format);
    }
    void Copy_Sprite();
    std::string Paste_Sprite();
    std::string Paste_Picture(const pictures::Sheet& picture);
    void Save_Again();
    void Open_Dropped(const std::vector<std::string>& paths, bool only_files);
    std::string Open_Png_Sheet(const std::string& path);

    void Build_Panel2(QWidget* panel);
    void Build_Panel1(QWidget* panel);
    void Build_Panel3(QWidget* panel);
    void Build_Panel4(QWidget* panel);
    void Wire_Handlers();
    void Set_Tab_Order();
    TButton* Make_Button(QWidget* panel, const char* caption, int left, int top, int width,
                         int height);
    struct Bar_Settings {
        int Min, Max, Position, Small_Change, Large_Change;
    };
    TScrollBar* Make_Bar(QAbstractSlider* widget, QRect place, Bar_Settings settings);
    TEdit* Make_Edit(QWidget* panel, const char* text, int left, int top, int width, int height,
                     bool read_only);
    // Runs the file command of one row: dialog settings, the dialog, the
    // no-choice sentinel, then the operation.
    void Run_File_Command(File_Dialog& dialog, const char* title, const char* filter,
                          int filter_index, const std::function<void()>& operation);

    std::unique_ptr<Error_Box> own_box_;
    std::function<void()> terminate_;
    Dispatcher dispatcher_;
    std::string program_path_;

    Recovery_Prompt* prompt_ = nullptr;
    std::unique_ptr<Recovery_Prompt> own_prompt_;
    // Unsaved work reaches its recovery copy a moment after a change.
    QTimer* recovery_timer_ = nullptr;
    Question_Box* questions_ = nullptr;
    std::unique_ptr<Question_Box> own_questions_;
    // The drawing tools, onion skin and preview (form1_tools.cpp); a child.
    Form_Tools* tools_ = nullptr;
};

// Everything that changes the bank while one lives is a single step of the
// window's session.
class Step_Scope : public pixmoor::Step_Scope {
  public:
    using pixmoor::Step_Scope::Step_Scope;
    explicit Step_Scope(TForm1& form) : pixmoor::Step_Scope(form.session_) {}
};

} // namespace pixmoor::ui
