#include "files/format_guess.h"

#include "core/hex_text.h"
#include "files/byte_order.h"

#include <array>
#include <bit>
#include <cstdint>

namespace pixmoor::files {

namespace {

std::string Word_Text(std::uint16_t w) {
    return "0x" + Hex_Digits(w, 4);
}

// Gives each word of the file inside the size a load gives its sprite, read
// where it lies, until `look` returns false; returns whether it saw them all.
template <class Look> bool For_Each_Word(std::span<const std::uint8_t> file, Look look) {
    const std::size_t count = Checked_Count(file);
    for (std::size_t k = 0; k < count; ++k) {
        const Record_Size s = Loaded_Size_Of(file, k);
        const std::uint8_t* words = file.data() + Bank_File_Bytes(k) + 4;
        for (int y = 0; y < s.Height; ++y) {
            const std::uint8_t* row = words + 2 * Sprite_Edge * y;
            for (int x = 0; x < s.Wide; ++x)
                if (!look(Read_U16_Le(row + 2 * x))) return false;
        }
    }
    return true;
}

// The guess from the file's words; `go_on` sees each word after it is
// counted and may end the look, and then there is no guess.
template <class Go_On>
std::optional<Format_Guess> Guess_From_Words(std::span<const std::uint8_t> file, Go_On go_on) {
    // One bit per word value; the words with bit 15 clear are the lower half.
    std::array<std::uint64_t, 0x10000 / 64> seen{};
    Format_Guess g;
    const bool whole = For_Each_Word(file, [&](std::uint16_t w) {
        seen[w >> 6] |= std::uint64_t{1} << (w & 63);
        g.Clear_Words += (w >> 15) ^ 1u;
        ++g.Words;
        return go_on(w);
    });
    if (!whole) return std::nullopt;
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
    if (g.Words < Guess_Least_Words) {
        g.Reason = "it has only " + words + (g.Words == 1 ? " word" : " words") +
                   ", too few to tell (it takes " + std::to_string(Guess_Least_Words) + ")";
    } else if (g.Values < Guess_Least_Values) {
        g.Reason = "its " + words + " words hold only " + std::to_string(g.Values) +
                   (g.Values == 1 ? " value" : " different values") +
                   ", too few differ to tell (it takes " + std::to_string(Guess_Least_Values) +
                   ")";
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

} // namespace

Format_Guess Guess_Format(std::span<const std::uint8_t> file) {
    return *Guess_From_Words(file, [](std::uint16_t) { return true; });
}

std::optional<Format_Guess> Other_Format_Guess(std::span<const std::uint8_t> file,
                                               Pixel_Encoding encoding) {
    std::optional<Format_Guess> g;
    if (encoding == Pixel_Encoding::RGB565) {
        // Two different words with bit 15 clear rule out ARGB1555, the only
        // other answer; in RGB565 art they come within the first few words.
        std::optional<std::uint16_t> first_clear;
        g = Guess_From_Words(file, [&](std::uint16_t w) {
            if (w & 0x8000u) return true;
            if (!first_clear) first_clear = w;
            return w == *first_clear;
        });
    } else {
        g = Guess_Format(file);
    }
    if (g && g->Looks_Like && *g->Looks_Like != encoding) return g;
    return std::nullopt;
}

} // namespace pixmoor::files
