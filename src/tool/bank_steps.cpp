/*
 * Reproduces, without a session, what a freshly started program saves after loading, converting or
 * importing a bank, starting from a transparent key of 0.
 */
#include "tool/bank_steps.h"

#include "files/text_import.h"
#include "session/bank_file_rules.h"

#include <algorithm>
#include <memory>

namespace pixmoor::tool {

Loaded_Bank Load_Fresh(std::span<const std::uint8_t> bytes, files::Pixel_Encoding encoding) {
    // A freshly started program holds Transp_565 0.
    Loaded_Bank loaded{files::Decode_Bank(bytes, encoding, 0)};
    // Set only when decoding found a transparent key in the file.
    loaded.Has_Transparent = loaded.Bank.Transparent_565.has_value();
    return loaded;
}

files::Bytes Save_After_Load(const files::Decoded_Bank& bank, files::Pixel_Encoding encoding) {
    // The saved key comes from the colour a load sets from the loaded key.
    return files::Encode_Sprites(
        bank.Sprites, encoding,
        Save_Key_Of(encoding, Transp_Color_After_Load(bank.Transp_565), bank.Transp_565));
}

std::size_t Convert_After_Load(std::span<std::uint8_t> file, files::Pixel_Encoding from,
                               files::Pixel_Encoding to) {
    // A fresh program's Transp_565 is 0.
    const std::uint16_t loaded = files::Key_After_Load(file, from, 0);
    // Recodes the file in place, with the key a fresh program would save in the target format.
    return files::Recode_Bank(file, from, to,
                              Save_Key_Of(to, Transp_Color_After_Load(loaded), loaded));
}

files::Bytes Save_Text_Import(std::span<const std::uint8_t> text, int colours,
                              files::Pixel_Encoding encoding) {
    // The bank of a fresh program: every sprite reset.
    auto bank = std::make_unique<TBank>();
    Reset_Sprites(*bank, 0, Bank_Size - 1);
    const files::Text_Import imported =
        colours == 2 ? files::Import_2_Color(text) : files::Import_8_Color(text, *bank);
    // The imported sprites overwrite the bank from sprite 0, and the rest stay reset.
    std::copy(imported.Sprites.begin(), imported.Sprites.end(), bank->begin());
    // Transp_565 of a fresh program is 0.
    return files::Encode_Bank(*bank, 0, imported.Last_Sprite, encoding,
                              Save_Key_Of(encoding, Transp_Color_After_Import, 0));
}

} // namespace pixmoor::tool
