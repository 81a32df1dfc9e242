#include "files/binary_bank.h"

#include "files/bank_transpose.h"
#include "files/byte_order.h"

#include "colour/colour.h"
#include "core/error.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixmoor::files {

// Memory keeps a sprite column by column and the file row by row; this is
// the one place that turns one into the other.
void Transpose(const Colour_Square& from, Colour_Square& to) {
#if defined(__SSE2__)
    // In 4 x 4 blocks: four rows in, four columns out.
    for (int i = 0; i < Sprite_Edge; i += 4)
        for (int j = 0; j < Sprite_Edge; j += 4) {
            auto row = [&](int k) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&from[i + k][j]));
            };
            const __m128i r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
            const __m128i low01 = _mm_unpacklo_epi32(r0, r1);
            const __m128i low23 = _mm_unpacklo_epi32(r2, r3);
            const __m128i high01 = _mm_unpackhi_epi32(r0, r1);
            const __m128i high23 = _mm_unpackhi_epi32(r2, r3);
            auto put = [&](int k, __m128i v) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(&to[j + k][i]), v);
            };
            put(0, _mm_unpacklo_epi64(low01, low23));
            put(1, _mm_unpackhi_epi64(low01, low23));
            put(2, _mm_unpacklo_epi64(high01, high23));
            put(3, _mm_unpackhi_epi64(high01, high23));
        }
#else
    Transpose_Plain(from, to);
#endif
}

void Transpose_Plain(const Colour_Square& from, Colour_Square& to) {
    for (int i = 0; i < Sprite_Edge; ++i)
        for (int j = 0; j < Sprite_Edge; ++j)
            to[j][i] = from[i][j];
}

const char* Format_Name(Pixel_Encoding encoding) {
    return encoding == Pixel_Encoding::ARGB1555 ? "ARGB1555" : "RGB565";
}

namespace {

// A size of 0 or above 32 would make the canvas and the transforms reach
// outside the 32 x 32 cells; the cells themselves are all kept.
std::uint16_t Limit_Size(std::uint16_t size) {
    return static_cast<std::uint16_t>(std::clamp<int>(size, 1, Sprite_Edge));
}

constexpr int Cells = Sprite_Edge * Sprite_Edge;

// One record's pixel words in file order: row by row, x fastest.
using Record_Words = std::uint16_t[Cells];

void Load_Words(const std::uint8_t* bytes, Record_Words& words) {
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(words, bytes, sizeof words);
    else
        for (int i = 0; i < Cells; ++i)
            words[i] = Read_U16_Le(bytes + 2 * i);
}

void Store_Words(const Record_Words& words, std::uint8_t* bytes) {
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(bytes, words, sizeof words);
    else
        for (int i = 0; i < Cells; ++i)
            Write_U16_Le(bytes + 2 * i, words[i]);
}

// Converting a whole record in file order, apart from the transpose, keeps
// the loop simple enough for the compiler to vectorise.
template <typename Convert>
void Decode_Records(const std::uint8_t* records, std::vector<TSprite>& sprites, Convert convert) {
    Record_Words words;
    Colour_Square rows;
    for (TSprite& s : sprites) {
        s.Wide = Limit_Size(Read_U16_Le(records));
        s.Height = Limit_Size(Read_U16_Le(records + 2));
        Load_Words(records + 4, words);
        TColor* cell = &rows[0][0];
        for (int i = 0; i < Cells; ++i)
            cell[i] = convert(words[i]);
        Transpose(rows, s.Pixels);
        records += Record_Bytes;
    }
}

template <typename Convert>
void Encode_Records(std::span<const TSprite> sprites, std::uint8_t* out, Convert convert) {
    Colour_Square rows;
    Record_Words words;
    for (const TSprite& s : sprites) {
        Write_U16_Le(out, s.Wide);
        Write_U16_Le(out + 2, s.Height);
        Transpose(s.Pixels, rows);
        const TColor* cell = &rows[0][0];
        for (int i = 0; i < Cells; ++i)
            words[i] = convert(cell[i]);
        Store_Words(words, out + 4);
        out += Record_Bytes;
    }
}

// Every transparent word of a load sets Transp_565 in turn, so only the last
// one in file order counts: search for it from the end, passing over records
// whose words all have bit 15 set.
std::optional<std::uint16_t> Last_Transparent(const std::uint8_t* records, std::size_t count) {
    Record_Words words;
    for (std::size_t k = count; k-- > 0;) {
        Load_Words(records + Record_Bytes * k + 4, words);
        std::uint16_t all = 0xFFFF;
        for (int i = 0; i < Cells; ++i)
            all &= words[i];
        if (all & 0x8000u) continue;
        for (int i = Cells; i-- > 0;)
            if ((words[i] & 0x8000u) == 0) {
                std::uint16_t key = 0;
                ARGB1555_To_RGB565(words[i], key);
                return key;
            }
    }
    return std::nullopt;
}

// A load gives a word of either format the colour of its RGB565 word, and a
// save gives a colour back that word: the colour adds nothing.
constexpr bool Words_Keep_Their_Colours() {
    for (std::uint32_t w = 0; w <= 0xFFFF; ++w)
        if (Color_To_RGB565(RGB565_To_Color(static_cast<std::uint16_t>(w))) != w) return false;
    return true;
}
static_assert(Words_Keep_Their_Colours());

template <typename Recode>
void Recode_Records(std::uint8_t* records, std::size_t count, Recode recode) {
    Record_Words words;
    for (std::size_t k = 0; k < count; ++k, records += Record_Bytes) {
        Write_U16_Le(records, Limit_Size(Read_U16_Le(records)));
        Write_U16_Le(records + 2, Limit_Size(Read_U16_Le(records + 2)));
        Load_Words(records + 4, words);
        for (auto& w : words)
            w = recode(w);
        Store_Words(words, records + 4);
    }
}

} // namespace

