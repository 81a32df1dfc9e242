// libFuzzer target: any bytes as the head of a BMP picture (the palette
// picture's check). An accepted header describes a picture whose pixels lie
// inside the file.

#include "core/error.h"
#include "files/bmp_header.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <span>

using namespace pixmoor;
using namespace pixmoor::files;
using pixmoor::fuzz::Check;

namespace {

void Check_Head(std::span<const std::uint8_t> head, std::uint64_t file_size) {
    Bmp_Layout layout;
    try {
        layout = Check_Bmp(head, file_size);
    } catch (const Error& e) {
        Check(e.what()[0] != '\0');
        return;
    }
    Check(layout.Width >= 1 && layout.Height >= 1);
    Check(layout.Pixel_Offset <= file_size);
    if (layout.Row_Bytes != 0) {
        Check(layout.Row_Bytes % 4 == 0);
        Check(layout.Row_Bytes * 8 >= std::uint64_t(layout.Width) * layout.Bits);
        Check(layout.Pixel_Offset + layout.Row_Bytes * std::uint64_t(layout.Height) <= file_size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // The bytes as the whole file, and as the head of a far larger one.
    Check_Head(bytes.first(std::min(size, Bmp_Header_Bytes)), size);
    Check_Head(bytes.first(std::min(size, Bmp_Header_Bytes)), std::uint64_t{1} << 40);
    return 0;
}
