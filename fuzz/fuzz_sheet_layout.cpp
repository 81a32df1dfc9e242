// libFuzzer target: any text as the sheet layout a PNG carries. A layout
// read back is written as text and read again to the same text.

#include "fuzz_check.h"
#include "pictures/sprite_sheet.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace pixmoor;
using namespace pixmoor::pictures;
using pixmoor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto layout = Parse_Layout(text);
    if (!layout) return 0;
    Check(layout->Cell.Wide >= 1 && layout->Cell.Wide <= Sprite_Edge);
    Check(layout->Cell.Height >= 1 && layout->Cell.Height <= Sprite_Edge);
    Check(layout->Scale >= 1 && layout->Scale <= Max_Sheet_Scale);
    Check(layout->Columns >= 1 && layout->Columns <= Max_Sheet_Columns);
    Check(layout->Sizes.size() <= static_cast<std::size_t>(Bank_Size));
    const std::string written = Layout_Text(*layout);
    const auto again = Parse_Layout(written);
    Check(again.has_value() && Layout_Text(*again) == written);
    return 0;
}
