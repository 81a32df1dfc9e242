#include "files/format_guess.h"

#include "core/hex_text.h"

#include <array>
#include <bit>
#include <cstdint>

namespace pixmoor::files {

namespace {

std::string Word_Text(std::uint16_t w) {
    return "0x" + Hex_Digits(w, 4);
}

} // namespace

Format_Guess Guess_Format(std::span<const std::uint8_t> file) {
    // One bit per word value; the words with bit 15 clear are the lower half.
    std::array<std::uint64_t, 0x10000 / 64> seen{};
    Format_Guess g;
    const std::size_t count = Checked_Count(file);
    for (std::size_t k = 0; k < count; ++k) {
        const Record_Size s = Loaded_Size_Of(file, k);
        const auto words = Record_Words_Of(file, k);
        g.Words += static_cast<std::size_t>(s.Wide * s.Height);
        for (int y = 0; y < s.Height; ++y)
            for (int x = 0; x < s.Wide; ++x) {
                const std::uint16_t w = words[static_cast<std::size_t>(Sprite_Edge * y + x)];
                seen[w >> 6] |= std::uint64_t{1} << (w & 63);
                g.Clear_Words += (w >> 15) ^ 1u;
            }
    }
    std::uint16_t clear_value = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const auto n = static_cast<std::size_t>(std::popcount(seen[i]));
        g.Values += n;
        if (i < seen.size() / 2 && n > 0) {
            g.Clear_Colours += n;
            clear_value = static_cast<std::uint16_t>(64 * i + std::countr_zero(seen[i]));
        }
    }
    const std::string words = std::to_string(g.Words);
    const std::string clear = std::to_string(g.Clear_Words);
    if (g.Words < Guess_Least_Words || g.Values < Guess_Least_Values) {
        g.Reason =
            "too few words (" + words + ") or values (" + std::to_string(g.Values) + ") to tell";
    } else if (g.Clear_Words == 0) {
        g.Looks_Like = Pixel_Encoding::ARGB1555;
        g.Reason = "all " + words +
                   " words have bit 15 set, as the opaque words of an ARGB1555 file do; as "
                   "RGB565 every pixel would have red of 128 or more";
    } else if (g.Clear_Colours == 1) {
        g.Looks_Like = Pixel_Encoding::ARGB1555;
        g.Reason = "its " + clear + " words with bit 15 clear all hold one value (" +
                   Word_Text(clear_value) + "), as the transparent words of an ARGB1555 file do";
    } else if (g.Clear_Colours >= Guess_Rgb565_Clear_Colours) {
        g.Looks_Like = Pixel_Encoding::RGB565;
        g.Reason = "its " + clear + " words with bit 15 clear hold " +
                   std::to_string(g.Clear_Colours) +
                   " different values, as dark, green and blue RGB565 colours do; the "
                   "transparent words of an ARGB1555 file share one";
    } else {
        g.Reason = "its " + clear + " words with bit 15 clear hold " +
                   std::to_string(g.Clear_Colours) +
                   " different values, too few for RGB565 art and more than the one "
                   "transparent colour of an ARGB1555 save";
    }
    return g;
}

} // namespace pixmoor::files
