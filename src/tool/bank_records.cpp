/*
 * Reads sprite records straight from a bank file's bytes and compares sprites between two banks by
 * the words a load would give. Bank_Records holds only a span over the file, so the bytes must
 * outlive it. Same_Sprite and Pixel_Changed build on Has, Size and Word. Compare_Sprite combines
 * them to count changed pixels and box them.
 */
#include "tool/bank_records.h"

#include <algorithm>
#include <cstring>

namespace pixmoor::tool {

namespace {

// A sprite the bank lacks, or a cell beyond its loaded size, counts as outside.
bool Inside(const Bank_Records& bank, int k, int x, int y) {
    if (!bank.Has(k)) return false;
    const files::Record_Size size = bank.Size(k);
    return x < size.Wide && y < size.Height;
}

} // namespace

Bank_Records::Bank_Records(std::span<const std::uint8_t> file)
    : file_(file), count_(static_cast<int>(files::Checked_Count(file))) {}

std::span<const std::uint8_t> Bank_Records::Record(int k) const {
    // Record k starts at the byte count of a file of k records, so the records follow one another
    // without a gap.
    return file_.subspan(files::Bank_File_Bytes(std::size_t(k)), files::Record_Bytes);
}

std::uint16_t Bank_Records::Word(int k, int x, int y) const {
    // Skips the 4 bytes of width and height. The words are row-major over Sprite_Edge and
    // little-endian, so (2,1) starts at byte 4 + 2*(Sprite_Edge+2).
    const std::uint8_t* at = Record(k).data() + 4 + 2 * (Sprite_Edge * y + x);
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

bool Same_Sprite(const Bank_Records& a, int ka, const Bank_Records& b, int kb) {
    // If either sprite is absent, they match only when both are.
    if (!a.Has(ka) || !b.Has(kb)) return a.Has(ka) == b.Has(kb);
    const files::Record_Size sa = a.Size(ka), sb = b.Size(kb);
    if (sa.Wide != sb.Wide || sa.Height != sb.Height) return false;
    const std::uint8_t* pa = a.Record(ka).data() + 4;
    const std::uint8_t* pb = b.Record(kb).data() + 4;
    // Most sprites of two versions of a bank are equal to the last byte.
    if (std::memcmp(pa, pb, files::Record_Bytes - 4) == 0) return true;
    // Otherwise only the used bytes of each used row are compared. For example, a width of 10
    // compares 20 bytes per row.
    const std::size_t row = 2 * Sprite_Edge, used = 2 * std::size_t(sa.Wide);
    for (int y = 0; y < sa.Height; ++y)
        if (std::memcmp(pa + row * std::size_t(y), pb + row * std::size_t(y), used) != 0)
            return false;
    return true;
}

bool Pixel_Changed(const Bank_Records& a, const Bank_Records& b, int k, int x, int y) {
    const bool in_a = Inside(a, k, x, y), in_b = Inside(b, k, x, y);
    if (in_a != in_b) return true;
    return in_a && a.Word(k, x, y) != b.Word(k, x, y);
}

std::optional<Sprite_Change> Compare_Sprite(const Bank_Records& a, const Bank_Records& b, int k) {
    if (Same_Sprite(a, k, b, k)) return std::nullopt;
    Sprite_Change change;
    change.Number = k;
    if (a.Has(k)) change.Before = a.Size(k);
    if (b.Has(k)) change.After = b.Size(k);
    // For each side, the larger of the two sizes, with 0 standing in for an absent sprite.
    const auto extent = [&](auto edge) {
        return std::max(change.Before ? edge(*change.Before) : 0,
                        change.After ? edge(*change.After) : 0);
    };
    const int wide = extent([](files::Record_Size s) { return s.Wide; });
    const int height = extent([](files::Record_Size s) { return s.Height; });
    // Left and Top start at Sprite_Edge so the first changed pixel sets them. They return to 0
    // when no pixel changed.
    change.Left = change.Top = Sprite_Edge;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < wide; ++x) {
            if (!Pixel_Changed(a, b, k, x, y)) continue;
            ++change.Pixels;
            change.Left = std::min(change.Left, x);
            change.Right = std::max(change.Right, x);
            change.Top = std::min(change.Top, y);
            change.Bottom = std::max(change.Bottom, y);
        }
    if (change.Pixels == 0) change.Left = change.Top = 0;
    return change;
}

} // namespace pixmoor::tool
