#pragma once
// The one way we write numbers in hex: upper-case digits, a fixed count.

#include <cstdint>
#include <string>

namespace pixmoor {

// The low `digits` hex digits of `value`, without a prefix.
inline std::string Hex_Digits(std::uint32_t value, int digits) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += hex[(value >> shift) & 0xF];
    return out;
}

} // namespace pixmoor
