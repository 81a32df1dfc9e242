#pragma once
// The picture codec on top of libpng: PNG out, PNG in.

#include "pictures/sheet_codec.h"

#include <memory>

namespace pixmoor::pictures {

std::unique_ptr<Sheet_Codec> Make_Png_Codec();

} // namespace pixmoor::pictures
