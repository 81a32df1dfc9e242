// libFuzzer target: any bytes as a PNG file through the codec's checks
// around libpng. The header read and the decoded picture agree, and a
// decoded picture holds exactly its pixels.

#include "core/error.h"
#include "fuzz_check.h"
#include "pictures/png_codec.h"

#include <cstddef>
#include <cstdint>
#include <span>

using namespace pixmoor;
using namespace pixmoor::pictures;
using pixmoor::fuzz::Check;

namespace {

// Pictures the codec accepts may claim up to 32 million pixels; decoding
// those would spend the run on allocation, so only the header is read.
constexpr std::uint64_t Decoded_Pixels_Limit = 1u << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto codec = Make_Png_Codec();
    const std::span<const std::uint8_t> bytes(data, size);
    Sheet header;
    try {
        header = codec->Read_Header(bytes);
    } catch (const Error& e) {
        Check(e.what()[0] != '\0');
        return 0;
    }
    Check(header.Wide >= 1 && header.Height >= 1);
    Check(static_cast<std::uint32_t>(header.Wide) <= Max_Picture_Edge &&
          static_cast<std::uint32_t>(header.Height) <= Max_Picture_Edge);
    const std::uint64_t pixels =
        std::uint64_t(header.Wide) * static_cast<std::uint64_t>(header.Height);
    Check(pixels <= Max_Picture_Pixels);
    Check(header.Layout.size() <= Max_Text_Chunk);
    if (pixels > Decoded_Pixels_Limit) return 0;
    Sheet sheet;
    try {
        sheet = codec->Decode_Picture(bytes);
    } catch (const Error& e) {
        Check(e.what()[0] != '\0');
        return 0;
    }
    Check(sheet.Wide == header.Wide && sheet.Height == header.Height);
    Check(sheet.Pixels.size() == pixels);
    Check(sheet.Layout == header.Layout);
    return 0;
}
