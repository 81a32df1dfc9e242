// libFuzzer target: the recovery copy's decoder. Its checks on the state,
// the sizes and the file's name sit behind checksums that random bytes never
// match, so the input chooses a copy's fields (numbers and sizes in range or
// not, a file name of any bytes and length, a format), which is encoded,
// checksums and all, and decoded: a copy in range comes back whole, any
// other is refused; one byte changed anywhere is refused too.
//
// The copies hold up to two sprites, not a bank's 500: the codec is the
// same for any number, and a whole bank (2 MB each way, every word traced
// for the fuzzer) costs some 70 ms an input.

#include "core/error.h"
#include "files/recovery.h"
#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace pixmoor;
using namespace pixmoor::files;
using pixmoor::fuzz::Check;

namespace {

constexpr std::size_t Most_Sprites = 2;
using Sprites = std::array<TSprite, Most_Sprites>;

bool Refused(std::span<const std::uint8_t> bytes, std::size_t count) {
    // Scratch the decoder fills, kept from input to input.
    static Sprites into;
    try {
        Decode_Recovery(bytes, std::span(into).first(count));
    } catch (const Error& e) {
        Check(e.what()[0] != '\0');
        return true;
    }
    return false;
}

bool In_Range(const Recovery_State& c, std::span<const TSprite> sprites) {
    // A name that is kept (not one above the limit, which is left out) holds no NUL.
    if (c.File.size() <= Recovery_Name_Limit && c.File.find('\0') != std::string::npos)
        return false;
    if (c.Act_Sprite < 0 || c.Act_Sprite >= Bank_Size || c.Last_Sprite < 0 ||
        c.Last_Sprite >= Bank_Size || c.Selectable_Last < 0 || c.Selectable_Last > 999)
        return false;
    for (const TSprite& s : sprites)
        if (s.Wide < 1 || s.Wide > Sprite_Edge || s.Height < 1 || s.Height > Sprite_Edge)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The raw bytes as a copy without sprites first: they may have its
    // length, and then its checks run up to the checksum.
    Refused({data, size}, 0);

    FuzzedDataProvider in(data, size);
    Recovery_State copy;
    Sprites sprites;
    for (TSprite& s : sprites) {
        s.Wide = 8;
        s.Height = 8;
    }
    const std::size_t count = in.ConsumeIntegralInRange<std::size_t>(0, Most_Sprites);
    const std::span<TSprite> used = std::span(sprites).first(count);
    copy.Act_Sprite = in.ConsumeIntegralInRange<std::int32_t>(-2, Bank_Size + 1);
    copy.Last_Sprite = in.ConsumeIntegralInRange<std::int16_t>(-2, Bank_Size + 1);
    copy.Selectable_Last = in.ConsumeIntegralInRange<std::int32_t>(-2, 1001);
    copy.Transp_Color = in.ConsumeIntegral<std::uint32_t>();
    copy.Transp_565 = in.ConsumeIntegral<std::uint16_t>();
    const std::size_t flip_at = in.ConsumeIntegral<std::uint32_t>();
    const std::uint8_t flip = in.ConsumeIntegral<std::uint8_t>();
    const int format = in.ConsumeIntegralInRange<int>(0, 2);
    if (format > 0) copy.Format = format == 1 ? Pixel_Encoding::ARGB1555 : Pixel_Encoding::RGB565;
    // A name about as long as the limit is made of a short one repeated, so
    // that short inputs reach both sides of it.
    const bool stretch = in.ConsumeBool();
    const std::size_t stretched = Recovery_Name_Limit - 1 + in.ConsumeIntegralInRange(0, 2);
    copy.File = in.ConsumeRandomLengthString(Recovery_Name_Limit + 2);
    if (stretch && !copy.File.empty()) {
        while (copy.File.size() < stretched)
            copy.File += copy.File;
        copy.File.resize(stretched);
    }
    // Then some sprites: which, their sizes (0..33) and a few cells.
    while (count > 0 && in.remaining_bytes() >= 8) {
        TSprite& s = used[in.ConsumeIntegralInRange<std::size_t>(0, count - 1)];
        s.Wide = in.ConsumeIntegralInRange<std::uint16_t>(0, Sprite_Edge + 1);
        s.Height = in.ConsumeIntegralInRange<std::uint16_t>(0, Sprite_Edge + 1);
        s.Pixels[in.ConsumeIntegralInRange<int>(0, Sprite_Edge - 1)]
                [in.ConsumeIntegralInRange<int>(0, Sprite_Edge - 1)] =
            in.ConsumeIntegral<std::uint32_t>();
    }

    std::vector<std::uint8_t> bytes = Encode_Recovery(copy, used);
    if (!In_Range(copy, used)) {
        Check(Refused(bytes, count));
        return 0;
    }
    static Sprites back_sprites;
    const Recovery_State back = Decode_Recovery(bytes, std::span(back_sprites).first(count));
    Check(back.Act_Sprite == copy.Act_Sprite && back.Last_Sprite == copy.Last_Sprite &&
          back.Selectable_Last == copy.Selectable_Last && back.Transp_Color == copy.Transp_Color &&
          back.Transp_565 == copy.Transp_565);
    // A copy keeps a file only with a name no longer than the limit.
    const bool kept = !copy.File.empty() && copy.File.size() <= Recovery_Name_Limit;
    Check(back.File == (kept ? copy.File : std::string()));
    Check(back.Format == (kept ? copy.Format : std::nullopt));
    for (std::size_t k = 0; k < count; ++k)
        Check(back_sprites[k] == sprites[k]);

    if (flip != 0) {
        bytes[flip_at % bytes.size()] ^= flip;
        Check(Refused(bytes, count));
    }
    return 0;
}
