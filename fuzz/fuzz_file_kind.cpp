// libFuzzer target: any bytes as the head of a file given where a bank is
// expected. Every kind but Unknown has its message; a BMP head the palette's
// check accepts is told a BMP.

#include "core/error.h"
#include "files/bmp_header.h"
#include "files/file_kind.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <span>

using namespace pixmoor;
using namespace pixmoor::files;
using pixmoor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> head(data, std::min(size, File_Kind_Head_Bytes));
    const File_Kind kind = Kind_Of(head);
    Check(Not_A_Bank_Message(kind).empty() == (kind == File_Kind::Unknown));
    Check(Picture_Name(kind).empty() ==
          (kind == File_Kind::Unknown || kind == File_Kind::Text_Sprites));
    bool bmp = true;
    try {
        Check_Bmp(head, head.size());
    } catch (const Error&) {
        bmp = false;
    }
    if (bmp) Check(kind == File_Kind::Bmp);
    return 0;
}
