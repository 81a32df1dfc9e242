#pragma once
// A bank file's records as its words hold them, for the commands that compare
// and merge banks: two files that load as the same sprites are the same,
// whatever their bytes outside the sprites' sizes or after the last record.

#include "files/binary_bank.h"

#include <cstdint>
#include <optional>
#include <span>

namespace pixmoor::tool {

class Bank_Records {
  public:
    // The file must hold every record its count announces (see
    // files::Checked_Count); Error otherwise.
    explicit Bank_Records(std::span<const std::uint8_t> file);

    int Count() const { return count_; }
    bool Has(int k) const { return k >= 0 && k < count_; }
    // The size a load gives sprite k.
    files::Record_Size Size(int k) const { return files::Loaded_Size_Of(file_, std::size_t(k)); }
    // Pixel word (x, y) of sprite k, x and y in 0..31.
    std::uint16_t Word(int k, int x, int y) const;
    // The record's bytes: width, height and the 1024 words.
    std::span<const std::uint8_t> Record(int k) const;

  private:
    std::span<const std::uint8_t> file_;
    int count_ = 0;
};

// Whether sprite ka of a and sprite kb of b load the same: both absent, or
// the same size and the same words within it.
bool Same_Sprite(const Bank_Records& a, int ka, const Bank_Records& b, int kb);

// How sprite k differs between two banks.
struct Sprite_Change {
    int Number = 0;
    std::optional<files::Record_Size> Before, After; // none: not in that bank
    // Pixels whose words differ within the area either size covers, and
    // their bounding box (inclusive), when there are any.
    int Pixels = 0;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// None when sprite k is the same in both.
std::optional<Sprite_Change> Compare_Sprite(const Bank_Records& a, const Bank_Records& b, int k);

// Whether the word differs at (x, y): a pixel outside a sprite's size or of
// a sprite the bank lacks counts as no word.
bool Pixel_Changed(const Bank_Records& a, const Bank_Records& b, int k, int x, int y);

} // namespace pixmoor::tool
