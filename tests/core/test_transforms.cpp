/*
 * Tests every Sprite_Transform, both through Apply_Transform and through the direct calls. There
 * is a worked 3 x 2 example for each transform, 3 x 3 rotations, and a check that no cell outside
 * the working size is written. Sizes outside the store are limited to it, and odd or one-pixel
 * sizes are covered too. Distinct_Sprite gives every cell its own Hidden value, so a cell read
 * from the wrong place shows in the result.
 */
#include "core/transforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace pixmoor {
namespace {

using T = Sprite_Transform;

// Every cell holds its own non-zero value, so any misplaced read shows.
constexpr TColor Hidden(int x, int y) {
    // Since y < 32 < 64, x*64 + y is distinct for every cell. The 0x100000 offset keeps it apart
    // from black and from the small letter values A..F.
    return 0x100000u + static_cast<TColor>(x * 64 + y);
}

TSprite Distinct_Sprite() {
    TSprite s;
    s.Wide = 7;
    s.Height = 9;
    // All 32 x 32 cells are filled, beyond the 7 x 9 size too, because the working size passed to
    // a transform is separate from Wide and Height.
    for (int x = 0; x < Sprite_Edge; ++x)
        for (int y = 0; y < Sprite_Edge; ++y)
            s.Pixels[x][y] = Hidden(x, y);
    return s;
}

bool Same_Cells(const TSprite& a, const TSprite& b) {
    // Compares cells only, reading the two-dimensional array as one flat run; sizes are ignored.
    return std::equal(&a.Pixels[0][0], &a.Pixels[0][0] + Sprite_Edge * Sprite_Edge,
                      &b.Pixels[0][0]);
}

std::vector<T> All_Transforms() {
    std::vector<T> all;
    // Transforms are taken to be numbered 0 to Transform_Count - 1.
    for (int i = 0; i < Transform_Count; ++i)
        all.push_back(static_cast<T>(i));
    return all;
}

// Letters of the 3 x 2 example: row 0 = A B C, row 1 = D E F.
constexpr TColor A = 0xA, B = 0xB, C = 0xC, D = 0xD, E = 0xE, F = 0xF;

struct Example_Case {
    T op;
    std::array<TColor, 3> row0, row1;
};

// Moves fill the freed row or column with 0. Rotate_Left on 3 x 2 sets new x,y from old w-1-y, x,
// so new 2,0 reads old 2,2. That cell lies below the 2-high area and still holds Hidden(2,2).
// Rotate_Right reads old y, w-1-x in the same way.
const Example_Case Three_By_Two[] = {
    {T::Move_Up, {D, E, F}, {0, 0, 0}},
    {T::Move_Down, {0, 0, 0}, {A, B, C}},
    {T::Move_Left, {B, C, 0}, {E, F, 0}},
    {T::Move_Right, {0, A, B}, {0, D, E}},
    {T::Flip_Horizontal, {D, E, F}, {A, B, C}},
    {T::Flip_Vertical, {C, B, A}, {F, E, D}},
    {T::Mirror_Up_Down, {A, B, C}, {A, B, C}},
    {T::Mirror_Down_Up, {D, E, F}, {D, E, F}},
    {T::Mirror_Left_Right, {A, B, A}, {D, E, D}},
    {T::Mirror_Right_Left, {C, B, C}, {F, E, F}},
    {T::Rotate_Left, {C, F, Hidden(2, 2)}, {B, E, Hidden(1, 2)}},
    {T::Rotate_Right, {Hidden(0, 2), D, A}, {Hidden(1, 2), E, B}},
};

TEST(Transforms, ThreeByTwoExample) {
    for (const auto& c : Three_By_Two) {
        SCOPED_TRACE(Transform_Caption(c.op));
        TSprite s = Distinct_Sprite();
        const TColor start[2][3] = {{A, B, C}, {D, E, F}};
        // start is laid out by rows while Pixels is indexed column first, hence the swapped
        // indices.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                s.Pixels[x][y] = start[y][x];
        // Only the 3 x 2 corner is set; the rest keeps its Hidden values, which the rotations
        // read.
        Apply_Transform(c.op, s, 3, 2);
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(s.Pixels[x][0], c.row0[x]) << "row 0, column " << x;
            EXPECT_EQ(s.Pixels[x][1], c.row1[x]) << "row 1, column " << x;
        }
    }
}

