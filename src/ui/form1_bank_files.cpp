// Loading and saving banks, and importing text sprites: the session reads
// and checks each file whole before anything changes, so a bad file leaves
// the bank, the state and the controls as they were; a save replaces its
// file only once every byte is written. The window then shows the new state.

#include "core/integer_text.h"
#include "ui/form1.h"

namespace pixmoor::ui {

namespace {

using files::Pixel_Encoding;

} // namespace

// Keeps the bank and the state: these bar writes run their handlers, which
// may select sprites, and with Fixed Size on each sprite they select takes
// the fixed size. Then the first sprite is current with its own size, whatever
// Fixed Size says; the canvas shows the working size, the bars the sprite's
// own.
void TForm1::Show_Imported_Over_Bank() {
    Fill_Swatch(ImgTransparent, S.Transp_Color);
    ScrollSpriteNum->Set_Max(S.Last_Sprite);
    EditLastSprite->Set_Text(Int_To_Text(S.Last_Sprite));
    ScrollSpriteNum->Set_Position(S.First_Sprite);
    session_.Show_Sprite(S.First_Sprite, false);
    EditSprNum->Set_Text(Int_To_Text(S.Act_Sprite));
    const TSprite& first = (*Sprites)[static_cast<std::size_t>(S.First_Sprite)];
    ScrollWide->Set_Position(first.Wide);
    ScrollHeight->Set_Position(first.Height);
}

// A bank that replaced the whole one: the window's own variables start
// afresh, and every control shows the session's new state.
void TForm1::Show_New_Bank() {
    Reset_Window_Variables();
    Show_Reset_State();
    // The left button paints black after the reset; the swatch says so.
    Show_Color(S.Act_Color);
    Show_Quietly([this] {
        ScrollSpriteNum->Set_Min(S.First_Sprite);
        ScrollSpriteNum->Set_Max(S.Last_Sprite);
        EditLastSprite->Set_Text(Int_To_Text(S.Last_Sprite));
        ScrollSpriteNum->Set_Position(S.First_Sprite);
        EditSprNum->Set_Text(Int_To_Text(S.Act_Sprite));
    });
}

void TForm1::Open_Bank_File(Pixel_Encoding encoding) {
    session_.Open_Bank(S.File_Name, encoding);
    Show_New_Bank();
}

void TForm1::Open_File16_New2() {
    Open_Bank_File(Pixel_Encoding::ARGB1555);
}
void TForm1::Open_File_RGB565() {
    Open_Bank_File(Pixel_Encoding::RGB565);
}

void TForm1::Save_Bank_File(Pixel_Encoding encoding) {
    session_.Save_Bank(S.File_Name, encoding,
                       [this] { return Read_Integer(EditLastSprite->Text()); });
}

void TForm1::Save_File_New2() {
    Save_Bank_File(Pixel_Encoding::ARGB1555);
}
void TForm1::Save_File_RGB565() {
    Save_Bank_File(Pixel_Encoding::RGB565);
}

void TForm1::Open_2_Color() {
    session_.Import_2_Color(S.File_Name);
    Show_New_Bank();
}

// The bank mixes the file with what was there, so it is not taken as saved.
void TForm1::Open_8_Color() {
    session_.Import_8_Color(S.File_Name);
    Show_Imported_Over_Bank();
}

} // namespace pixmoor::ui
