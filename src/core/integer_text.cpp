/*
 * Parses typed integers strictly and formats them back as decimal text.
 */
#include "core/integer_text.h"

#include "core/error.h"

#include <charconv>
#include <limits>

namespace pixmoor {

std::int32_t Read_Integer(std::string_view text) {
    // The message quotes the text as given, blanks included, not the trimmed part.
    auto fail = [&]() -> Error { return Error(Quote_Text(text) + " is an invalid integer"); };
    std::string_view s = text;
    auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && is_blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back()))
        s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // from_chars alone would take a second sign and leave trailing text.
    std::uint32_t magnitude = 0;
    // Reading into uint32 accepts 2147483648, so that -2147483648 can be built below; larger
    // magnitudes fail with result_out_of_range.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (s.empty() || s.front() == '-' || s.front() == '+' || error != std::errc() ||
        end != s.data() + s.size())
        throw fail();
    // Built in 64 bits so that negating 2147483648 cannot overflow; "+2147483648" then fails the
    // range check.
    const std::int64_t value = negative ? -std::int64_t{magnitude} : std::int64_t{magnitude};
    if (value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min())
        throw fail();
    return static_cast<std::int32_t>(value);
}

std::string Int_To_Text(std::int64_t value) {
    return std::to_string(value);
}

} // namespace pixmoor
