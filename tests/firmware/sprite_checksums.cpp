// The checksums sprite_demo prints on the emulated board, computed on the
// host from the bank files with the files library and the plain reference
// drawing:
//
//   sprite_checksums NAME FORMAT BANK [NAME FORMAT BANK ...]
//
// FORMAT is argb1555, rgb565 (drawn with black as the key), or rgb565=KEY
// with the key word in hex (rgb565=F81F).
// prints "sum NAME_ORDER_LAYOUT K 0xCHECKSUM" for both byte orders and both
// layouts, and "sum NAME_file K ..." for the bank file read as it is.

#include "files/binary_bank.h"
#include "files/file_io.h"
#include "reference_draw.h"

#include <cstdio>
#include <iostream>
#include <string>

using namespace pixmoor;
using namespace pixmoor::firmware_test;

namespace {

// As in examples/sprite_demo/main.c.
constexpr int Frame_Width = 64;
constexpr int Frame_Height = 48;
constexpr std::uint16_t Frame_Fill = 0x0421;
constexpr int Places[][2] = {
    {-5, -4}, {Frame_Width - 6, Frame_Height - 5}, {Frame_Width - 10, -7}, {-9, Frame_Height - 8},
    {20, 12},
};

std::uint32_t Drawn_Checksum(const files::Bytes& file, std::size_t k, const TSprite& sprite,
                             bool argb1555, std::uint16_t key, bool swapped) {
    const auto words = files::Record_Words_Of(file, k);
    Frame frame(Frame_Width, Frame_Height, swapped ? Swap_Bytes(Frame_Fill) : Frame_Fill);
    for (const auto& place : Places)
        Reference_Draw(frame, words.data(), sprite.Wide, sprite.Height, Sprite_Edge, place[0],
                       place[1], argb1555, argb1555 ? std::nullopt : std::optional(key), swapped);
    return Checksum(frame.Pixels);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || (argc - 1) % 3 != 0) {
        std::cerr << "usage: sprite_checksums NAME argb1555|rgb565[=KEY] BANK ...\n";
        return 2;
    }
    for (int a = 1; a + 2 < argc; a += 3) {
        const std::string name = argv[a];
        const std::string format = argv[a + 1];
        const bool argb1555 = format == "argb1555";
        const auto key = format.size() > 7 && format.compare(0, 7, "rgb565=") == 0
                             ? static_cast<std::uint16_t>(std::stoul(format.substr(7), nullptr, 16))
                             : std::uint16_t{0};
        const files::Bytes file = files::Read_Bank_File(argv[a + 2]).Bytes;
        const files::Decoded_Bank bank = files::Decode_Bank(
            file, argb1555 ? files::Pixel_Encoding::ARGB1555 : files::Pixel_Encoding::RGB565, key);
        // Layouts change where the words lie, not what is drawn.
        for (const std::string variant :
             {"_le_padded", "_le_packed", "_be_padded", "_be_packed", "_file"})
            for (std::size_t k = 0; k < bank.Sprites.size(); ++k) {
                const bool swapped = variant.compare(0, 3, "_be") == 0;
                char sum[16];
                std::snprintf(
                    sum, sizeof sum, "0x%08X",
                    Drawn_Checksum(file, k, bank.Sprites[k], argb1555, bank.Transp_565, swapped));
                std::cout << "sum " << name << variant << " " << k << " " << sum << "\n";
            }
    }
    return 0;
}
