/*
 * Checks the animation helpers without a window. The tests cover how the speed bar maps to a timer
 * delay, and what Enter in the start or end range field gives: a value and whether the field's
 * text must be rewritten.
 */
#include "core/animation.h"
#include "core/error.h"
#include "ui/logic/animation_fields.h"

#include <gtest/gtest.h>

namespace pixmoor {
namespace {

// The asserts fit speed = 1000 − bar position and interval = speed + 1: position 900 gives speed
// 100, and speed 999 gives interval 1000.
TEST(Animation, SpeedBarIsADelay) {
    EXPECT_EQ(Anim_Speed_Of(1000), 0); // right end: fastest
    EXPECT_EQ(Timer_Interval_Of(0), 1);
    EXPECT_EQ(Anim_Speed_Of(1), 999); // left end: one tick a second
    EXPECT_EQ(Timer_Interval_Of(999), 1000);
    EXPECT_EQ(Anim_Speed_Of(900), 100); // where the bar starts
}

// first is used only by start-field cases and last only by end-field cases, matching the two
// functions' parameters.
struct Range_Case {
    const char* name;
    bool end_field;
    const char* text;
    std::int32_t first, start, end, last;
    Range_Entry want;
};

TEST(Animation, RangeFieldsEnter) {
    // An accepted value keeps the typed text, so "007" gives 7 with no rewrite. A start at or
    // above end, or below first, keeps the old start and asks for a rewrite. An end past last, or
    // not above start, keeps the old end; "end at last" shows last itself is allowed.
    const Range_Case cases[] = {
        {"start inside", false, "2", 0, 0, 5, 499, {2, false}},
        {"start as typed", false, "007", 0, 0, 10, 499, {7, false}},
        {"start above end", false, "7", 0, 1, 5, 499, {1, true}},
        {"start equal to end", false, "5", 0, 1, 5, 499, {1, true}},
        {"start below first", false, "-1", 0, 3, 5, 499, {3, true}},
        {"end inside", true, "9", 0, 2, 5, 499, {9, false}},
        {"end at last", true, "499", 0, 2, 5, 499, {499, false}},
        {"end past last", true, "600", 0, 2, 5, 499, {5, true}},
        {"end 0 after start-up", true, "0", 0, 0, 1, 499, {1, true}},
        {"end equal to start", true, "3", 0, 3, 5, 499, {5, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The end field takes start, end and last; the start field takes first, start and end.
        const Range_Entry got = c.end_field ? Enter_Anim_End(c.text, c.start, c.end, c.last)
                                            : Enter_Anim_Start(c.text, c.first, c.start, c.end);
        EXPECT_EQ(got.Value, c.want.Value);
        EXPECT_EQ(got.Rewrite_Text, c.want.Rewrite_Text);
    }
}

TEST(Animation, RangeFieldTextThatIsNotAnIntegerThrows) {
    // Text that is not an integer, the empty text included, throws Error instead of returning the
    // old value.
    EXPECT_THROW(Enter_Anim_Start("abc", 0, 0, 1), Error);
    EXPECT_THROW(Enter_Anim_End("", 0, 1, 499), Error);
}

} // namespace
} // namespace pixmoor
