#pragma once
// Every file of ours is little-endian whatever the host is; these are the
// only places that put bytes together into words or take words apart.

#include <cstdint>

namespace pixmoor::files {

inline std::uint16_t Read_U16_Le(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (unsigned{p[1]} << 8));
}

inline std::uint32_t Read_U32_Le(const std::uint8_t* p) {
    return Read_U16_Le(p) | (std::uint32_t{Read_U16_Le(p + 2)} << 16);
}

inline void Write_U16_Le(std::uint8_t* p, std::uint16_t w) {
    p[0] = static_cast<std::uint8_t>(w & 0xFF);
    p[1] = static_cast<std::uint8_t>(w >> 8);
}

inline void Write_U32_Le(std::uint8_t* p, std::uint32_t w) {
    Write_U16_Le(p, static_cast<std::uint16_t>(w & 0xFFFF));
    Write_U16_Le(p + 2, static_cast<std::uint16_t>(w >> 16));
}

} // namespace pixmoor::files
