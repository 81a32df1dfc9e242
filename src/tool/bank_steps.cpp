#include "tool/bank_steps.h"

#include "colour/colour.h"
#include "files/text_import.h"

#include <algorithm>
#include <memory>

namespace pixmoor::tool {

namespace {

// A transparent word's RGB565 form never has bit 5 set, so a key with bit 5
// set comes back from the load unchanged exactly when no word was
// transparent. One decode then tells both the key and whether there was one.
constexpr std::uint16_t No_Transparent_Word = 0xFFFF;

} // namespace

Loaded_Bank Load_Fresh(std::span<const std::uint8_t> bytes, files::Pixel_Encoding encoding) {
    Loaded_Bank loaded{files::Decode_Bank(bytes, encoding, No_Transparent_Word)};
    loaded.Has_Transparent = loaded.Bank.Transp_565 != No_Transparent_Word;
    if (!loaded.Has_Transparent) loaded.Bank.Transp_565 = 0; // a fresh program's value
    return loaded;
}

files::Bytes Save_After_Load(const files::Decoded_Bank& bank, files::Pixel_Encoding encoding) {
    const TColor transp_color = RGB565_To_Color(bank.Transp_565);
    std::uint16_t transp_565 = bank.Transp_565;
    if (encoding == files::Pixel_Encoding::ARGB1555) transp_565 = Color_To_RGB565(transp_color);
    return files::Encode_Sprites(bank.Sprites, encoding, transp_565);
}

files::Bytes Save_Text_Import(std::span<const std::uint8_t> text, int colours,
                              files::Pixel_Encoding encoding) {
    // The bank of a fresh program: every sprite reset.
    auto bank = std::make_unique<TBank>();
    Reset_Sprites(*bank, 0, Bank_Size - 1);
    const files::Text_Import imported =
        colours == 2 ? files::Import_2_Color(text) : files::Import_8_Color(text, *bank);
    std::copy(imported.Sprites.begin(), imported.Sprites.end(), bank->begin());
    // The import makes Transp_Color black; Transp_565 of a fresh program is 0.
    const TColor transp_color = clBlack;
    const std::uint16_t transp_565 =
        encoding == files::Pixel_Encoding::ARGB1555 ? Color_To_RGB565(transp_color) : 0;
    return files::Encode_Bank(*bank, 0, imported.Last_Sprite, encoding, transp_565);
}

} // namespace pixmoor::tool
