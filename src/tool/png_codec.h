#pragma once
// The picture codec on top of Qt's QImage: PNG out, PNG (or another format Qt
// reads) in. Needs no QGuiApplication.

#include "tool/sheet_codec.h"

#include <memory>

namespace pixmoor::tool {

std::unique_ptr<Sheet_Codec> Make_Png_Codec();

} // namespace pixmoor::tool

// Entry point of the loadable module, looked up by this name. The codec lives
// as long as the module stays loaded.
extern "C" pixmoor::tool::Sheet_Codec* Pixmoor_Tool_Png_Codec();
