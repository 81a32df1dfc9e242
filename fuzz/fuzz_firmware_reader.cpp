// libFuzzer target: the firmware's bank reader. Any bytes as a bank: what it
// opens, the files library loads too, and nothing past the length is read
// (the bytes are copied to a buffer of that size, rounded up to a word). Then a sprite, of
// the bank or made of the bytes with any size and stride, is drawn into a
// frame of any size at any place and compared with the plain reference,
// the frame's padding and the rows below it included.

#include "core/error.h"
#include "files/binary_bank.h"
#include "fuzz_check.h"
#include "pixmoor_bank.h"
#include "reference_draw.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace pixmoor;
using namespace pixmoor::firmware_test;
using pixmoor::fuzz::Check;

namespace {

int Place(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0:
        return INT_MIN + in.ConsumeIntegralInRange(0, 40);
    case 1:
        return INT_MAX - in.ConsumeIntegralInRange(0, 40);
    default:
        return in.ConsumeIntegralInRange(-40, 100);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The drawing's choices come from the end of the input, the bank from
    // the rest, so the bank seeds stay banks.
    const int frame_width = in.ConsumeIntegralInRange(0, 70);
    const int frame_height = in.ConsumeIntegralInRange(0, 50);
    const int frame_stride = frame_width + in.ConsumeIntegralInRange(0, 5);
    const int x = Place(in), y = Place(in);
    const bool argb = in.ConsumeBool();
    const unsigned flags = in.ConsumeIntegralInRange(0u, 7u);
    const auto key = in.ConsumeIntegral<std::uint16_t>();
    const unsigned number = in.ConsumeIntegralInRange(0u, 600u);
    const int own_width = in.ConsumeIntegralInRange(1, 40);
    const int own_height = in.ConsumeIntegralInRange(1, 40);
    const int own_stride = own_width + in.ConsumeIntegralInRange(0, 3);
    const std::vector<std::uint8_t> rest = in.ConsumeRemainingBytes<std::uint8_t>();

    // 16-bit words, as the reader needs, holding exactly the bytes.
    const std::size_t length = rest.size();
    const auto words = std::make_unique<std::uint16_t[]>((length + 1) / 2);
    if (length) std::memcpy(words.get(), rest.data(), length);
    pixmoor_bank bank;
    const pixmoor_status opened = pixmoor_bank_open(&bank, words.get(), length);
    if (opened == PIXMOOR_OK) {
        // The files library limits sizes where the reader refuses, so it
        // loads every bank the reader opens.
        try {
            files::Decode_Bank(rest, files::Pixel_Encoding::ARGB1555, 0);
        } catch (const Error&) {
            Check(false);
        }
    } else {
        Check(bank.count == 0 && bank.data == nullptr);
    }

    pixmoor_sprite sprite;
    std::vector<std::uint16_t> own;
    if (opened == PIXMOOR_OK && pixmoor_bank_sprite(&bank, number, &sprite) == PIXMOOR_OK) {
        Check(number < bank.count && sprite.stride == 32);
    } else {
        own.resize(static_cast<std::size_t>(own_stride * own_height));
        for (std::size_t i = 0; i < own.size(); ++i)
            own[i] = length == 0 ? static_cast<std::uint16_t>(i * 0x9E37u)
                                 : static_cast<std::uint16_t>(rest[2 * i % length] |
                                                              rest[(2 * i + 1) % length] << 8);
        sprite = {static_cast<std::uint16_t>(own_width), static_cast<std::uint16_t>(own_height),
                  static_cast<std::uint16_t>(own_stride), own.data()};
    }

    constexpr std::uint16_t Fill = 0x5A5A;
    constexpr int Guard_Rows = 2;
    std::vector<std::uint16_t> buffer(
        static_cast<std::size_t>(frame_stride * (frame_height + Guard_Rows)) + 1, Fill);
    const pixmoor_frame frame = {buffer.data(), static_cast<std::uint16_t>(frame_width),
                                 static_cast<std::uint16_t>(frame_height),
                                 static_cast<std::uint16_t>(frame_stride)};
    const pixmoor_draw_options options = {argb ? PIXMOOR_FORMAT_ARGB1555 : PIXMOOR_FORMAT_RGB565,
                                          flags, key};
    Check(pixmoor_draw(&frame, &sprite, x, y, &options) == PIXMOOR_OK);

    // The reference reads the words as the frame gets them: swapped first
    // when the sprite's are.
    std::vector<std::uint16_t> plain(static_cast<std::size_t>(sprite.stride * sprite.height));
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = (flags & PIXMOOR_SPRITE_SWAPPED) != 0u ? Swap_Bytes(sprite.pixels[i])
                                                          : sprite.pixels[i];
    Frame expected(frame_width, frame_height, Fill);
    Reference_Draw(expected, plain.data(), sprite.width, sprite.height, sprite.stride, x, y, argb,
                   (flags & PIXMOOR_USE_KEY) != 0u ? std::optional<std::uint16_t>(key)
                                                   : std::nullopt,
                   (flags & PIXMOOR_FRAME_SWAPPED) != 0u);
    for (int row = 0; row < frame_height + Guard_Rows; ++row)
        for (int column = 0; column < frame_stride; ++column) {
            const bool inside = row < frame_height && column < frame_width;
            Check(buffer[static_cast<std::size_t>(row * frame_stride + column)] ==
                  (inside ? expected.Pixels[static_cast<std::size_t>(row * frame_width + column)]
                          : Fill));
        }
    Check(buffer.back() == Fill);
    return 0;
}
