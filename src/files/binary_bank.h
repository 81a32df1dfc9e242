#pragma once
// Binary sprite files: a count, then per sprite its width, its height and
// 32 x 32 pixel words, every value a little-endian 16-bit word. Decoding
// and encoding work on bytes only; reading and writing the file is
// file_io.h's business, and applying a result is the window's.

#include "core/sprite.h"

#include "colour/colour.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pixmoor::files {

using Bytes = std::vector<std::uint8_t>;

// The two encodings share one layout; only the user's choice tells them apart.
enum class Pixel_Encoding { ARGB1555, RGB565 };

// "ARGB1555" or "RGB565": the one spelling of the names.
const char* Format_Name(Pixel_Encoding encoding);

inline constexpr std::size_t Record_Bytes = 4 + 2 * Sprite_Edge * Sprite_Edge; // 2052

// Size of a file of `count` records: 2 + 2052 * count.
constexpr std::size_t Bank_File_Bytes(std::size_t count) {
    return 2 + Record_Bytes * count;
}

// A whole file, decoded and checked; nothing of the editor has changed yet.
struct Decoded_Bank {
    // Record k is sprite k; sizes limited into 1..32, all 1024 cells kept.
    std::vector<TSprite> Sprites;
    // The colour (RGB565) of the last transparent word in file order, when
    // the file has one (ARGB1555 only).
    std::optional<std::uint16_t> Transparent_565;
    // Transp_565 after the load: Transparent_565, else the value passed in.
    std::uint16_t Transp_565 = 0;

    int Count() const { return static_cast<int>(Sprites.size()); }
};

// Decodes and checks a whole file. Throws Error for a file shorter than its
// count needs or than a count ("Read past end of file"), a count of 0 ("The
// file holds no sprites") and more than 500 records ("The file holds 501
// sprites; the bank holds 500"). Bytes after the last record are not read.
Decoded_Bank Decode_Bank(std::span<const std::uint8_t> bytes, Pixel_Encoding encoding,
                         std::uint16_t transp_565);

// The exact bytes of a file holding `sprites` (1..500 of them) in order.
// ARGB1555 marks transparent every cell whose RGB565 form equals transp_565
// (the caller's Transp_565, set from Transp_Color before such a save);
// RGB565 ignores it.
Bytes Encode_Sprites(std::span<const TSprite> sprites, Pixel_Encoding encoding,
                     std::uint16_t transp_565);

// The file of sprites first..last of the bank; both must lie in the bank
// with first <= last, else Error.
Bytes Encode_Bank(const TBank& bank, int first, int last, Pixel_Encoding encoding,
                  std::uint16_t transp_565);

// The colour a load gives a pixel word.
constexpr TColor Load_Pixel(std::uint16_t word, Pixel_Encoding encoding) {
    std::uint16_t unused = 0; // a load finds its key once, for the whole file
    return RGB565_To_Color(encoding == Pixel_Encoding::ARGB1555 ? ARGB1555_To_RGB565(word, unused)
                                                                : word);
}

// The word a save writes for a colour: ARGB1555 marks it transparent when
// its RGB565 form equals transp_565.
constexpr std::uint16_t Save_Pixel(TColor c, Pixel_Encoding encoding, std::uint16_t transp_565) {
    const std::uint16_t v = Color_To_RGB565(c);
    return encoding == Pixel_Encoding::ARGB1555 ? RGB565_To_ARGB1555(v, transp_565) : v;
}

// Transp_565 as a load of the file leaves it: the colour of its last
// transparent word (ARGB1555 only), else transp_565. Checks the file as
// Decode_Bank does.
std::uint16_t Key_After_Load(std::span<const std::uint8_t> file, Pixel_Encoding encoding,
                             std::uint16_t transp_565);

// What Decode_Bank and then Encode_Sprites of every decoded sprite write,
// worked out in the file's own bytes: sizes limited into 1..32 and each pixel
// word taken through its colour, Load_Pixel then Save_Pixel with
// save_transp_565. Checks the file as Decode_Bank does and cuts it after its
// last record. For conversions of whole files, which need no sprites.
void Recode_Bank(Bytes& file, Pixel_Encoding from, Pixel_Encoding to,
                 std::uint16_t save_transp_565);
// The same in place in any memory; returns the length of the file to keep.
std::size_t Recode_Bank(std::span<std::uint8_t> file, Pixel_Encoding from, Pixel_Encoding to,
                        std::uint16_t save_transp_565);

// The Transp_565 a save works with: an ARGB1555 save takes it from the
// transparent colour; an RGB565 save keeps the one it has.
constexpr std::uint16_t Save_Key(Pixel_Encoding encoding, TColor transp_color,
                                 std::uint16_t transp_565) {
    return encoding == Pixel_Encoding::ARGB1555 ? Color_To_RGB565(transp_color) : transp_565;
}

// The colour a cell holds after a save and a load in `encoding`: the
// precision of the words written. Such a colour comes back unchanged from
// every further save and load in that format.
constexpr TColor Stored_Color(Pixel_Encoding encoding, TColor c) {
    // Whether the word is transparent does not change its colour.
    return Load_Pixel(Save_Pixel(c, encoding, 0), encoding);
}

// The colour as 8-bit channels for pictures and RRGGBB texts: the format's
// 5 or 6 bits of each channel with their top bits repeated below them, as
// image tools widen them, so that white stays white. Its top bits, which a
// save keeps, are the format's bits again, so Stored_Color gives back c's
// colour at the format's precision.
constexpr TColor Widened_Color(Pixel_Encoding encoding, TColor c) {
    const std::uint16_t v = Color_To_RGB565(c);
    if (encoding == Pixel_Encoding::RGB565) return RGB565_To_Full_Color(v);
    // ARGB1555 keeps five bits of green.
    const unsigned red = v >> 11u, green = (v >> 5u) & 0x3Fu, blue = v & 0x1Fu;
    return RGB_To_Color((red << 3u) | (red >> 2u), ((green >> 1u) << 3u) | (green >> 3u),
                        (blue << 3u) | (blue >> 2u));
}

// Whether an ARGB1555 save under the key transp_565 writes the colour as a
// transparent word: the save's own conversion, not a restatement of its test.
constexpr bool Saved_Transparent(TColor c, std::uint16_t transp_565) {
    return (Save_Pixel(c, Pixel_Encoding::ARGB1555, transp_565) & 0x8000u) == 0;
}

// The count of a file that holds every record it announces; Error as
// Decode_Bank gives for any other file.
std::size_t Checked_Count(std::span<const std::uint8_t> file);

// The size a load gives record k of such a file: its width and height
// limited into 1..32.
struct Record_Size {
    int Wide = 0;
    int Height = 0;
};
Record_Size Loaded_Size_Of(std::span<const std::uint8_t> file, std::size_t k);

// The 32 x 32 pixel words of record k of a file, in file order (row by row,
// x fastest). The file must hold that record, else Error.
std::array<std::uint16_t, Sprite_Edge * Sprite_Edge>
Record_Words_Of(std::span<const std::uint8_t> file, std::size_t k);

// How far a file falls short of the records its count announces.
struct Bank_Shortfall {
    std::size_t Count = 0;       // the count word
    std::uint64_t Needed = 0;    // the bytes such a file takes
    std::uint64_t File_Size = 0; // the bytes it has
};
// None when the file is long enough for its count, or has no count at all.
std::optional<Bank_Shortfall> Shortfall_Of(std::span<const std::uint8_t> head,
                                           std::uint64_t file_size);

} // namespace pixmoor::files
