#pragma once
// Drawing a sprite into a frame the slow, obvious way, pixel by pixel with
// a bounds check each: what the firmware reader's clipped drawing must give.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace pixmoor::firmware_test {

struct Frame {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint16_t> Pixels; // row by row, stride Width

    Frame(int width, int height, std::uint16_t fill)
        : Width(width), Height(height),
          Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}
};

inline std::uint16_t Swap_Bytes(std::uint16_t w) {
    return static_cast<std::uint16_t>((w << 8) | (w >> 8));
}

// words: the sprite's pixel words as the bank holds them (unswapped), row y
// at words + y * stride. ARGB1555 skips words with bit 15 clear; RGB565 skips
// words equal to key when there is one.
inline void Reference_Draw(Frame& frame, const std::uint16_t* words, int width, int height,
                           int stride, long x, long y, bool argb1555,
                           std::optional<std::uint16_t> key, bool frame_swapped) {
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const long fx = x + column;
            const long fy = y + row;
            if (fx < 0 || fy < 0 || fx >= frame.Width || fy >= frame.Height) continue;
            const std::uint16_t w = words[row * stride + column];
            if (argb1555 ? (w & 0x8000) == 0 : key && w == *key) continue;
            frame.Pixels[static_cast<std::size_t>(fy * frame.Width + fx)] =
                frame_swapped ? Swap_Bytes(w) : w;
        }
}

// FNV-1a over the frame's words, low byte first: the same on any MCU.
inline std::uint32_t Checksum(const std::vector<std::uint16_t>& words) {
    std::uint32_t h = 2166136261u;
    for (const std::uint16_t w : words)
        for (const int byte : {w & 0xFF, w >> 8})
            h = (h ^ static_cast<std::uint32_t>(byte)) * 16777619u;
    return h;
}

} // namespace pixmoor::firmware_test
