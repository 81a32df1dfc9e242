/*
 * Turns a bank file's bytes into the state a load leaves: the decoded sprites, the key, and a
 * transparent colour worked out from that key.
 */
#include "session/bank_file_rules.h"

#include <utility>

namespace pixmoor {

Bank_Load Load_Bank_Bytes(std::span<const std::uint8_t> bytes, files::Pixel_Encoding encoding,
                          std::uint16_t transp_565) {
    files::Decoded_Bank decoded = files::Decode_Bank(bytes, encoding, transp_565);
    Bank_Load load;
    load.Has_Transparent = decoded.Transparent_565.has_value();
    load.Sprites = std::move(decoded.Sprites);
    load.Transp_565 = decoded.Transp_565;
    // The colour comes from the key that Decode_Bank returned, not the one passed in, so the
    // colour and the kept key always agree.
    load.Transp_Color = Transp_Color_After_Load(load.Transp_565);
    return load;
}

} // namespace pixmoor