std::size_t Checked_Count(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) throw Error("Read past end of file");
    const std::size_t count = Read_U16_Le(bytes.data());
    if (count == 0) throw Error("The file holds no sprites");
    if (count > Bank_Size)
        throw Error("The file holds " + std::to_string(count) + " sprites; the bank holds " +
                    std::to_string(Bank_Size));
    // Bytes after the last record are not read, as the board's firmware
    // reads no further than the count either; padded files keep loading.
    if (bytes.size() < Bank_File_Bytes(count)) throw Error("Read past end of file");
    return count;
}

Record_Size Loaded_Size_Of(std::span<const std::uint8_t> file, std::size_t k) {
    if (file.size() < Bank_File_Bytes(k + 1)) throw Error("Read past end of file");
    const std::uint8_t* at = file.data() + Bank_File_Bytes(k);
    return {Limit_Size(Read_U16_Le(at)), Limit_Size(Read_U16_Le(at + 2))};
}

std::uint16_t Key_After_Load(std::span<const std::uint8_t> file, Pixel_Encoding encoding,
                             std::uint16_t transp_565) {
    const std::size_t count = Checked_Count(file);
    if (encoding == Pixel_Encoding::RGB565) return transp_565;
    return Last_Transparent(file.data() + 2, count).value_or(transp_565);
}

void Recode_Bank(Bytes& file, Pixel_Encoding from, Pixel_Encoding to,
                 std::uint16_t save_transp_565) {
    file.resize(Recode_Bank(std::span(file), from, to, save_transp_565));
}

