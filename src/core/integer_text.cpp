#include "core/integer_text.h"

#include "core/error.h"

#include <charconv>
#include <limits>

namespace pixmoor {

std::int32_t Read_Integer(std::string_view text) {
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
    if (s.empty()) throw fail();
    std::int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') throw fail();
        value = value * 10 + (c - '0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) throw fail();
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) throw fail();
    return static_cast<std::int32_t>(value);
}

std::string Int_To_Text(std::int64_t value) {
    return std::to_string(value);
}

} // namespace pixmoor
