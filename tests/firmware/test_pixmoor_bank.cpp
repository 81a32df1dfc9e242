// The firmware's bank reader on the host: refused banks (read no further than
// their length), sprites handed out where the files library says their words
// lie, and clipped drawing against a plain pixel-by-pixel reference.

#include "pixmoor_bank.h"

#include "../bank_bytes.h"
#include "files/binary_bank.h"
#include "reader_c99.h"
#include "reference_draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace pixmoor::firmware_test {
namespace {

using test_support::Bytes;
using test_support::Put_Word;

// A word for sprite k at (x, y), with transparent (bit 15 clear) and key
// (0x001F) words sprinkled in.
std::uint16_t Word_Of(int k, int x, int y) {
    // Word (x, y) of sprite k, spread so the tests meet both skip rules. When x + 2y + k is a
    // multiple of 7 the word is 0x001F, the key the keyed draws use, which also has bit 15 clear;
    // for k = 0 that holds at (0, 0), (5, 1) and (3, 2).
    if ((x + 2 * y + k) % 7 == 0) return 0x001F;
    // The cast wraps the sum to 16 bits. When x·y + k is a multiple of 5, bit 15 is then cleared
    // so ARGB1555 skips the word; for sprite 0 that is every word of row 0 or column 0 that is not
    // already the key.
    const auto w = static_cast<std::uint16_t>(0x1234 * (k + 1) + 97 * x + 331 * y);
    return (x * y + k) % 5 == 0 ? static_cast<std::uint16_t>(w & 0x7FFF) : w;
}

// count records with the given sizes (cycled).
Bytes Bank(int count, std::vector<std::pair<int, int>> sizes) {
    // The layout the reader expects: a 16-bit count, then for each record its width and height
    // words and a full 32 by 32 grid of words whatever the size. Every record therefore takes the
    // same bytes, and a sprite's stride is 32.
    Bytes b;
    Put_Word(b, static_cast<std::uint16_t>(count));
    for (int k = 0; k < count; ++k) {
        // Sizes repeat with k modulo their number, so Bank(500, {{32, 1}, {1, 32}}) alternates the
        // two extremes.
        const auto [wide, high] = sizes[static_cast<std::size_t>(k) % sizes.size()];
        Put_Word(b, static_cast<std::uint16_t>(wide));
        Put_Word(b, static_cast<std::uint16_t>(high));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                Put_Word(b, Word_Of(k, x, y));
    }
    return b;
}

// Bytes placed so that they end right where an unreadable page begins: a
// read past their end is a crash, not a quiet success.
class Guarded_Bytes {
  public:
    // Places the bytes at the end of an anonymous mapping whose last page is made unreadable, and
    // throws if the mapping fails.
    explicit Guarded_Bytes(const Bytes& bytes) {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        // Rounds the length up to even so data_ lies at a page boundary minus an even number,
        // which keeps the words 2-byte aligned as the reader demands; 5 bytes take room 6.
        const std::size_t room = (bytes.size() + 1) / 2 * 2;
        // Whole pages for the data plus one page for the guard. With 4096-byte pages, 5 bytes give
        // 8192. No bytes give a single page that is wholly guard, so data_ sits at the mapping's
        // start and any read of it faults.
        size_ = (room + page - 1) / page * page + page;
        void* map =
            ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED) throw std::runtime_error("mmap failed");
        map_ = static_cast<std::uint8_t*>(map);
        ::mprotect(map_ + size_ - page, page, PROT_NONE);
        // With the 5-byte example, data_ is map_ + 4090.
        data_ = map_ + size_ - page - room;
        if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
    }
    // Unmaps the data and the guard page together.
    ~Guarded_Bytes() { ::munmap(map_, size_); }
    // Copying is removed because a copy would hold the same mapping and unmap it a second time.
    Guarded_Bytes(const Guarded_Bytes&) = delete;
    Guarded_Bytes& operator=(const Guarded_Bytes&) = delete;

    const std::uint8_t* Data() const { return data_; }

