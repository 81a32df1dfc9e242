// libFuzzer target: any bytes through the 2-colour and the 8-colour import.
// A result must fit the bank; anything else must be refused with a short,
// printable message.

#include "colour/colour.h"
#include "core/error.h"
#include "files/text_import.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

using namespace pixmoor;
using namespace pixmoor::files;
using pixmoor::fuzz::Check;

namespace {

// A colour no import makes itself, so a cell still holding it in an 8-colour result is one carried
// over from the given bank.
constexpr TColor Old = 0x00123456;

// Built on the heap once, on the first call, and shared by every later input: each sprite 7 by 9
// with every cell Old.
const TBank& Old_Bank() {
    static const auto bank = [] {
        auto b = std::make_unique<TBank>();
        for (TSprite& s : *b) {
            s.Wide = 7;
            s.Height = 9;
            for (auto& column : s.Pixels)
                for (TColor& c : column)
                    c = Old;
        }
        return b;
    }();
    return *bank;
}

// Each import either throws an Error, whose message is then checked, or returns a result that must
// hold 1 to Bank_Size sprites, a Last_Sprite indexing one of them, sizes of 1 to Sprite_Edge, and
// only cells that pixel_ok accepts.
template <typename Import, typename Pixel_Ok> void Try(Import import, Pixel_Ok pixel_ok) {
    Text_Import result;
    try {
        result = import();
    } catch (const Error& e) {
        // A message is short and printable whatever the file holds.
        const std::string_view message = e.what();
        Check(!message.empty() && message.size() <= 200);
        for (const char c : message)
            Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        return;
    }
    Check(!result.Sprites.empty() && result.Sprites.size() <= Bank_Size);
    Check(result.Last_Sprite >= 0 &&
          static_cast<std::size_t>(result.Last_Sprite) < result.Sprites.size());
    for (const TSprite& s : result.Sprites) {
        Check(s.Wide >= 1 && s.Wide <= Sprite_Edge && s.Height >= 1 && s.Height <= Sprite_Edge);
        // Every cell of Pixels is tested, not only those inside Wide by Height.
        for (const auto& column : s.Pixels)
            for (TColor c : column)
                Check(pixel_ok(c));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // The 2-colour import may give only black or white cells.
    Try([&] { return Import_2_Color(bytes); },
        [](TColor c) { return c == clBlack || c == clWhite; });
    // The 8-colour import may give the eight corners of the RGB cube, the desktop's background
    // reference, or Old left from the bank.
    Try([&] { return Import_8_Color(bytes, Old_Bank()); },
        [](TColor c) {
            switch (c) {
            case 0x000000:
            case 0xFF0000:
            case 0xFFFF00:
            case 0x00FF00:
            case 0x0000FF:
            case 0xFF00FF:
            case 0x00FFFF:
            case 0xFFFFFF:
            case clBackground:
            case Old:
                return true;
            default:
                return false;
            }
        });
    return 0;
}
