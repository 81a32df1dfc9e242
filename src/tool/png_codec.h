#pragma once
// The picture codec on top of libpng: PNG out, PNG in.

#include "tool/sheet_codec.h"

#include <memory>

namespace pixmoor::tool {

std::unique_ptr<Sheet_Codec> Make_Png_Codec();

} // namespace pixmoor::tool