TEST(Transforms, ThreeByThreeRotations) {
    // Rotate_Left turns the top row 1 2 3 into the left column read upwards: new x,y takes old
    // 2-y, x.
    const TColor start[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}; // A..I by rows
    const TColor left[3][3] = {{3, 6, 9}, {2, 5, 8}, {1, 4, 7}};
    const TColor right[3][3] = {{7, 4, 1}, {8, 5, 2}, {9, 6, 3}};
    for (auto [op, want] : {std::pair{T::Rotate_Left, &left}, std::pair{T::Rotate_Right, &right}}) {
        SCOPED_TRACE(Transform_Caption(op));
        TSprite s = Distinct_Sprite();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                s.Pixels[x][y] = start[y][x];
        Apply_Transform(op, s, 3, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(s.Pixels[x][y], (*want)[y][x]) << x << "," << y;
    }
}

TEST(Transforms, NeverWriteOutsideTheWorkingSizeNorTheSpriteSize) {
    const std::pair<int, int> sizes[] = {{3, 2},   {2, 3},   {5, 5},   {1, 1}, {1, 7}, {7, 1},
                                         {31, 17}, {17, 31}, {32, 32}, {0, 0}, {0, 5}, {5, 0}};
    for (T op : All_Transforms()) {
        for (auto [w, h] : sizes) {
            SCOPED_TRACE(testing::Message() << Transform_Caption(op) << " " << w << "x" << h);
            const TSprite before = Distinct_Sprite();
            TSprite s = before;
            Apply_Transform(op, s, w, h);
            // Transforms change cells only; the sprite's own size stays.
            EXPECT_EQ(s.Wide, before.Wide);
            EXPECT_EQ(s.Height, before.Height);
            // Sizes of 0 in either direction mean no cell may change.
            for (int x = 0; x < Sprite_Edge; ++x)
                for (int y = 0; y < Sprite_Edge; ++y)
                    if (x >= w || y >= h) {
                        ASSERT_EQ(s.Pixels[x][y], before.Pixels[x][y]) << x << "," << y;
                    }
        }
    }
}

TEST(Transforms, SizesOutsideTheStoreAreLimitedToIt) {
    for (T op : All_Transforms()) {
        SCOPED_TRACE(Transform_Caption(op));
        TSprite big = Distinct_Sprite(), full = Distinct_Sprite(), none = Distinct_Sprite();
        // 40 x 99 must act exactly like 32 x 32, and a width of -1 like 0, leaving every cell as
        // it was.
        Apply_Transform(op, big, 40, 99);
        Apply_Transform(op, full, 32, 32);
        EXPECT_TRUE(Same_Cells(big, full));
        Apply_Transform(op, none, -1, 40);
        EXPECT_TRUE(Same_Cells(none, Distinct_Sprite()));
    }
}

TEST(Transforms, MoveUpOnFullSpriteClearsRow31AndTakesFromBelowOnly) {
    TSprite s = Distinct_Sprite();
    // Row 31 has no row below it inside the store, so it becomes black, not something read past
    // the end.
    Move_Up(s, 32, 32);
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(s.Pixels[x][31], clBlack);
        EXPECT_EQ(s.Pixels[x][30], Hidden(x, 31));
        EXPECT_EQ(s.Pixels[x][0], Hidden(x, 1));
    }
}

