// The editing session without a window: a plain view stands in for the
// controls, so steps, undo, the caption and the recovery copy are checked
// alone.

#include "files/recovery.h"
#include "session/editing_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace pixmoor {
namespace {

namespace fs = std::filesystem;

// Each test gets a session whose hooks read and write the fixture's view_, so a test can see what
// undo and redo put back into the view; shown_ counts those writes and changed_ counts recorded
// steps.
class Session_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        session_.S.Title = "Pixmoor";
        // Every sprite starts reset, and the undo checks below expect a reset cell to read
        // clBlack.
        Reset_Sprites(*session_.Sprites, 0, Bank_Size - 1);
        // The starting view value that the first test expects an undo back to the start to
        // restore.
        view_.Bar_Max = 499;
        session_.Set_Hooks({
            .Current_View = [this] { return view_; },
            .Show_View =
                [this](const View_State& view, bool) {
                    // Undo and redo hand the view they put back to this hook, so view_ follows
                    // them.
                    view_ = view;
                    ++shown_;
                },
            .Recovery_Posted = {},
        });
        // A recorded step makes the recovery copy due.
        session_.Subscribe([this](const Session_Change& c) { changed_ += c.Recorded; });
    }

    // One user change: a cell of a sprite, and the view moving with it.
    void Paint(int sprite, TColor colour, std::int32_t bar_max = -1) {
        // Everything changed between here and the end of this scope, both the cell and the view,
        // becomes one step; when called inside another open Step_Scope or stroke, it joins that
        // step instead.
        const Step_Scope step(session_);
        (*session_.Sprites)[static_cast<std::size_t>(sprite)].Pixels[1][2] = colour;
        // The default -1 leaves the view alone, so only calls that pass a bar_max change it.
        if (bar_max >= 0) view_.Bar_Max = bar_max;
    }
    // Reads the same cell [1][2] that Paint writes, so a test can see undo and redo take it back.
    TColor Cell(int sprite) const {
        return (*session_.Sprites)[static_cast<std::size_t>(sprite)].Pixels[1][2];
    }

    Editing_Session session_;
    View_State view_;
    int shown_ = 0;
    int changed_ = 0;
};

// Builds three steps: a lone paint with a view change, two paints inside an outer scope, and a
// stroke begun twice but ended once. Then it undoes all three in reverse order.
TEST_F(Session_Test, EachChangeIsOneStepThatUndoAndRedoTakeWhole) {
    Paint(3, 0x00FF00, 40);
    {
        // Nested scopes and a stroke of several moves are one step each.
        const Step_Scope outer(session_);
        Paint(4, 0x0000FF);
        Paint(5, 0x0000FF);
    }
    // A second Begin_Stroke during the stroke still leaves a single step after one End_Stroke, as
    // the count of 3 below shows.
    session_.Begin_Stroke();
    Paint(6, 0xFF0000);
    session_.Begin_Stroke();
    Paint(7, 0xFF0000);
    session_.End_Stroke();
    { const Step_Scope nothing(session_); } // changes nothing: no step
    EXPECT_EQ(session_.Steps().Undo_Count(), 3u);
    EXPECT_EQ(changed_, 3);

    session_.Undo_Step();
    EXPECT_EQ(Cell(6), clBlack);
    EXPECT_EQ(Cell(7), clBlack);
    session_.Undo_Step();
    EXPECT_EQ(Cell(4), clBlack);
    EXPECT_EQ(Cell(5), clBlack);
    session_.Undo_Step();
    EXPECT_EQ(Cell(3), clBlack);
    EXPECT_EQ(view_.Bar_Max, 499) << "the view goes back with the step";
    // With no step left to undo, Show_View is not called, so shown_ stays at 3.
    session_.Undo_Step(); // nothing left: changes nothing
    EXPECT_EQ(shown_, 3);
    session_.Redo_Step();
    EXPECT_EQ(Cell(3), 0x00FF00u);
    EXPECT_EQ(view_.Bar_Max, 40);
}

