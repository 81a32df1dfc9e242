// libFuzzer target: any bytes as a palette file. A palette holds 1 to the
// most colours its kind may; anything else must be refused with a short,
// printable message.

#include "core/error.h"
#include "fuzz_check.h"
#include "pictures/palette_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace pixmoor;
using pixmoor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const pictures::Palette palette = pictures::Decode_Palette({data, size});
        Check(!palette.Swatches.empty() &&
              palette.Swatches.size() <= pictures::Max_Palette_Colours);
        for (const pictures::Swatch& s : palette.Swatches)
            Check((s.Colour >> 24) == 0);
    } catch (const Error& e) {
        const std::string_view message = e.what();
        Check(!message.empty() && message.size() <= 200);
        for (const char c : message)
            Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    }
    return 0;
}