TEST(Transforms, QuarterTurnsGiveBackASquareSprite) {
    for (int n : {3, 5, 32}) {
        SCOPED_TRACE(n);
        TSprite s = Distinct_Sprite();
        // On a square, four right turns give back every cell, and left then right cancel out.
        for (int i = 0; i < 4; ++i)
            Rotate_Right(s, n, n);
        EXPECT_TRUE(Same_Cells(s, Distinct_Sprite())) << "four right turns";
        Rotate_Left(s, n, n);
        Rotate_Right(s, n, n);
        EXPECT_TRUE(Same_Cells(s, Distinct_Sprite())) << "left then right";
        Rotate_Right(s, n, n);
        // All values are distinct, so any real movement of cells shows.
        EXPECT_FALSE(Same_Cells(s, Distinct_Sprite())) << "a single turn does move cells";
    }
}

TEST(Transforms, RotateLeftTallerThanWideKeepsRowsWithoutSource) {
    TSprite s = Distinct_Sprite();
    // With w = 2, new row y reads old column 1 - y, so row 2 would need column -1. It has none and
    // keeps its own cells.
    Rotate_Left(s, 2, 3);
    for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(s.Pixels[x][0], Hidden(1, x));
        EXPECT_EQ(s.Pixels[x][1], Hidden(0, x));
        EXPECT_EQ(s.Pixels[x][2], Hidden(x, 2)) << "no column left of 0 to read";
    }
}

// Odd sizes: the middle row or column is not written, the kept half stays, and
// the other half becomes its mirror image.
TEST(Transforms, MirrorsKeepTheMiddleOfOddSizes) {
    // The odd height and width put the middle on y = 1 and x = 2, where min and max both give the
    // cell itself.
    constexpr int w = 5, h = 3;
    struct Case {
        T op;
        int (*source_x)(int);
        int (*source_y)(int);
    };
    // Up_Down and Left_Right keep the lower-index half and mirror it over the other half; the
    // Down_Up and Right_Left forms keep the higher half.
    const Case cases[] = {
        {T::Mirror_Up_Down, [](int x) { return x; }, [](int y) { return std::min(y, h - 1 - y); }},
        {T::Mirror_Down_Up, [](int x) { return x; }, [](int y) { return std::max(y, h - 1 - y); }},
        {T::Mirror_Left_Right, [](int x) { return std::min(x, w - 1 - x); },
         [](int y) { return y; }},
        {T::Mirror_Right_Left, [](int x) { return std::max(x, w - 1 - x); },
         [](int y) { return y; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Transform_Caption(c.op));
        TSprite s = Distinct_Sprite();
        Apply_Transform(c.op, s, w, h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                EXPECT_EQ(s.Pixels[x][y], Hidden(c.source_x(x), c.source_y(y))) << x << "," << y;
    }
}

TEST(Transforms, OnePixelWideOrHigh) {
    enum Outcome { Cleared, Unchanged };
    struct Case {
        T op;
        int w, h;
        Outcome outcome;
    };
    // Moving across the one-pixel direction leaves no cell to take from, so all become black. A
    // flip or mirror along it maps every cell onto itself.
    const Case cases[] = {
        {T::Move_Left, 1, 6, Cleared},           {T::Move_Right, 1, 6, Cleared},
        {T::Flip_Vertical, 1, 6, Unchanged},     {T::Mirror_Left_Right, 1, 6, Unchanged},
        {T::Mirror_Right_Left, 1, 6, Unchanged}, {T::Move_Up, 6, 1, Cleared},
        {T::Move_Down, 6, 1, Cleared},           {T::Flip_Horizontal, 6, 1, Unchanged},
        {T::Mirror_Up_Down, 6, 1, Unchanged},    {T::Mirror_Down_Up, 6, 1, Unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << Transform_Caption(c.op) << " " << c.w << "x" << c.h);
        TSprite s = Distinct_Sprite();
        Apply_Transform(c.op, s, c.w, c.h);
        for (int x = 0; x < c.w; ++x)
            for (int y = 0; y < c.h; ++y)
                EXPECT_EQ(s.Pixels[x][y], c.outcome == Cleared ? clBlack : Hidden(x, y));
    }
}

} // namespace
} // namespace pixmoor
