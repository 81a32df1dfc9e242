#pragma once
// PNG files made byte by byte, for pictures that no writer would make: a
// header of any size, chunks whose length field lies. Used by the tests and
// the benchmarks of the picture reader.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace pixmoor::testing::png {

using Bytes = std::vector<std::uint8_t>;

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void Put_Big(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A chunk as bytes: length (as given, true or not), type, data, CRC.
inline void Put_Chunk(Bytes& out, const char* type, const Bytes& data, std::uint32_t length) {
    Put_Big(out, length);
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put_Big(out, Crc32(body.data(), body.size()));
}
inline void Put_Chunk(Bytes& out, const char* type, const Bytes& data) {
    Put_Chunk(out, type, data, static_cast<std::uint32_t>(data.size()));
}

inline Bytes Big_Words(std::initializer_list<std::uint32_t> words) {
    Bytes out;
    for (const std::uint32_t w : words)
        Put_Big(out, w);
    return out;
}

// A picture file with a header of the given size and a forged chunk, no
// pixel data worth the name: what a hostile picture looks like.
inline Bytes Forged_Png(std::uint32_t wide, std::uint32_t high, const char* chunk = nullptr,
                        std::uint32_t claimed = 0) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr = Big_Words({wide, high});
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});
    Put_Chunk(out, "IHDR", ihdr);
    if (chunk) {
        Bytes data(100, 'x');
        const std::string keyword = "Comment";
        std::copy(keyword.begin(), keyword.end(), data.begin());
        data[keyword.size()] = 0;
        Put_Chunk(out, chunk, data, claimed);
    }
    Put_Chunk(out, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    Put_Chunk(out, "IEND", {});
    return out;
}

} // namespace pixmoor::testing::png
