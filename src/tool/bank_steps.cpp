#include "tool/bank_steps.h"

#include "colour/colour.h"
#include "files/text_import.h"

#include <algorithm>
#include <memory>

namespace pixmoor::tool {

Loaded_Bank Load_Fresh(std::span<const std::uint8_t> bytes, files::Pixel_Encoding encoding) {
    // A freshly started program holds Transp_565 0.
    Loaded_Bank loaded{files::Decode_Bank(bytes, encoding, 0)};
    loaded.Has_Transparent = loaded.Bank.Transparent_565.has_value();
    return loaded;
}

files::Bytes Save_After_Load(const files::Decoded_Bank& bank, files::Pixel_Encoding encoding) {
    // The load set Transp_Color from its Transp_565.
    return files::Encode_Sprites(
        bank.Sprites, encoding,
        files::Save_Key(encoding, RGB565_To_Color(bank.Transp_565), bank.Transp_565));
}

std::size_t Convert_After_Load(std::span<std::uint8_t> file, files::Pixel_Encoding from,
                               files::Pixel_Encoding to) {
    // A fresh program's Transp_565 is 0; the load makes Transp_Color its colour.
    const std::uint16_t loaded = files::Key_After_Load(file, from, 0);
    return files::Recode_Bank(file, from, to, files::Save_Key(to, RGB565_To_Color(loaded), loaded));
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
    return files::Encode_Bank(*bank, 0, imported.Last_Sprite, encoding,
                              files::Save_Key(encoding, clBlack, 0));
}

} // namespace pixmoor::tool
