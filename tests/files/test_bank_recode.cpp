// Converting a whole file word by word against its plain reference: a load
// of every sprite followed by a save of all of them.

#include "../bank_bytes.h"
#include "core/error.h"
#include "files/binary_bank.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace pixmoor::files {
namespace {

using test_support::Bank_File;

// Every test loops over both encodings as source and as target, including converting to the same
// encoding.
constexpr Pixel_Encoding Encodings[] = {Pixel_Encoding::ARGB1555, Pixel_Encoding::RGB565};

// The reference conversion decodes all sprites with a starting key of 0, then encodes them all in
// the target encoding with the given key.
Bytes Load_Then_Save(const Bytes& file, Pixel_Encoding from, Pixel_Encoding to, std::uint16_t key) {
    return Encode_Sprites(Decode_Bank(file, from, 0).Sprites, to, key);
}

// 64 records hold every one of the 65,536 words once; the sizes run through
// 0..63, so some lie outside 1..32. Bytes after the last record are junk.
Bytes Every_Word() {
    // Record k's cell (x, y) holds k * 1024 + y * 32 + x. For example, record 63, cell (31, 31)
    // gives 64512 + 992 + 31 = 65535, the last word.
    Bytes file = Bank_File(64, [](int k, int x, int y) { return k * 1024 + y * 32 + x; });
    for (std::size_t k = 0; k < 64; ++k) {
        // Overwrites the first and third bytes of record k with k and 63 - k. For example, record
        // 5 gets 5 and 58, and records 0 and 63 each carry a zero.
        file[2 + k * Record_Bytes] = static_cast<std::uint8_t>(k);
        file[2 + k * Record_Bytes + 2] = static_cast<std::uint8_t>(63 - k);
    }
    // Recoding must treat these trailing bytes exactly as a load followed by a save does, or the
    // equality check fails.
    file.insert(file.end(), {0xAB, 0xCD, 0xEF});
    return file;
}

Bytes Random_Bank(unsigned seed) {
    std::mt19937 random(seed);
    // Each word is drawn at random, and each record's two size bytes below fall in 0..39, above 32
    // about one time in five.
    Bytes file = Bank_File(500, [&](int, int, int) { return random() & 0xFFFF; });
    for (std::size_t k = 0; k < 500; ++k) {
        file[2 + k * Record_Bytes] = static_cast<std::uint8_t>(random() % 40);
        file[2 + k * Record_Bytes + 2] = static_cast<std::uint8_t>(random() % 40);
    }
    return file;
}

TEST(Recode_Bank, WritesWhatALoadThenASaveWrite) {
    for (const Bytes& file : {Every_Word(), Random_Bank(1), Random_Bank(2)})
        for (const Pixel_Encoding from : Encodings)
            for (const Pixel_Encoding to : Encodings)
                for (const std::uint16_t key : {0x0000, 0xF81F, 0x07E1, 0xFFFF}) {
                    // Recode_Bank works in place, so it converts a copy and the original stays
                    // intact for the reference conversion.
                    Bytes recoded = file;
                    Recode_Bank(recoded, from, to, key);
                    const bool same = recoded == Load_Then_Save(file, from, to, key);
                    EXPECT_TRUE(same) << "from " << static_cast<int>(from) << " to "
                                      << static_cast<int>(to) << ", key " << key;
                }
}

TEST(Recode_Bank, RefusesWhatALoadRefusesWithItsMessage) {
    Bytes count_only = {0x02, 0x00};
    Bytes short_by_one = Bank_File(2, [](int, int, int) { return 0; });
    short_by_one.pop_back();
    // An empty file, a single byte, and counts whose records are missing or one byte short.
    const Bytes bad[] = {{}, {0x01}, {0x00, 0x00}, {0xF5, 0x01}, count_only, short_by_one};
    for (const Bytes& file : bad) {
        std::string expected;
        try {
            Decode_Bank(file, Pixel_Encoding::RGB565, 0);
        } catch (const Error& e) {
            expected = e.what();
        }
        // Makes sure the load really refuses each file, so the message comparison below cannot
        // pass on two empty strings.
        ASSERT_FALSE(expected.empty());
        Bytes recoded = file;
        try {
            Recode_Bank(recoded, Pixel_Encoding::RGB565, Pixel_Encoding::ARGB1555, 0);
            ADD_FAILURE() << "accepted: " << expected;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), expected);
        }
        EXPECT_THROW(Key_After_Load(file, Pixel_Encoding::ARGB1555, 0), Error) << expected;
    }
}

TEST(Key_After_Load, IsTheKeyTheLoadLeaves) {
    // Transparent words (bit 15 clear) in record 0 and 1; the last one wins.
    const Bytes keyed = Bank_File(3, [](int k, int x, int y) {
        // Record 0's cell (1, 1) and record 1's column 3 have bit 15 clear. All other words are
        // 0x8000 | x, with bit 15 set.
        return (k == 0 && x == 1 && y == 1) ? 0x1234 : (k == 1 && x == 3) ? 0x7C1F : 0x8000 | x;
    });
    // 0x8421 has bit 15 set, so this file has no transparent word at all. Both starting keys are
    // then compared with what a full decode leaves.
    const Bytes opaque = Bank_File(3, [](int, int, int) { return 0x8421; });
    for (const Bytes& file : {keyed, opaque})
        for (const Pixel_Encoding encoding : Encodings)
            for (const std::uint16_t before : {0x0000, 0x5555})
                EXPECT_EQ(Key_After_Load(file, encoding, before),
                          Decode_Bank(file, encoding, before).Transp_565);
}

} // namespace
} // namespace pixmoor::files
