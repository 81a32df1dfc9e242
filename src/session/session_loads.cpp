// The session's loads and imports: each reads and checks its file whole
// before anything changes, so a bad file leaves the bank and the state as
// they were, then puts the sprites in place as one step.

#include "files/binary_bank.h"
#include "files/file_io.h"
#include "files/text_import.h"
#include "pictures/png_codec.h"
#include "session/bank_file_rules.h"
#include "session/editing_session.h"

namespace pixmoor {

void Editing_Session::Reset_State() {
    S.Max_Sprite = 499;
    S.Spr_Wide = 32;
    S.Spr_Height = 32;
    S.Fix_Wide = S.Spr_Wide;
    S.Fix_Height = S.Spr_Height;
    S.Fixed_Size = false;
    S.Act_Color = 0;
    S.Transp_Color = 0;
    S.Act_Sprite = 0;
    S.Mouse_Held = false;
    S.First_Sprite = 0;
    S.Last_Sprite = To_Int16(S.Max_Sprite);
    S.Anim_Start = 0;
    S.Anim_End = 1;
    Reset_Bank();
    Session_Change change;
    change.State = true;
    Announce(change);
}

void Editing_Session::Replace_Bank(const std::vector<TSprite>& sprites, std::int16_t last_sprite,
                                   std::optional<std::uint16_t> transp_565, TColor transp_color) {
    const Step_Scope step(*this);
    Reset_State();
    S.First_Sprite = 0;
    if (transp_565) S.Transp_565 = *transp_565;
    Set_Transparent(transp_color);
    Put_Sprites(sprites);
    Set_Last_Sprite(last_sprite);
    // The first sprite with its own size: Fixed Size is off after the reset.
    Show_Sprite(S.First_Sprite, false);
}

namespace {

std::int16_t Last_Of(const std::vector<TSprite>& sprites) {
    return To_Int16(static_cast<std::int32_t>(sprites.size()) - 1);
}

} // namespace

void Editing_Session::Open_Bank(const std::string& path, files::Pixel_Encoding encoding) {
    const auto file = files::Read_Bank_File(path);
    const Bank_Load bank = Load_Bank_Bytes(file.Bytes, encoding, S.Transp_565);
    const Step_Scope step(*this);
    Replace_Bank(bank.Sprites, Last_Of(bank.Sprites), bank.Transp_565, bank.Transp_Color);
    Remember_File(encoding);
    Bank_Matches_File();
}

void Editing_Session::Import_2_Color(const std::string& path) {
    const files::Text_Import imported = files::Import_2_Color(files::Read_Text_File(path));
    const Step_Scope step(*this);
    // The key stays; only the transparent colour is the import's.
    Replace_Bank(imported.Sprites, imported.Last_Sprite, std::nullopt, Transp_Color_After_Import);
    // The bank is the text file's now; it has no format to save again in.
    Remember_File(std::nullopt);
    Bank_Matches_File();
}

void Editing_Session::Import_8_Color(const std::string& path) {
    const files::Text_Import imported =
        files::Import_8_Color(files::Read_Text_File(path), *Sprites);
    S.First_Sprite = 0;
    Set_Transparent(Transp_Color_After_Import);
    Put_Sprites(imported.Sprites);
    Set_Last_Sprite(imported.Last_Sprite);
}

pictures::Sheet_Cut Editing_Session::Open_Sheet(const std::string& path) {
    const auto bytes = files::Read_File_Bytes(path, files::Picture_File_Limit, "pictures");
    pictures::Sheet_Cut cut = pictures::Cut_Picture(
        pictures::Make_Png_Codec()->Decode_Picture(bytes), {S.Spr_Wide, S.Spr_Height},
        std::nullopt, pictures::Default_Alpha_Threshold, S.Transp_Color);
    Replace_Bank(cut.Sprites, Last_Of(cut.Sprites), Color_To_RGB565(cut.Transparent),
                 cut.Transparent);
    return cut;
}

} // namespace pixmoor
