// The undo history alone: steps done, undone and redone, new changes after an
// undo, and the limits on steps and memory.

#include "session/view_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pixmoor {
namespace {

// A step that turns sprite `number` from colour `from` into colour `to`.
History_Step Paint(int number, TColor from, TColor to) {
    History_Step step;
    Sprite_Change change;
    change.Number = number;
    change.Before.Wide = change.Before.Height = 32;
    change.After = change.Before;
    change.Before.Pixels[0][0] = from;
    change.After.Pixels[0][0] = to;
    step.Sprites.push_back(change);
    return step;
}

// Replays a sequence of "p<colour>" (paint sprite 0 from the colour it has
// into <colour>), "u" (undo) and "r" (redo) on a single cell and returns the
// colours the cell went through, with '-' where undo or redo had nothing.
std::string Replay(History& history, const std::vector<std::string>& actions) {
    TColor cell = 0;
    std::string seen;
    for (const std::string& a : actions) {
        if (a[0] == 'p') {
            const TColor to = static_cast<TColor>(std::stoul(a.substr(1)));
            history.Push(Paint(0, cell, to));
            cell = to;
        } else {
            const History_Step* step = a == "u" ? history.Undo() : history.Redo();
            if (!step) {
                seen += '-';
                continue;
            }
            cell = (a == "u" ? step->Sprites[0].Before : step->Sprites[0].After).Pixels[0][0];
        }
        seen += std::to_string(cell);
    }
    return seen;
}

TEST(History, SequencesOfDoUndoRedo) {
    struct Case {
        std::vector<std::string> actions;
        std::string cells;
    } cases[] = {
        {{"u", "r"}, "--"},
        {{"p1", "p2", "u", "u", "u"}, "1210-"},
        {{"p1", "p2", "u", "u", "r", "r", "r"}, "121012-"},
        // A new change after an undo drops the steps that could be redone.
        {{"p1", "p2", "u", "p3", "r", "u", "u", "u"}, "1213-10-"},
        {{"p1", "u", "p4", "u", "r"}, "10404"},
    };
    for (const Case& c : cases) {
        History history;
        EXPECT_EQ(Replay(history, c.actions), c.cells) << ::testing::PrintToString(c.actions);
    }
}

TEST(History, CurrentIdTellsASavedStateAgain) {
    History history;
    EXPECT_EQ(history.Current_Id(), 0u);
    history.Push(Paint(0, 0, 1));
    const auto saved = history.Current_Id();
    history.Push(Paint(0, 1, 2));
    EXPECT_NE(history.Current_Id(), saved);
    history.Undo();
    EXPECT_EQ(history.Current_Id(), saved);
    history.Undo();
    EXPECT_EQ(history.Current_Id(), 0u);
    history.Redo();
    EXPECT_EQ(history.Current_Id(), saved);
    // Undo, then a different change: the saved state cannot come back by redo.
    history.Undo();
    history.Push(Paint(0, 0, 7));
    EXPECT_NE(history.Current_Id(), saved);
    EXPECT_FALSE(history.Can_Redo());
}

TEST(History, OldestStepsGoFirstAtEitherLimit) {
    // The step count.
    History by_count(3, History::Default_Max_Bytes);
    for (TColor c = 1; c <= 5; ++c)
        by_count.Push(Paint(0, c - 1, c));
    EXPECT_EQ(by_count.Size(), 3u);
    EXPECT_EQ(Replay(by_count, {"u", "u", "u", "u"}), "432-");

    // The memory: room for two one-sprite steps.
    const std::size_t one = Paint(0, 0, 1).Bytes();
    History by_bytes(1000, 2 * one + one / 2);
    for (TColor c = 1; c <= 4; ++c)
        by_bytes.Push(Paint(0, c - 1, c));
    EXPECT_EQ(by_bytes.Size(), 2u);
    EXPECT_LE(by_bytes.Bytes(), 2 * one + one / 2);
    EXPECT_EQ(Replay(by_bytes, {"u", "u", "u"}), "32-");
    // With every kept step undone the bank is in the state after the last
    // dropped one, which is not the starting state.
    EXPECT_NE(by_bytes.Current_Id(), 0u);

    // A step larger than the limit on its own still stays, alone.
    History tiny(1000, 1);
    tiny.Push(Paint(0, 0, 1));
    tiny.Push(Paint(0, 1, 2));
    EXPECT_EQ(tiny.Size(), 1u);
    EXPECT_EQ(Replay(tiny, {"u", "u"}), "1-");
}

TEST(History, TwoHundredSpriteStepsFitInTheDefaultLimits) {
    History history;
    for (int n = 0; n < 250; ++n)
        history.Push(Paint(n % 500, 0, 1));
    EXPECT_EQ(history.Size(), 250u);
    EXPECT_LE(history.Bytes(), History::Default_Max_Bytes);
}

TEST(History, DiffKeepsOnlyTheSpritesThatChanged) {
    auto before = std::make_unique<TBank>();
    Reset_Sprites(*before, 0, 499);
    auto after = std::make_unique<TBank>(*before);
    (*after)[7].Pixels[3][4] = 0x123456;
    (*after)[499].Wide = 8;
    View_State view;
    const History_Step step = Diff_Step(*before, *after, view, view);
    ASSERT_EQ(step.Sprites.size(), 2u);
    EXPECT_EQ(step.Sprites[0].Number, 7);
    EXPECT_EQ(step.Sprites[0].After.Pixels[3][4], 0x123456u);
    EXPECT_EQ(step.Sprites[1].Number, 499);
    EXPECT_EQ(step.Sprites[1].Before.Wide, 32);
    EXPECT_TRUE(Changes_Something(step));

    // Moving to another sprite or toggling Fixed Size alone is no step; the
    // bank's kept state is.
    View_State moved = view;
    moved.Act_Sprite = 3;
    moved.Fixed_Size = true;
    EXPECT_FALSE(Changes_Something(Diff_Step(*before, *before, view, moved)));
    View_State transparent = view;
    transparent.Transp_Color = 0xFF00FF;
    EXPECT_TRUE(Changes_Something(Diff_Step(*before, *before, view, transparent)));
    View_State last = view;
    last.Last_Sprite = 40;
    last.Bar_Max = 40;
    EXPECT_TRUE(Changes_Something(Diff_Step(*before, *before, view, last)));
}

} // namespace
} // namespace pixmoor
