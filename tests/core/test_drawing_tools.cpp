/*
 * Tests the drawing tools against plain definitions of what they should produce. Line_Cells is
 * checked on every pair of cells of a 32 x 32 grid, in both directions. Rectangle_Cells is checked
 * against a membership rule, and Paint_Cells on a line that runs off the working area. Flood_Fill
 * is compared with a slow reference fill on seeded random sprites, and Onion_Mix is checked on
 * fixed colour pairs.
 */
#include "core/drawing_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace pixmoor {
namespace {

// Every line between two cells of a 32 x 32 grid, from both ends.
TEST(Line_Cells, EveryPairOfA32By32Grid) {
    // Over a million lines are checked, so reporting stops after five failures.
    int failures = 0;
    for (int a = 0; a < 32 * 32 && failures < 5; ++a)
        for (int b = 0; b < 32 * 32 && failures < 5; ++b) {
            const Cell from{a % 32, a / 32};
            const Cell to{b % 32, b / 32};
            const std::vector<Cell> cells = Line_Cells(from, to);
            const int dx = to.X - from.X;
            const int dy = to.Y - from.Y;
            // A tie, where the two offsets are equal, counts as wide, so the step is taken along
            // X.
            const bool wide = std::abs(dx) >= std::abs(dy);
            const int steps = std::max(std::abs(dx), std::abs(dy));
            bool ok = cells.size() == static_cast<std::size_t>(steps) + 1 &&
                      cells.front() == from && cells.back() == to;
            for (std::size_t i = 0; ok && i < cells.size(); ++i) {
                const Cell c = cells[i];
                // One cell per step along the longer axis...
                const int along = wide ? c.X - from.X : c.Y - from.Y;
                const int major = wide ? dx : dy;
                // Cell i must lie exactly i steps from the start along the longer axis, in the
                // direction of travel.
                ok = along == (major >= 0 ? 1 : -1) * static_cast<int>(i);
                // ...each within half a cell of the true line...
                if (ok && steps > 0) {
                    const int across = wide ? c.Y - from.Y : c.X - from.X;
                    const int minor = wide ? dy : dx;
                    // This is |across - i*minor/steps| <= 1/2, scaled by 2*steps to stay in
                    // integers. From 0,0 to 4,1 the true offset at i = 2 is 0.5, giving 2*|0 - 2|
                    // = 4 <= 4 for across 0 and 2*|4 - 2| = 4 for across 1. Both cells pass here,
                    // so the next check decides.
                    ok = 2 * std::abs(across * steps - static_cast<int>(i) * minor) <= steps;
                }
                // ...and 8-connected to the one before.
                if (ok && i > 0)
                    ok = std::abs(c.X - cells[i - 1].X) <= 1 && std::abs(c.Y - cells[i - 1].Y) <= 1;
            }
            std::vector<Cell> back = Line_Cells(to, from);
            std::reverse(back.begin(), back.end());
            // Drawn backwards, the line must give the same cells, so exact half-cell ties have to
            // be settled the same way from both ends.
            ok = ok && back == cells;
            if (!ok) {
                ++failures;
                ADD_FAILURE() << "line (" << from.X << "," << from.Y << ") to (" << to.X << ","
                              << to.Y << ")";
            }
        }
}

// Cell membership as a user sees a rectangle: the border, or all of it.
bool In_Rectangle(Cell a, Cell b, bool filled, int x, int y) {
    const int l = std::min(a.X, b.X), r = std::max(a.X, b.X);
    const int t = std::min(a.Y, b.Y), d = std::max(a.Y, b.Y);
    const bool inside = x >= l && x <= r && y >= t && y <= d;
    return inside && (filled || x == l || x == r || y == t || y == d);
}

TEST(Rectangle_Cells, OutlineAndFilledAgainstTheirDefinition) {
    const Cell corners[][2] = {{{3, 4}, {3, 4}},    {{0, 0}, {31, 31}}, {{9, 2}, {1, 7}},
                               {{5, 10}, {20, 10}}, {{6, 30}, {6, 1}},  {{31, 0}, {0, 31}}};
    for (const auto& c : corners)
        for (const bool filled : {false, true}) {
            // The corner pairs cover a single cell, the whole grid, corners given in any order,
            // and lines one cell thick.
            const std::vector<Cell> cells = Rectangle_Cells(c[0], c[1], filled);
            int grid[32][32] = {};
            // Counting instead of marking catches cells listed twice, such as shared corners,
            // because the test expects exactly 1 for each.
            for (const Cell& cell : cells)
                ++grid[cell.X][cell.Y];
            for (int x = 0; x < 32; ++x)
                for (int y = 0; y < 32; ++y)
                    ASSERT_EQ(grid[x][y], In_Rectangle(c[0], c[1], filled, x, y) ? 1 : 0)
                        << "corners (" << c[0].X << "," << c[0].Y << ") (" << c[1].X << ","
                        << c[1].Y << ") filled " << filled << " cell " << x << "," << y;
        }
}

TEST(Paint_Cells, WritesOnlyInsideTheWorkingArea) {
    TSprite s;
    // The line starts at x = -3 and runs past the 8 x 8 area, so only x 0..7 of row 2 should
    // change.
    Paint_Cells(s, Line_Cells({-3, 2}, {12, 2}), 8, 8, 0x123456);
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(s.Pixels[x][2], x < 8 ? 0x123456u : 0u) << x;
}

// The plain reference: grow the reached set until nothing more joins.
TSprite Reference_Fill(TSprite s, Cell start, int wide, int height, TColor colour) {
    // A start outside the area leaves the sprite as it was.
    if (!In_Area(start.X, start.Y, wide, height)) return s;
    const TColor old = s.Pixels[start.X][start.Y];
    bool reached[32][32] = {};
    reached[start.X][start.Y] = true;
    // Each pass adds cells of the start's old colour that touch a reached cell up, down, left or
    // right, never diagonally. Passes repeat until one adds nothing.
    for (bool grew = true; grew;) {
        grew = false;
        for (int x = 0; x < wide; ++x)
            for (int y = 0; y < height; ++y) {
                if (reached[x][y] || s.Pixels[x][y] != old) continue;
                const bool next =
                    (x > 0 && reached[x - 1][y]) || (x + 1 < wide && reached[x + 1][y]) ||
                    (y > 0 && reached[x][y - 1]) || (y + 1 < height && reached[x][y + 1]);
                if (next) reached[x][y] = grew = true;
            }
    }
    // Only reached cells within the area are painted, even when the colour stays the same.
    for (int x = 0; x < wide; ++x)
        for (int y = 0; y < height; ++y)
            if (reached[x][y]) s.Pixels[x][y] = colour;
    return s;
}

TEST(Flood_Fill, AgreesWithAPlainReferenceOnRandomSprites) {
    // A fixed seed makes every round the same on every run, so a failing round number can be
    // replayed.
    std::mt19937 random(23);
    for (int round = 0; round < 400; ++round) {
        TSprite s;
        // Few colours, so areas have holes, bays and diagonal gaps.
        const TColor colours[] = {0, 0xFFFFFF, 0x00FF00};
        const int used = 2 + static_cast<int>(random() % 2);
        for (auto& column : s.Pixels)
            for (auto& p : column)
                p = colours[random() % static_cast<unsigned>(used)];
        const int wide = 1 + static_cast<int>(random() % 32);
        const int height = 1 + static_cast<int>(random() % 32);
        // Starts range over -1..32, so some fall outside the area or outside the store.
        const Cell start{static_cast<int>(random() % 34) - 1, static_cast<int>(random() % 34) - 1};
        // Every seventh round fills with the start's own colour, so the fill must change nothing
        // and report 0. The clamp is only used to pick that colour when the start lies outside.
        const TColor colour = round % 7 == 0
                                  ? s.Pixels[std::clamp(start.X, 0, 31)][std::clamp(start.Y, 0, 31)]
                                  : 0x0000FF;
        const TSprite expected = Reference_Fill(s, start, wide, height, colour);
        TSprite got = s;
        const int written = Flood_Fill(got, start, wide, height, colour);
        ASSERT_TRUE(got == expected) << "round " << round;
        int differ = 0;
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                differ += s.Pixels[x][y] != got.Pixels[x][y];
        // The count returned must equal the number of cells whose colour actually changed.
        EXPECT_EQ(written, differ) << "round " << round;
    }
}

TEST(Onion_Mix, HalfwayPerChannelAndSystemColoursUnmixed) {
    const struct {
        TColor own, other, shown;
    } cases[] = {
        {0x000000, 0xFFFFFF, 0x7F7F7F},     {0xFFFFFF, 0x000000, 0x7F7F7F},
        {0x0000FF, 0x00FF00, 0x007F7F},     {0x204060, 0x204060, 0x204060},
        {0x000000, clBackground, 0x000000}, {clBackground, 0x00FF00, clBackground},
    };
    // Each channel is halved from the sum and rounded down, so 0x00 with 0xFF gives 0x7F. When
    // either colour is clBackground, the own colour is shown unmixed.
    for (const auto& c : cases)
        EXPECT_EQ(Onion_Mix(c.own, c.other), c.shown) << std::hex << c.own << " " << c.other;
}

} // namespace
} // namespace pixmoor
