// The BMP header check: what it accepts, and every way a damaged picture is
// refused before a pixel is read.

#include "core/error.h"
#include "files/bmp_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pixmoor::files {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& b, std::size_t at, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The headers of a picture with a 40-byte info header, pixels right after.
Bytes Header(std::int32_t width, std::int32_t height, std::uint16_t bits,
             std::uint32_t compression = 0) {
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put(b, 10, 54, 4);
    Put(b, 14, 40, 4);
    Put(b, 18, static_cast<std::uint32_t>(width), 4);
    Put(b, 22, static_cast<std::uint32_t>(height), 4);
    Put(b, 26, 1, 2);
    Put(b, 28, bits, 2);
    Put(b, 30, compression, 4);
    return b;
}

TEST(Bmp_Header, GoodPicturesAndWhereTheirRowsLie) {
    // 257 x 401 at 24 bits: rows of 771 bytes padded to 772.
    const Bmp_Layout plain = Check_Bmp(Header(257, 401, 24), 54 + 772 * 401);
    EXPECT_EQ(plain.Row_Bytes, 772u);
    EXPECT_FALSE(plain.Top_Down);
    EXPECT_TRUE(plain.Plain_Rgb);

    const Bmp_Layout top_down = Check_Bmp(Header(10, -3, 32), 54 + 40 * 3);
    EXPECT_TRUE(top_down.Top_Down);
    EXPECT_EQ(top_down.Height, 3);
    EXPECT_TRUE(top_down.Plain_Rgb);

    // 32 bits with masks other than blue, green, red in that order go to the
    // general reader.
    Bytes masked = Header(4, 4, 32, 3);
    masked.resize(54 + 12 + 64);
    Put(masked, 10, 54 + 12, 4);
    Put(masked, 54, 0x000000FF, 4);
    Put(masked, 58, 0x0000FF00, 4);
    Put(masked, 62, 0x00FF0000, 4);
    EXPECT_FALSE(Check_Bmp(masked, masked.size()).Plain_Rgb);
    Put(masked, 54, 0x00FF0000, 4);
    Put(masked, 62, 0x000000FF, 4);
    EXPECT_TRUE(Check_Bmp(masked, masked.size()).Plain_Rgb);

    EXPECT_FALSE(Check_Bmp(Header(8, 8, 8), 54 + 1024 + 64).Plain_Rgb);
    // A compressed picture can only be checked as far as its start.
    EXPECT_EQ(Check_Bmp(Header(8, 8, 8, 1), 60).Row_Bytes, 0u);
}

TEST(Bmp_Header, DamagedPicturesAreRefusedSayingWhy) {
    Bytes wrong_offset = Header(8, 8, 24);
    Put(wrong_offset, 10, 5000, 4);
    Bytes odd_header = Header(8, 8, 24);
    Put(odd_header, 14, 41, 4);

    struct Case {
        const char* name;
        Bytes head;
        std::uint64_t file_size;
        const char* says;
    } cases[] = {
        {"empty", {}, 0, "not a BMP"},
        {"a PNG", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, 8, "not a BMP"},
        {"cut in the header", Header(8, 8, 24), 30, "cut short"},
        {"cut in the pixels", Header(257, 401, 24), 1000, "ends before its pixel data"},
        {"a header that promises more rows", Header(257, 802, 24), 54 + 772 * 401,
         "ends before its pixel data"},
        {"pixels said to start past the end", wrong_offset, 54 + 8 * 24 + 64,
         "ends before its pixel data"},
        {"no width", Header(0, 8, 24), 1000, "no pixels"},
        {"no height", Header(8, 0, 24), 1000, "no pixels"},
        {"an unknown header", odd_header, 1000, "unknown kind"},
        {"an unknown bit depth", Header(8, 8, 7), 1000, "pixel format"},
        {"JPEG inside", Header(8, 8, 24, 4), 1000, "pixel format"},
    };
    for (const Case& c : cases) {
        try {
            Check_Bmp(c.head, c.file_size);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

} // namespace
} // namespace pixmoor::files
