// Start-up, the reset of bank and state, Clear All and Clear This Sprite.

#include "core/integer_text.h"
#include "ui/form1.h"
#include "ui/logic/program_folders.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <filesystem>
#include <utility>

namespace pixmoor::ui {

namespace {

// The folder of a program file, with its trailing separator.
std::string Folder_With_Separator(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() || folder == "/" ? folder : folder + "/";
}

} // namespace

void TForm1::FormCreate() {
    move(100, 100);
    const std::string program = program_path_.empty()
                                    ? QCoreApplication::applicationFilePath().toStdString()
                                    : program_path_;
    W.App_Dir = Folder_With_Separator(program);
    std::error_code no_folder;
    const std::string start =
        First_Dialog_Folder(W.App_Dir, std::filesystem::current_path(no_folder), folder_writable_);
    F_Open->InitialDir = start;
    F_Save->InitialDir = start;
    S.Title = Caption;
    Init_Variables();
    // The canvas is black from the start, also when the palette cannot be
    // read and no grid is drawn.
    Clear_Canvas();
    Create_Palette16();
    Redraw_Grid();
}

void TForm1::Init_Variables() {
    Reset_Window_Variables();
    session_.Reset_State();
    Show_Reset_State();
}

void TForm1::Reset_Window_Variables() {
    W.Pos_X = 0;
    W.Pos_Y = 0;
    W.Zoom = 10;
    W.Anim_Mode = 0;
    W.Anim_Frame = 0;
    W.Anim_Speed = 100;
    W.Copy_From = 0;
    W.Copy_To = 0;
    W.Copy_At_Pos = 0;
}

void TForm1::Show_Quietly(const std::function<void()>& writes) {
    const bool was = std::exchange(showing_state_, true);
    const auto restore = qScopeGuard([this, was] { showing_state_ = was; });
    writes();
}

// The controls are written with their handlers quiet: the state is already
// what they show. The sprite bar keeps its range.
void TForm1::Show_Reset_State() {
    Show_Quietly([this] {
        setWindowTitle(QString::fromStdString(S.Title));
        ScrollWide->Set_Position(S.Spr_Wide);
        ScrollHeight->Set_Position(S.Spr_Height);
        Fill_Swatch(ImgTransparent, S.Transp_Color);
        Tmr_Speed->Set_Enabled(false);
        Tmr_Speed->Set_Interval(100);
        EditLastSprite->Set_Text(Int_To_Text(S.Last_Sprite));
        ScrollSpriteNum->Set_Position(S.First_Sprite);
        EditSprNum->Set_Text(Int_To_Text(S.First_Sprite));
        EditSprWide->Set_Text(Int_To_Text(S.Spr_Wide));
        EditSprHeight->Set_Text(Int_To_Text(S.Spr_Height));
        Txt_CopyFrom->Set_Text("0");
        Txt_CopyTo->Set_Text("0");
        Txt_CopyAtPos->Set_Text("0");
        Check_FixedSize->Set_Checked(false);
    });
}

void TForm1::Butt_ClearAllClick() {
    Init_Variables();
    // The left button paints black after the reset; the swatch says so.
    Show_Color(S.Act_Color);
    session_.Show_Current();
}

void TForm1::Butt_ClearThisClick() {
    session_.Clear_Current();
}

} // namespace pixmoor::ui
