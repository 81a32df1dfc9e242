#pragma once
// Whole numbers typed into edit fields.

#include <cstdint>
#include <string>
#include <string_view>

namespace pixmoor {

// Reads a whole number as a user types it: surrounding spaces and tabs are
// ignored, then an optional sign and decimal digits, within 32-bit signed
// range. Anything else throws Error("\"<text>\" is an invalid integer") with
// the text as given, quoted by Quote_Text (cut short, control bytes shown).
std::int32_t Read_Integer(std::string_view text);

// Decimal text without leading zeros, negative numbers with a minus sign.
std::string Int_To_Text(std::int64_t value);

} // namespace pixmoor
