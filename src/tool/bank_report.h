#pragma once
// The report of `pixmoor-tool info`: what a load of the file gives.

#include "files/format_guess.h"
#include "tool/bank_steps.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pixmoor::tool {

// Lines of text: the file, its format, the number of sprites, their sizes
// grouped (each size with the numbers of its sprites), the transparent colour
// an ARGB1555 load sets, whether the file's length matches its count, and
// which format its words look like.
std::string Describe_Bank(const std::string& file, files::Pixel_Encoding encoding,
                          const Loaded_Bank& loaded, std::size_t file_bytes,
                          const files::Format_Guess& guess);

// "0-9, 12, 14-15": numbers in rising order as runs.
std::string Number_Runs(const std::vector<int>& numbers);

} // namespace pixmoor::tool
