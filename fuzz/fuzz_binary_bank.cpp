// libFuzzer target: any bytes through the bank decoder in both encodings,
// and whatever decodes through the encoder and the decoder once more.

#include "core/error.h"
#include "files/binary_bank.h"
#include "files/byte_order.h"
#include "fuzz_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace pixmoor;
using namespace pixmoor::files;
using pixmoor::fuzz::Check;

namespace {

void Round_Trip(std::span<const std::uint8_t> bytes, Pixel_Encoding encoding) {
    Decoded_Bank bank;
    try {
        bank = Decode_Bank(bytes, encoding, 0x1234);
    } catch (const Error& e) {
        Check(e.what()[0] != '\0');
        return;
    }
    Check(bank.Count() >= 1 && bank.Count() <= Bank_Size);
    // Bytes after the last record are accepted and not read.
    const std::size_t used = Bank_File_Bytes(static_cast<std::size_t>(bank.Count()));
    Check(bytes.size() >= used);
    if (encoding == Pixel_Encoding::RGB565) Check(bank.Transp_565 == 0x1234);
    for (const TSprite& s : bank.Sprites)
        Check(s.Wide >= 1 && s.Wide <= Sprite_Edge && s.Height >= 1 && s.Height <= Sprite_Edge);

    const Bytes again = Encode_Sprites(bank.Sprites, encoding, bank.Transp_565);
    Check(again.size() == used);
    for (std::size_t k = 0; k < bank.Sprites.size(); ++k) {
        const std::size_t record = 2 + Record_Bytes * k;
        for (int f = 0; f < 2; ++f) {
            const int stored = Read_U16_Le(bytes.data() + record + 2 * f);
            Check(Read_U16_Le(again.data() + record + 2 * f) == std::clamp(stored, 1, Sprite_Edge));
        }
        // Every colour bit comes back; in ARGB1555 only the opacity bit may
        // change, since the key is the last transparent colour of the file.
        const std::uint16_t kept = encoding == Pixel_Encoding::RGB565 ? 0xFFFF : 0x7FFF;
        for (std::size_t i = record + 4; i < record + Record_Bytes; i += 2)
            Check(((Read_U16_Le(bytes.data() + i) ^ Read_U16_Le(again.data() + i)) & kept) == 0);
    }

    const Decoded_Bank twice = Decode_Bank(again, encoding, 0x1234);
    Check(twice.Count() == bank.Count());
    for (std::size_t k = 0; k < bank.Sprites.size(); ++k)
        Check(twice.Sprites[k] == bank.Sprites[k]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Round_Trip(bytes, Pixel_Encoding::ARGB1555);
    Round_Trip(bytes, Pixel_Encoding::RGB565);
    return 0;
}