std::size_t Recode_Bank(std::span<std::uint8_t> file, Pixel_Encoding from, Pixel_Encoding to,
                        std::uint16_t save_transp_565) {
    const std::size_t count = Checked_Count(file);
    using enum Pixel_Encoding;
    std::uint8_t* records = file.data() + 2;
    // Each pair with its encodings fixed, so the loop stays simple enough for
    // the compiler to vectorise. A colour keeps the bits of its RGB565 word
    // (Words_Keep_Their_Colours), so each pair works on the words alone.
    const auto key = save_transp_565;
    const auto to_rgb565 = [](std::uint16_t w) {
        std::uint16_t unused = 0; // the load's key is found once, for the whole file
        return ARGB1555_To_RGB565(w, unused);
    };
    if (from == ARGB1555 && to == ARGB1555)
        Recode_Records(records, count,
                       [=](std::uint16_t w) { return RGB565_To_ARGB1555(to_rgb565(w), key); });
    else if (from == ARGB1555)
        Recode_Records(records, count, to_rgb565);
    else if (to == ARGB1555)
        Recode_Records(records, count,
                       [key](std::uint16_t w) { return RGB565_To_ARGB1555(w, key); });
    else
        Recode_Records(records, count, [](std::uint16_t w) { return w; });
    return Bank_File_Bytes(count);
}

Decoded_Bank Decode_Bank(std::span<const std::uint8_t> bytes, Pixel_Encoding encoding,
                         std::uint16_t transp_565) {
    const std::size_t count = Checked_Count(bytes);
    Decoded_Bank result;
    result.Sprites.resize(count);
    result.Transp_565 = transp_565;
    if (encoding == Pixel_Encoding::ARGB1555) {
        Decode_Records(bytes.data() + 2, result.Sprites,
                       [](std::uint16_t w) { return Load_Pixel(w, Pixel_Encoding::ARGB1555); });
        result.Transparent_565 = Last_Transparent(bytes.data() + 2, count);
        result.Transp_565 = result.Transparent_565.value_or(transp_565);
    } else {
        Decode_Records(bytes.data() + 2, result.Sprites,
                       [](std::uint16_t w) { return Load_Pixel(w, Pixel_Encoding::RGB565); });
    }
    return result;
}

Bytes Encode_Sprites(std::span<const TSprite> sprites, Pixel_Encoding encoding,
                     std::uint16_t transp_565) {
    if (sprites.empty() || sprites.size() > static_cast<std::size_t>(Bank_Size))
        throw Error("Cannot save " + std::to_string(sprites.size()) + " sprites");
    Bytes out(Bank_File_Bytes(sprites.size()));
    Write_U16_Le(out.data(), static_cast<std::uint16_t>(sprites.size()));
    if (encoding == Pixel_Encoding::ARGB1555)
        Encode_Records(sprites, out.data() + 2, [transp_565](TColor c) {
            return Save_Pixel(c, Pixel_Encoding::ARGB1555, transp_565);
        });
    else
        Encode_Records(sprites, out.data() + 2,
                       [](TColor c) { return Save_Pixel(c, Pixel_Encoding::RGB565, 0); });
    return out;
}

Bytes Encode_Bank(const TBank& bank, int first, int last, Pixel_Encoding encoding,
                  std::uint16_t transp_565) {
    if (first < 0 || last < first || last >= Bank_Size)
        throw Error("Sprites " + std::to_string(first) + " to " + std::to_string(last) +
                    " lie outside the bank");
    return Encode_Sprites(
        std::span<const TSprite>(bank).subspan(static_cast<std::size_t>(first),
                                               static_cast<std::size_t>(last - first + 1)),
        encoding, transp_565);
}

std::array<std::uint16_t, Sprite_Edge * Sprite_Edge>
Record_Words_Of(std::span<const std::uint8_t> file, std::size_t k) {
    if (file.size() < Bank_File_Bytes(k + 1)) throw Error("Read past end of file");
    std::array<std::uint16_t, Cells> words;
    // Record k starts where a file of k records would end; its words follow
    // the width and the height.
    const std::uint8_t* at = file.data() + Bank_File_Bytes(k) + 4;
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = Read_U16_Le(at + 2 * i);
    return words;
}

std::optional<Bank_Shortfall> Shortfall_Of(std::span<const std::uint8_t> head,
                                           std::uint64_t file_size) {
    if (head.size() < 2) return std::nullopt;
    const std::size_t count = Read_U16_Le(head.data());
    const std::uint64_t needed = Bank_File_Bytes(count);
    if (file_size >= needed) return std::nullopt;
    return Bank_Shortfall{count, needed, file_size};
}

} // namespace pixmoor::files