TEST_F(Session_Test, UndoDuringAStrokeEndsItAndTakesItBack) {
    // Stands for the mouse button being held down during the stroke; the undo must clear it.
    session_.S.Mouse_Held = true;
    session_.Begin_Stroke();
    Paint(2, 0x123456);
    session_.Undo_Step();
    EXPECT_EQ(Cell(2), clBlack);
    EXPECT_FALSE(session_.S.Mouse_Held);
    // What the stroke paints after the undo is a step of its own.
    Paint(2, 0x654321);
    // Closes the step that holds the paint made after the undo. Redo is gone because a new step
    // followed the undo.
    session_.End_Stroke();
    EXPECT_EQ(session_.Steps().Undo_Count(), 1u);
    EXPECT_FALSE(session_.Steps().Can_Redo());
}

// The caption is the title alone, then the title followed by " - " and the file's name without its
// folder, then " *" when the history is at a different step from the one marked as saved.
TEST_F(Session_Test, CaptionNamesTheFileAndMarksUnsavedWork) {
    EXPECT_EQ(session_.Caption(), "Pixmoor");
    Paint(0, 0x00FF00);
    EXPECT_EQ(session_.Caption(), "Pixmoor *");
    session_.S.File_Name = "/some/folder/bank.bin";
    session_.Remember_File(files::Pixel_Encoding::RGB565);
    // Marks the current history step as the saved one; undoing back to it later drops the star.
    session_.Bank_Matches_File();
    EXPECT_EQ(session_.Caption(), "Pixmoor - bank.bin");
    EXPECT_EQ(session_.Last_File(), "/some/folder/bank.bin");
    EXPECT_EQ(session_.Last_Format(), files::Pixel_Encoding::RGB565);
    Paint(0, 0x0000FF);
    EXPECT_TRUE(session_.Has_Unsaved_Changes());
    session_.Undo_Step();
    EXPECT_EQ(session_.Caption(), "Pixmoor - bank.bin") << "back at the saved bank";
    session_.Undo_Step();
    EXPECT_EQ(session_.Caption(), "Pixmoor - bank.bin *");
}

TEST_F(Session_Test, RecoveryCopyHoldsUnsavedWorkOnlyAndRestoresAsOneStep) {
    const fs::path folder = fs::path(::testing::TempDir()) / "pixmoor_session_test";
    fs::remove_all(folder);
    // The session writes its recovery copy into this folder; the folder is removed first so no
    // leftover copy from an earlier run makes Exists true.
    session_.Keep_Recovery_In(folder.string());
    const files::Recovery_Writer& writer = *session_.Recovery();

    session_.Update_Recovery();
    EXPECT_FALSE(writer.Exists()) << "nothing unsaved, no copy";
    // Act_Sprite and the bar_max of 77 passed to Paint should come back out of the copy as
    // Act_Sprite and Selectable_Last.
    session_.S.Act_Sprite = 9;
    Paint(9, 0xABCDEF, 77);
    session_.Update_Recovery();
    ASSERT_TRUE(writer.Exists());
    std::ifstream in(writer.Path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const files::Recovery_Copy copy = files::Decode_Recovery(bytes);
    EXPECT_EQ((*copy.Sprites)[9].Pixels[1][2], 0xABCDEFu);
    EXPECT_EQ(copy.Act_Sprite, 9);
    EXPECT_EQ(copy.Selectable_Last, 77);

    // Once the bank matches its file there is no unsaved work, so the copy is removed.
    session_.Bank_Matches_File(); // a save
    EXPECT_FALSE(writer.Exists());

    Editing_Session other;
    View_State other_view;
    other.Set_Hooks({.Current_View = [&] { return other_view; },
                     .Show_View = [&](const View_State& v, bool) { other_view = v; },
                     .Recovery_Posted = {}});
    // A fresh session takes the copy as one undoable step that counts as unsaved, so the undo
    // below takes the restored cell away again.
    other.Restore(copy);
    EXPECT_EQ((*other.Sprites)[9].Pixels[1][2], 0xABCDEFu);
    EXPECT_EQ(other_view.Act_Sprite, 9);
    EXPECT_EQ(other_view.Bar_Max, 77);
    EXPECT_TRUE(other.Has_Unsaved_Changes());
    other.Undo_Step();
    EXPECT_NE((*other.Sprites)[9].Pixels[1][2], 0xABCDEFu);
    fs::remove_all(folder);
}

} // namespace
} // namespace pixmoor
