// Loading and saving banks, and importing text sprites. Every file is read
// and checked whole before anything changes, so a bad file leaves the bank,
// the state and the controls as they were; a save replaces its file only
// once every byte is written.

#include "core/integer_text.h"
#include "files/binary_bank.h"
#include "files/file_io.h"
#include "files/text_import.h"
#include "session/bank_file_rules.h"
#include "ui/form1.h"

#include <algorithm>

namespace pixmoor::ui {

namespace {

using files::Pixel_Encoding;

} // namespace

void TForm1::Show_Loaded_Bank(const std::vector<TSprite>& sprites, std::int16_t last_sprite) {
    session_.Put_Sprites(sprites);
    session_.Set_Last_Sprite(last_sprite);
    ScrollSpriteNum->Set_Max(S.Last_Sprite);
    EditLastSprite->Set_Text(Int_To_Text(S.Last_Sprite));
    ScrollSpriteNum->Set_Position(S.First_Sprite);
    // The first sprite with its own size, whatever Fixed Size says; the
    // canvas shows the working size, the bars the sprite's own.
    session_.Show_Sprite(S.First_Sprite, false);
    EditSprNum->Set_Text(Int_To_Text(S.Act_Sprite));
    const TSprite& first = (*Sprites)[static_cast<std::size_t>(S.First_Sprite)];
    ScrollWide->Set_Position(first.Wide);
    ScrollHeight->Set_Position(first.Height);
}

void TForm1::Open_Bank_File(Pixel_Encoding encoding) {
    const auto file = files::Read_Bank_File(S.File_Name);
    const Bank_Load bank = Load_Bank_Bytes(file.Bytes, encoding, S.Transp_565);
    Show_New_Bank(bank.Sprites, bank.Transp_565, bank.Transp_Color);
    session_.Remember_File(encoding);
    session_.Bank_Matches_File();
}

// The transparent colour is set before the sprites are shown, so their
// showing draws with it.
void TForm1::Show_New_Bank(const std::vector<TSprite>& sprites, std::uint16_t transp_565,
                           TColor transp_color) {
    Init_Variables();
    // The left button paints black after the reset; the swatch says so.
    Show_Color(S.Act_Color);
    S.First_Sprite = 0;
    ScrollSpriteNum->Set_Min(S.First_Sprite);
    S.Transp_565 = transp_565;
    session_.Set_Transparent(transp_color);
    Fill_Swatch(ImgTransparent, S.Transp_Color);
    Show_Loaded_Bank(sprites, To_Int16(static_cast<std::int32_t>(sprites.size()) - 1));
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

void TForm1::Show_Imported(const std::vector<TSprite>& sprites, std::int16_t last_sprite) {
    S.First_Sprite = 0;
    session_.Set_Transparent(Transp_Color_After_Import);
    Fill_Swatch(ImgTransparent, S.Transp_Color);
    Show_Loaded_Bank(sprites, last_sprite);
}

void TForm1::Open_2_Color() {
    const auto bytes = files::Read_Text_File(S.File_Name);
    const files::Text_Import imported = files::Import_2_Color(bytes);
    Init_Variables();
    Show_Color(S.Act_Color);
    Show_Imported(imported.Sprites, imported.Last_Sprite);
    // The bank is the text file's now; it has no format to save again in.
    session_.Remember_File(std::nullopt);
    session_.Bank_Matches_File();
}

// Keeps the bank and the state: its bar writes may select sprites, and with
// Fixed Size on each selected sprite takes the fixed size. The bank mixes the
// file with what was there, so it is not taken as saved.
void TForm1::Open_8_Color() {
    const auto bytes = files::Read_Text_File(S.File_Name);
    const files::Text_Import imported = files::Import_8_Color(bytes, *Sprites);
    Show_Imported(imported.Sprites, imported.Last_Sprite);
}

} // namespace pixmoor::ui
