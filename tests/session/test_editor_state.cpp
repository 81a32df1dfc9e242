/*
 * Checks that the working size is the current sprite's own width and height, unless Fixed Size is
 * on, when Fix_Wide and Fix_Height are used instead.
 */
#include "session/editor_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace pixmoor {
namespace {

TEST(Working_Size, FollowsFixedSizeOrTheCurrentSprite) {
    auto bank = std::make_unique<TBank>();
    Editor_State st;
    (*bank)[2].Wide = 16;
    (*bank)[2].Height = 4;
    st.Act_Sprite = 2;
    EXPECT_EQ(Working_Size_Of(st, *bank).Wide, 16);
    EXPECT_EQ(Working_Size_Of(st, *bank).Height, 4);
    st.Fixed_Size = true;
    st.Fix_Wide = 8;
    st.Fix_Height = 9;
    EXPECT_EQ(Working_Size_Of(st, *bank).Wide, 8);
    EXPECT_EQ(Working_Size_Of(st, *bank).Height, 9);
}

} // namespace
} // namespace pixmoor
