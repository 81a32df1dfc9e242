/*
 * Tests how sprites are copied between slots of a bank: one sprite onto its neighbour, a run of
 * sprites onto another place, and the number fields that choose them. Marked_Bank gives every slot
 * its own size and its own visible and hidden cells. Each test first keeps a snapshot of the bank
 * on the heap and then runs the copy. Expect_Bank then checks every slot against that snapshot,
 * using a map from each target to the old sprite it should now hold.
 */
#include "core/copies.h"
#include "core/error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>

namespace pixmoor {
namespace {

// Each sprite differs from every other in its size and in a visible and a
// hidden cell, so a partial copy shows.
std::unique_ptr<TBank> Marked_Bank() {
    auto bank = std::make_unique<TBank>();
    for (int i = 0; i < Bank_Size; ++i) {
        TSprite& s = (*bank)[static_cast<std::size_t>(i)];
        // Widths run 1..32 and heights rise every 32 sprites, so sprite 33 is 2 x 2 and no two
        // nearby sprites share a size.
        s.Wide = static_cast<std::uint16_t>(i % 32 + 1);
        s.Height = static_cast<std::uint16_t>(i / 32 % 32 + 1);
        // i + 1 is never zero, so the visible cell of every sprite differs from black and from
        // every other sprite's.
        s.Pixels[0][0] = static_cast<TColor>(i + 1);
        // Cell 31,31 lies outside the size whenever the height is below 32, so a copy that moved
        // only the visible area would leave it behind.
        s.Pixels[31][31] = static_cast<TColor>(0x10000 + i);
    }
    return bank;
}

// Compares with the record's operator==, so sizes and all 32 x 32 cells must match, not only the
// visible ones.
bool Same_Record(const TSprite& a, const TSprite& b) {
    return a == b;
}

// Every sprite of the bank holds the old content named in moved, or else its
// own old content.
void Expect_Bank(const TBank& bank, const TBank& old, const std::map<int, int>& moved) {
    for (int i = 0; i < Bank_Size; ++i) {
        const auto it = moved.find(i);
        // Slots not named in moved must still hold their own old content.
        const int source = it == moved.end() ? i : it->second;
        EXPECT_TRUE(
            Same_Record(bank[static_cast<std::size_t>(i)], old[static_cast<std::size_t>(source)]))
            << "sprite " << i << " should hold the old " << source;
    }
}

TEST(Copy_Neighbour, CopiesTheWholeRecordIncludingHiddenCells) {
    auto bank = Marked_Bank();
    TSprite& s = (*bank)[5];
    s.Wide = 16;
    s.Height = 8;
    // Cell 20,20 is outside the 16 x 8 size, so it only arrives in sprite 6 if the whole record is
    // copied.
    s.Pixels[20][20] = 0xABCDEF;                     // outside 16 x 8
    const auto old = std::make_unique<TBank>(*bank); // 2 MB: not on the stack
    EXPECT_TRUE(Copy_To_Next(*bank, 5, 499));
    Expect_Bank(*bank, *old, {{6, 5}});
    EXPECT_TRUE(Copy_To_Prev(*bank, 5, 0));
    // Sprite 6 still holds the old 5 from the first copy, and sprite 4 now holds it too.
    Expect_Bank(*bank, *old, {{4, 5}, {6, 5}});
}

TEST(Copy_Neighbour, GuardsKeepTheTargetInUse) {
    auto bank = Marked_Bank();
    const auto old = std::make_unique<TBank>(*bank);
    EXPECT_FALSE(Copy_To_Prev(*bank, 0, 0));
    EXPECT_FALSE(Copy_To_Next(*bank, 499, 499));
    EXPECT_FALSE(Copy_To_Next(*bank, 100, 100)) << "Last_Sprite bounds it, not the bank";
    // A last sprite of -1 leaves no target in use, so even sprite 1 is refused.
    EXPECT_FALSE(Copy_To_Next(*bank, 0, -1)) << "nothing in use";
    Expect_Bank(*bank, *old, {});
}

struct Block_Case {
    std::int32_t f, t, p;
    int copies;
    std::map<int, int> moved; // target -> old source; every other sprite keeps its own
};

// Each case starts from a fresh marked bank, so one case's copies never leak into the next.
void Run_Block_Cases(std::initializer_list<Block_Case> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "F " << c.f << " T " << c.t << " P " << c.p);
        auto bank = Marked_Bank();
        const auto old = std::make_unique<TBank>(*bank);
        EXPECT_EQ(Copy_Block(*bank, c.f, c.t, c.p), c.copies);
        Expect_Bank(*bank, *old, c.moved);
    }
}

