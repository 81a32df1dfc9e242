#pragma once
// The main window. It owns every control and shows the editing session (the
// bank, the editor state, the history, the recovery copy, the last file):
// its handlers read and write controls and call the session's commands, each
// user action one step, and it draws what the session announces. Its
// definition is split by subsystem over the form1_*.cpp files.

#include "session/editing_session.h"
#include "ui/form1_controls.h"
#include "ui/form_services.h"
#include "ui/logic/mouse_button.h"
#include "ui/logic/window_state.h"
#include "ui/toolkit/dispatch.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;

namespace pixmoor::ui {

class Form_Tools;
struct Clipboard_Content;

class TForm1 : public QWidget, private Form1_Controls {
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
    // The bank, the state, the history and the recovery copy the window shows.
    Editing_Session& Session() { return session_; }
    // The window's own variables (the pointer's cell, zoom, palette, ...).
    const Window_State& Variables() const { return W; }

    // Run once each, in this order, after the window is shown.
    void Offer_Recovery();
    void Open_Command_Line(const std::vector<std::string>& arguments);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    friend class Form_Tools;
    friend class Form_Bank_View;
    friend class Form_Live_Link;

    // The bank, the state shared by every handler, the history, the recovery
    // copy and the last file.
    Editing_Session session_;
    Editor_State& S = session_.S;
    Bank_Ptr& Sprites = session_.Sprites;
    Window_State W;
    // The button of the last press on the canvas; not reset.
    TMouseButton Mouse_Button = mbLeft;
    // Set while controls are shown a new state: their handlers stay quiet.
    bool showing_state_ = false;
    void Show_Quietly(const std::function<void()>& writes);

    // Bank and state (reset and clear).
    void Init_Variables();
    void Reset_Window_Variables();
    void Show_Reset_State();
    void Butt_ClearAllClick();
    void Butt_ClearThisClick();

    // Canvas. Show_Change draws what the session announces it changed.
    void Show_Change(const Session_Change& change);
    void Clear_Canvas();
    void Redraw_Grid();
    void Redraw_Actual_Sprite(std::int32_t sprite);
    void Show_Sprite_Pixel(std::int32_t x, std::int32_t y);
    void Fill_Swatch(TImage* image, TColor c);

    // Pixel editing.
    void Set_Sprite_Pixel(std::int32_t x, std::int32_t y);
    void ImgSpriteMouseMove(int x, int y);
    void ImgSpriteMouseDown(TMouseButton button);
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
    void EditLastSpriteKeyDown(int key);
    // Ctrl+G asks for a sprite's number; comma and period step the bar.
    void Install_Sprite_Keys();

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
    // Shows a bank that replaced the whole one (a load, a 2-colour import,
    // a sheet), or an 8-colour import over the bank.
    void Show_New_Bank();
    void Show_Imported_Over_Bank();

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

    // What the session asks of the window: the view a user sees, and the
    // writes that show a step's view again.
    View_State Current_View() const;
    void Show_View(const View_State& view, bool with_fixed_size);
    void Tell_Copy_Lost(const std::string& why);
    bool Confirm_Close();
    void Install_History_Keys();

    // The clipboard, dropped files, Ctrl+S and the file's name in the caption.
    void Install_Exchange(Question_Box* questions);
    void Show_Caption();
    void Copy_Sprite();
    void Paste(const Clipboard_Content& content, QLineEdit* field);
    void Save_Again();
    void Open_Dropped(const std::vector<std::string>& paths, bool only_files);
    std::string Open_Png_Sheet(const std::string& path);

    void Build_Panel2(QWidget* panel);
    void Build_Panel1(QWidget* panel);
    void Build_Panel3(QWidget* panel);
    void Build_Panel4(QWidget* panel);
    void Wire_Handlers();
    void Set_Tab_Order();
    void Run_File_Command(File_Dialog& dialog, const char* title, const char* filter,
                          int filter_index, const std::function<void()>& operation);
    std::optional<bool> May_Save_To(const std::string& path, bool chosen_in_dialog);

    std::unique_ptr<Error_Box> own_box_;
    std::function<void()> terminate_;
    Dispatcher dispatcher_;
    std::string program_path_;
    std::function<bool(const std::string&)> folder_writable_;

    Recovery_Prompt* prompt_ = nullptr;
    std::unique_ptr<Recovery_Prompt> own_prompt_;
    // Unsaved work reaches its recovery copy a moment after a change.
    QTimer* recovery_timer_ = nullptr;
    Question_Box* questions_ = nullptr;
    std::unique_ptr<Question_Box> own_questions_;
    // The drawing tools, onion skin and preview (form1_tools.cpp); a child.
    Form_Tools* tools_ = nullptr;
};

} // namespace pixmoor::ui
