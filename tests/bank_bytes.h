#pragma once
// Bank files laid out by hand for the tests: a count, then per record its
// width, its height and 1,024 pixel words row by row, all little-endian.
// Independent of the codec under test on purpose.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixmoor::test_support {

using Bytes = std::vector<std::uint8_t>;

inline void Put_Word(Bytes& bytes, std::uint16_t w) {
    bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(w >> 8));
}

inline std::uint16_t Word_At(const Bytes& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

// A file of `count` records of wide x height; word(k, x, y) gives the words.
template <typename Word>
Bytes Bank_File(int count, Word word, std::uint16_t wide = 32, std::uint16_t height = 32) {
    Bytes b;
    Put_Word(b, static_cast<std::uint16_t>(count));
    for (int k = 0; k < count; ++k) {
        Put_Word(b, wide);
        Put_Word(b, height);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                Put_Word(b, word(k, x, y));
    }
    return b;
}

} // namespace pixmoor::test_support