TEST(Copy_Block, CopiesOneAfterAnotherReadingWhatIsAlreadyOverwritten) {
    // The copies run in order and read the current bank. With 2..4 onto 1, sprite 2 goes to 1 and
    // 3 to 2, then 4 to 3, each reading a slot not yet written. With 0..3 onto 1, sprite 0 goes to
    // 1, then slot 1, now the old 0, goes to 2, and so on, so all four targets hold the old 0.
    Run_Block_Cases({
        {2, 4, 10, 3, {{10, 2}, {11, 3}, {12, 4}}},
        {4, 2, 10, 3, {{10, 4}, {11, 3}, {12, 2}}},
        {2, 4, 1, 3, {{1, 2}, {2, 3}, {3, 4}}},
        {0, 3, 1, 4, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {3, 0, 2, 4, {{2, 3}, {3, 3}, {4, 1}, {5, 0}}},
        {5, 5, 7, 1, {{7, 5}}},
        {0, 0, 0, 1, {}},
    });
}

TEST(Copy_Block, SkipsCopiesOutsideTheBank) {
    // A copy whose source or target lies outside the bank is skipped and not counted. In -2..1
    // onto 5, -2 to 5 and -1 to 6 drop out, leaving 0 to 7 and 1 to 8. In INT_MIN..INT_MAX onto 0,
    // source s would land on s + 2^31, outside the bank for every source in it, so the case
    // expects 0 copies.
    Run_Block_Cases({
        {498, 501, 10, 2, {{10, 498}, {11, 499}}},
        {0, 3, 498, 2, {{498, 0}, {499, 1}}},
        {-2, 1, 5, 2, {{7, 0}, {8, 1}}},
        {1, -2, 5, 2, {{5, 1}, {6, 0}}},
        {2, 0, -1, 2, {{0, 1}, {1, 1}}}, // 2 to -1 skipped; 1 to 0, then 0 (now the old 1) to 1
        {999, 999, 0, 0, {}},
        {5, 5, -1, 0, {}},
        {INT_MIN, INT_MAX, 0, 0, {}},
        {INT_MAX, INT_MIN, INT_MAX, 0, {}},
    });
}

TEST(Copy_Block, HugeRunsCopyOnlyTheirPartInsideTheBank) {
    auto bank = Marked_Bank();
    const auto old = std::make_unique<TBank>(*bank);
    // Source s lands on s - 300: sources 300..499 onto 0..199.
    EXPECT_EQ(Copy_Block(*bank, -100, 2000000000, -400), 200);
    EXPECT_TRUE(Same_Record((*bank)[0], (*old)[300]));
    EXPECT_TRUE(Same_Record((*bank)[199], (*old)[499]));
    EXPECT_TRUE(Same_Record((*bank)[200], (*old)[200]));
}

// Values are clamped into 0..999 and leading zeros are read as decimal.
TEST(Copy_Fields, EnterLimitsInto0To999) {
    const std::pair<const char*, std::int32_t> cases[] = {{"-3", 0}, {"1500", 999}, {"007", 7},
                                                          {"0", 0},  {"999", 999},  {"499", 499}};
    for (auto [text, want] : cases)
        EXPECT_EQ(Enter_Copy_Field(text), want) << text;
}

TEST(Copy_Fields, TextThatIsNotAnIntegerIsTheReadersError) {
    try {
        Enter_Copy_Field("abc");
        FAIL() << "no error";
    } catch (const Error& e) {
        // The message is the one Read_Integer gives for the same text.
        EXPECT_STREQ(e.what(), "\"abc\" is an invalid integer");
    }
}

} // namespace
} // namespace pixmoor
