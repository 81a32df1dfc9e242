// Start-up, the reset of bank and state, Clear All and Clear This Sprite.

#include "core/integer_text.h"
#include "ui/form1.h"
#include "ui/logic/program_folders.h"

#include <QCoreApplication>

#include <filesystem>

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
    S.App_Dir = Folder_With_Separator(program);
    std::error_code no_folder;
    const std::string start =
        First_Dialog_Folder(S.App_Dir, std::filesystem::current_path(no_folder), folder_writable_);
    F_Open->InitialDir = start;
    F_Save->InitialDir = start;
    S.Title = Caption;
    Init_Variables();
    Create_Palette16();
    Redraw_Grid();
}

void TForm1::Init_Variables() {
    setWindowTitle(QString::fromStdString(S.Title));
    S.Max_Sprite = 499;
    S.Spr_Wide = 32;
    S.Spr_Height = 32;
    S.Fix_Wide = S.Spr_Wide;
    S.Fix_Height = S.Spr_Height;
    // These writes run the size handlers when the bars move.
    ScrollWide->Set_Position(32);
    ScrollHeight->Set_Position(32);
    S.Fixed_Size = false;
    S.Pos_X = 0;
    S.Pos_Y = 0;
    S.Act_Color = 0;
    S.Transp_Color = 0;
    Fill_Swatch(ImgTransparent, S.Transp_Color);
    S.Act_Sprite = 0;
    S.Mouse_Held = false;
    S.Zoom = 10;
    S.First_Sprite = 0;
    S.Last_Sprite = To_Int16(S.Max_Sprite);
    Tmr_Speed->Set_Enabled(false);
    Tmr_Speed->Set_Interval(100);
    S.Anim_Start = 0;
    S.Anim_End = 1;
    S.Anim_Mode = 0;
    S.Anim_Frame = 0;
    S.Anim_Speed = 100;
    // The handlers above may have changed the working size; the bank is reset
    // at the default size whatever they did.
    S.Spr_Wide = 32;
    S.Spr_Height = 32;
    session_.Reset_Bank();
    EditLastSprite->Set_Text(Int_To_Text(S.Last_Sprite));
    ScrollSpriteNum->Set_Position(S.First_Sprite);
    EditSprNum->Set_Text(Int_To_Text(S.First_Sprite));
    EditSprWide->Set_Text(Int_To_Text(S.Spr_Wide));
    EditSprHeight->Set_Text(Int_To_Text(S.Spr_Height));
    S.Copy_From = 0;
    S.Copy_To = 0;
    S.Copy_At_Pos = 0;
    Txt_CopyFrom->Set_Text("0");
    Txt_CopyTo->Set_Text("0");
    Txt_CopyAtPos->Set_Text("0");
    Check_FixedSize->Set_Checked(false);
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