  private:
    std::uint8_t* map_ = nullptr;
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

TEST(Bank_Reader, RefusesBadBanksWithoutReadingPastTheirEnd) {
    const Bytes good = Bank(3, {{8, 8}, {32, 32}, {1, 20}});
    // Returns a copy of the good bank with one word replaced at offset, low byte first. Offset 0
    // is the count, and 2 and 4 are the first record's width and height.
    auto with_word = [&](std::size_t offset, std::uint16_t w) {
        Bytes b = good;
        b[offset] = static_cast<std::uint8_t>(w & 0xFF);
        b[offset + 1] = static_cast<std::uint8_t>(w >> 8);
        return b;
    };
    // A bank of two records ends where record 2 begins, so this is that record's width offset, and
    // +2 is its height offset.
    const std::size_t record_2 = files::Bank_File_Bytes(2);
    const struct {
        std::string what;
        Bytes bytes;
        pixmoor_status status;
    } cases[] = {
        {"no bytes", {}, PIXMOOR_ERROR_TRUNCATED},
        {"half a count", {3}, PIXMOOR_ERROR_TRUNCATED},
        {"a count alone", {3, 0}, PIXMOOR_ERROR_TRUNCATED},
        {"one byte short", Bytes(good.begin(), good.end() - 1), PIXMOOR_ERROR_TRUNCATED},
        {"a record short", Bytes(good.begin(), good.begin() + static_cast<long>(record_2)),
         PIXMOOR_ERROR_TRUNCATED},
        {"count 0", with_word(0, 0), PIXMOOR_ERROR_EMPTY},
        {"count 501", Bank(501, {{8, 8}}), PIXMOOR_ERROR_TOO_MANY},
        {"count 65535", with_word(0, 0xFFFF), PIXMOOR_ERROR_TOO_MANY},
        {"width 0", with_word(record_2, 0), PIXMOOR_ERROR_SIZE},
        {"width 33", with_word(record_2, 33), PIXMOOR_ERROR_SIZE},
        {"height 0", with_word(4, 0), PIXMOOR_ERROR_SIZE},
        {"height 65535", with_word(record_2 + 2, 0xFFFF), PIXMOOR_ERROR_SIZE},
        {"count 500", Bank(500, {{32, 1}, {1, 32}}), PIXMOOR_OK},
        {"bytes after the last record",
         [&] {
             // Appends five bytes after the third record: the open accepts a length longer than
             // the records it counts.
             Bytes b = good;
             b.resize(b.size() + 5, 0xEE);
             return b;
         }(),
         PIXMOOR_OK},
    };
    for (const auto& c : cases) {
        // Each case gets its own guarded copy, so a read past the case's bytes, rounded up to
        // even, lands on the unreadable page.
        const Guarded_Bytes guarded(c.bytes);
        // The bank starts with non-zero contents so that the count of 0 expected below shows a
        // refused open resets it.
        pixmoor_bank bank = {guarded.Data(), 77};
        EXPECT_EQ(pixmoor_bank_open(&bank, guarded.Data(), c.bytes.size()), c.status) << c.what;
        if (c.status != PIXMOOR_OK) {
            EXPECT_EQ(bank.count, 0) << c.what;
            pixmoor_sprite sprite;
            // A refused bank answers every index with ARGUMENT, not the NUMBER an opened bank
            // gives for an index out of range.
            EXPECT_EQ(pixmoor_bank_sprite(&bank, 0, &sprite), PIXMOOR_ERROR_ARGUMENT) << c.what;
        }
    }

    pixmoor_bank bank;
    // Null data, even with a non-zero length, is an argument error, and so is a null bank.
    EXPECT_EQ(pixmoor_bank_open(&bank, nullptr, 10), PIXMOOR_ERROR_ARGUMENT);
    EXPECT_EQ(pixmoor_bank_open(nullptr, good.data(), good.size()), PIXMOOR_ERROR_ARGUMENT);
    // An odd address could not hand out its words as uint16_t.
    Bytes shifted = {0};
    // The zero byte in front makes shifted.data() + 1 an odd address that holds the good bank.
    shifted.insert(shifted.end(), good.begin(), good.end());
    EXPECT_EQ(pixmoor_bank_open(&bank, shifted.data() + 1, good.size()), PIXMOOR_ERROR_ARGUMENT);
}

TEST(Bank_Reader, HandsOutEachSpriteWhereTheFilesLibraryHasItsWords) {
    const Bytes file = Bank(4, {{8, 8}, {32, 32}, {1, 20}, {28, 24}});
    pixmoor_bank bank;
    ASSERT_EQ(pixmoor_bank_open(&bank, file.data(), file.size()), PIXMOOR_OK);
    ASSERT_EQ(bank.count, 4);
    const int sizes[][2] = {{8, 8}, {32, 32}, {1, 20}, {28, 24}};
    for (unsigned k = 0; k < 4; ++k) {
        pixmoor_sprite sprite;
        ASSERT_EQ(pixmoor_bank_sprite(&bank, k, &sprite), PIXMOOR_OK);
        EXPECT_EQ(sprite.width, sizes[k][0]);
        EXPECT_EQ(sprite.height, sizes[k][1]);
        // Every record's stride is 32 whatever its width, since its words always fill a 32 by 32
        // grid.
        EXPECT_EQ(sprite.stride, 32);
        const auto words = files::Record_Words_Of(file, k);
        // The pixels handed out must be the record's words in place, where the files library
        // locates them.
        EXPECT_EQ(std::memcmp(sprite.pixels, words.data(), sizeof words), 0) << k;
    }
    pixmoor_sprite sprite;
    // Index 4 equals the count, so it is out of range.
    EXPECT_EQ(pixmoor_bank_sprite(&bank, 4, &sprite), PIXMOOR_ERROR_NUMBER);
}

TEST(Bank_Reader, DrawClipsAtEveryEdgeAndKeepsTransparentPixels) {
    // A 2 x 2 ARGB1555 sprite with one transparent pixel, a corner of it in
    // a 3 x 3 frame: worked out by hand.
    const std::uint16_t tiny[] = {0x8001, 0x8002, 0x0003, 0x8004};
    // Width 2, height 2, stride 2. tiny[2] = 0x0003 has bit 15 clear and is never drawn.
    const pixmoor_sprite sprite = {2, 2, 2, tiny};
    std::uint16_t frame[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    const pixmoor_frame f = {frame, 3, 3, 3};
    const pixmoor_draw_options argb = {PIXMOOR_FORMAT_ARGB1555, 0, 0};
    // At (-1, -1) only the bottom-right pixel lands: 0x8004 at frame index 0.
    pixmoor_draw(&f, &sprite, -1, -1, &argb);
    // At (2, 1) only the sprite's column 0 fits: 0x8001 goes to index 5, and 0x0003 at (2, 2) is
    // skipped.
    pixmoor_draw(&f, &sprite, 2, 1, &argb);
    // At (1, 2) only the sprite's row 0 fits: 0x8001 goes to index 7 and 0x8002 to index 8.
    pixmoor_draw(&f, &sprite, 1, 2, &argb);
    const std::uint16_t expected[9] = {0x8004, 9, 9, 9, 9, 0x8001, 9, 0x8001, 0x8002};
    EXPECT_EQ(std::memcmp(frame, expected, sizeof frame), 0);
}

TEST(Bank_Reader, DrawIsThePlainReferenceAtEveryEdgeInEveryMode) {
    const Bytes file = Bank(1, {{20, 12}});
    pixmoor_bank bank;
    ASSERT_EQ(pixmoor_bank_open(&bank, file.data(), file.size()), PIXMOOR_OK);
    pixmoor_sprite padded;
    ASSERT_EQ(pixmoor_bank_sprite(&bank, 0, &padded), PIXMOOR_OK);
    // The same sprite packed (stride = width), and with its bytes swapped.
    std::vector<std::uint16_t> packed, swapped;
    // packed holds the sprite's words at stride 20, the reference that every mode must match.
    // swapped holds each word byte-swapped, which the sprite-swapped flag must undo.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            packed.push_back(Word_Of(0, x, y));
            swapped.push_back(Swap_Bytes(Word_Of(0, x, y)));
        }

    // A frame stride of 48 leaves 8 words past each row, and two rows lie below the frame. These
    // must keep the fill, so any write past the clip shows.
    constexpr int Width = 40, Height = 30, Stride = 48, Guard_Rows = 2;
    // Places clipped at each edge and corner, one just touching a corner, and ones lying one word
    // outside an edge (-20 and Width for a 20-wide sprite). The extreme places, where x plus the
    // width leaves int's range, must draw nothing.
    const std::pair<int, int> places[] = {
        {5, 4},
        {-3, 4},
        {Width - 5, 4},
        {5, -6},
        {5, Height - 3},
        {-7, -7},
        {-19, -11},
        {Width - 1, Height - 1},
        {-20, 0},
        {Width, 0},
        {0, -12},
        {0, Height},
        {INT_MIN, INT_MIN},
        {INT_MAX, 3},
        {3, INT_MAX},
        {-30, Height - 2},
    };
    const struct {
        std::string what;
        int format;
        unsigned flags;
        const std::vector<std::uint16_t>* words; // null: the bank's record
    } modes[] = {
        {"argb1555", PIXMOOR_FORMAT_ARGB1555, 0, nullptr},
        {"argb1555 packed", PIXMOOR_FORMAT_ARGB1555, 0, &packed},
        {"rgb565", PIXMOOR_FORMAT_RGB565, 0, nullptr},
        {"rgb565 keyed", PIXMOOR_FORMAT_RGB565, PIXMOOR_USE_KEY, &packed},
        {"argb1555 sprite swapped", PIXMOOR_FORMAT_ARGB1555, PIXMOOR_SPRITE_SWAPPED, &swapped},
        {"rgb565 keyed, both swapped", PIXMOOR_FORMAT_RGB565,
         PIXMOOR_USE_KEY | PIXMOOR_SPRITE_SWAPPED | PIXMOOR_FRAME_SWAPPED, &swapped},
        {"argb1555 frame swapped", PIXMOOR_FORMAT_ARGB1555, PIXMOOR_FRAME_SWAPPED, nullptr},
        {"argb1555 both swapped", PIXMOOR_FORMAT_ARGB1555,
         PIXMOOR_SPRITE_SWAPPED | PIXMOOR_FRAME_SWAPPED, &swapped},
        {"rgb565 sprite swapped", PIXMOOR_FORMAT_RGB565, PIXMOOR_SPRITE_SWAPPED, &swapped},
        {"rgb565 frame swapped", PIXMOOR_FORMAT_RGB565, PIXMOOR_FRAME_SWAPPED, nullptr},
        {"rgb565 both swapped", PIXMOOR_FORMAT_RGB565,
         PIXMOOR_SPRITE_SWAPPED | PIXMOOR_FRAME_SWAPPED, &swapped},
        {"rgb565 keyed, sprite swapped", PIXMOOR_FORMAT_RGB565,
         PIXMOOR_USE_KEY | PIXMOOR_SPRITE_SWAPPED, &swapped},
        {"rgb565 keyed, frame swapped", PIXMOOR_FORMAT_RGB565,
         PIXMOOR_USE_KEY | PIXMOOR_FRAME_SWAPPED, nullptr},
    };
    // 0x5A5A is its own byte swap, so the fill reads the same in the frame-swapped modes.
    const std::uint16_t fill = 0x5A5A;
    for (const auto& mode : modes) {
        pixmoor_sprite sprite = padded;
        // Modes with their own words draw that vector at stride 20; the other modes draw the
        // bank's record at stride 32.
        if (mode.words) sprite = {20, 12, 20, mode.words->data()};
        // The key 0x001F counts only with PIXMOOR_USE_KEY; plain rgb565 draws every word, the key
        // included.
        const pixmoor_draw_options options = {mode.format, mode.flags, 0x001F};
        for (const auto& [x, y] : places) {
            const std::string why =
                mode.what + " at " + std::to_string(x) + ", " + std::to_string(y);
            std::vector<std::uint16_t> buffer(Stride * (Height + Guard_Rows), fill);
            const pixmoor_frame frame = {buffer.data(), Width, Height, Stride};
            pixmoor_draw(&frame, &sprite, x, y, &options);

            Frame expected(Width, Height, fill);
            // The expectation always comes from the unswapped packed words. Swapped sprite words
            // must be undone before the key test and the write, and only the frame flag swaps what
            // is written.
            Reference_Draw(
                expected, packed.data(), 20, 12, 20, x, y, mode.format == PIXMOOR_FORMAT_ARGB1555,
                mode.flags & PIXMOOR_USE_KEY ? std::optional<std::uint16_t>(0x001F) : std::nullopt,
                mode.flags & PIXMOOR_FRAME_SWAPPED);
            // Every word of the buffer is checked, stride padding and guard rows included. ASSERT
            // stops at the first wrong word.
            for (int row = 0; row < Height + Guard_Rows; ++row)
                for (int column = 0; column < Stride; ++column) {
                    const bool inside = row < Height && column < Width;
                    const std::uint16_t want =
                        inside ? expected.Pixels[static_cast<std::size_t>(row * Width + column)]
                               : fill;
                    ASSERT_EQ(buffer[static_cast<std::size_t>(row * Stride + column)], want)
                        << why << ", frame pixel " << column << ", " << row;
                }
        }
    }
}

// Misuse draws nothing, gives its own status and, in a firmware that defines
// PIXMOOR_ASSERT, stops there: the C99 build counts the calls.
TEST(Bank_Reader, DrawRefusesMisuseWithAStatusAndTheAssertionHook) {
    // Every case below is misuse at (0, 0), and the draw must leave the 3 by 3 frame of 9s
    // unchanged.
    const std::uint16_t tiny[] = {0x8001, 0x8002, 0x8003, 0x8004};
    const pixmoor_sprite good_sprite = {2, 2, 2, tiny};
    // Sprite stride 1 is under width 2; further down, frame stride 2 is under width 3.
    const pixmoor_sprite narrow_stride = {2, 2, 1, tiny};
    const pixmoor_sprite no_pixels = {2, 2, 2, nullptr};
    std::uint16_t pixels[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    const pixmoor_frame good_frame = {pixels, 3, 3, 3};
    const pixmoor_frame narrow_frame = {pixels, 3, 3, 2};
    const pixmoor_frame no_frame_pixels = {nullptr, 3, 3, 3};
    const pixmoor_draw_options argb = {PIXMOOR_FORMAT_ARGB1555, 0, 0};
    // Formats 0 and 3 name neither format and give ERROR_FORMAT.
    const pixmoor_draw_options format_0 = {0, 0, 0};
    const pixmoor_draw_options format_3 = {3, 0, 0};
    const struct {
        std::string what;
        const pixmoor_frame* frame;
        const pixmoor_sprite* sprite;
        const pixmoor_draw_options* options;
        pixmoor_status status;
    } cases[] = {
        {"no frame", nullptr, &good_sprite, &argb, PIXMOOR_ERROR_ARGUMENT},
        {"no frame pixels", &no_frame_pixels, &good_sprite, &argb, PIXMOOR_ERROR_ARGUMENT},
        {"no sprite", &good_frame, nullptr, &argb, PIXMOOR_ERROR_ARGUMENT},
        {"no sprite pixels", &good_frame, &no_pixels, &argb, PIXMOOR_ERROR_ARGUMENT},
        {"no options", &good_frame, &good_sprite, nullptr, PIXMOOR_ERROR_ARGUMENT},
        {"format 0", &good_frame, &good_sprite, &format_0, PIXMOOR_ERROR_FORMAT},
        {"format 3", &good_frame, &good_sprite, &format_3, PIXMOOR_ERROR_FORMAT},
        {"sprite stride below width", &good_frame, &narrow_stride, &argb, PIXMOOR_ERROR_STRIDE},
        {"frame stride below width", &narrow_frame, &good_sprite, &argb, PIXMOOR_ERROR_STRIDE},
    };
    for (const auto& c : cases) {
        const unsigned asserts = c99_assert_failures();
        // Both builds give the same status, and the C99 build's counter goes up by exactly one for
        // each refusal.
        EXPECT_EQ(pixmoor_draw(c.frame, c.sprite, 0, 0, c.options), c.status) << c.what;
        EXPECT_EQ(c99_draw(c.frame, c.sprite, 0, 0, c.options), c.status) << c.what;
        EXPECT_EQ(c99_assert_failures(), asserts + 1) << c.what;
        for (const std::uint16_t p : pixels)
            ASSERT_EQ(p, 9) << c.what;
    }
    const unsigned asserts = c99_assert_failures();
    // A sprite wholly outside the frame is not misuse: it returns OK and raises no assertion.
    EXPECT_EQ(c99_draw(&good_frame, &good_sprite, 5, 5, &argb), PIXMOOR_OK); // wholly outside
    // At (1, 1) the sprite covers indices 4, 5, 7 and 8, with tiny[0] at the centre.
    EXPECT_EQ(c99_draw(&good_frame, &good_sprite, 1, 1, &argb), PIXMOOR_OK);
    EXPECT_EQ(c99_assert_failures(), asserts);
    EXPECT_EQ(pixels[4], 0x8001);
    pixmoor_bank bank;
    // The bank reader's refusals go through the same hook.
    EXPECT_EQ(c99_bank_open(&bank, nullptr, 10), PIXMOOR_ERROR_ARGUMENT);
    EXPECT_EQ(c99_assert_failures(), asserts + 1);
}

// The C99 build of the header gives what the plain reference gives.
TEST(Bank_Reader, TheC99BuildOpensAndDrawsAsTheReference) {
    // Reads from a guarded copy through the C99 build, whose clipping and keying must match the
    // reference drawn from the record at stride 32.
    const Bytes file = Bank(3, {{8, 8}, {32, 32}, {17, 5}});
    const Guarded_Bytes guarded(file);
    pixmoor_bank bank;
    ASSERT_EQ(c99_bank_open(&bank, guarded.Data(), file.size()), PIXMOOR_OK);
    ASSERT_EQ(bank.count, 3);
    pixmoor_sprite sprite;
    // Index 3 equals the count, so it is refused.
    EXPECT_EQ(c99_bank_sprite(&bank, 3, &sprite), PIXMOOR_ERROR_NUMBER);
    ASSERT_EQ(c99_bank_sprite(&bank, 2, &sprite), PIXMOOR_OK);
    ASSERT_EQ(sprite.width, 17);
    ASSERT_EQ(sprite.height, 5);
    const auto words = files::Record_Words_Of(file, 2);
    constexpr int Width = 24, Height = 9;
    const pixmoor_draw_options options = {PIXMOOR_FORMAT_RGB565,
                                          PIXMOOR_USE_KEY | PIXMOOR_FRAME_SWAPPED, 0x001F};
    // Places inside, clipped at the top-left and bottom-right, and at INT_MIN, which must draw
    // nothing.
    for (const auto& [x, y] : {std::pair{3, 2}, {-5, -1}, {Width - 4, Height - 2}, {INT_MIN, 0}}) {
        std::vector<std::uint16_t> buffer(Width * Height, 0x5A5A);
        const pixmoor_frame frame = {buffer.data(), Width, Height, Width};
        EXPECT_EQ(c99_draw(&frame, &sprite, x, y, &options), PIXMOOR_OK);
        Frame expected(Width, Height, 0x5A5A);
        // RGB565 with key 0x001F, frame swapped.
        Reference_Draw(expected, words.data(), 17, 5, 32, x, y, false, 0x001F, true);
        EXPECT_EQ(buffer, expected.Pixels) << x << ", " << y;
    }
}

// The header's version is the project's, and a firmware can test it in #if.
#if PIXMOOR_BANK_VERSION == PIXMOOR_PROJECT_VERSION_MAJOR * 10000L +                               \
                                PIXMOOR_PROJECT_VERSION_MINOR * 100L +                             \
                                PIXMOOR_PROJECT_VERSION_PATCH
constexpr bool Version_In_Preprocessor = true;
#else
// Reached when the version macro is not major·10000 + minor·100 + patch (10203 for 1.2.3), or is
// not defined where #if can see it; the test below then fails.
constexpr bool Version_In_Preprocessor = false;
#endif

// Each part of the version must match the project's, and the C99 build must see the same combined
// number.
TEST(Bank_Reader, CarriesTheProjectsVersion) {
    EXPECT_EQ(PIXMOOR_BANK_VERSION_MAJOR, PIXMOOR_PROJECT_VERSION_MAJOR);
    EXPECT_EQ(PIXMOOR_BANK_VERSION_MINOR, PIXMOOR_PROJECT_VERSION_MINOR);
    EXPECT_EQ(PIXMOOR_BANK_VERSION_PATCH, PIXMOOR_PROJECT_VERSION_PATCH);
    EXPECT_TRUE(Version_In_Preprocessor);
    EXPECT_EQ(c99_bank_version(), PIXMOOR_BANK_VERSION);
}

} // namespace
} // namespace pixmoor::firmware_test
