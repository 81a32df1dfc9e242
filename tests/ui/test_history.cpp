// Undo and redo in the window: every kind of step takes the whole window back
// to the state before it and forward to the state after it; the keys; and
// the recovery copy of unsaved work.

#include "files/recovery.h"
#include "form_fixture.h"

#include <QLabel>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>

namespace pixmoor::ui::testing {
namespace {

// All six colours are nonzero and differ from each other, so a cell's value tells which step
// painted it and never matches 0, the value the tests expect where nothing was painted.
constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Yellow = 0x00FFFF;
constexpr TColor Magenta = 0xFF00FF, Cyan = 0xFFFF00;

// Each test starts with the window already up, and Make_Work below gives every test the same
// unsaved work to take steps on.
class History_Test : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        // Runs after the base SetUp. Restart in Recovery_Test starts a second window itself with
        // Start(false).
        Start();
    }

  public:
    using Form_Test::Type_And_Enter;

    Canvas_Mouse_Router& R() { return F().ImgSprite->Router(); }
    // Files for saving and loading go into the test's own folder, so no test sees another test's
    // files.
    std::string Path(const char* name) const { return folder_.filePath(name).toStdString(); }

    // A drag with one button over the cells given, pressed at the first.
    void Stroke(TMouseButton button, std::initializer_list<std::pair<int, int>> cells) {
        // A cell (x, y) is reached at pixel (x * 10 + 5, y * 10 + 5), the middle of a 10-pixel
        // cell. For example, (2, 1) is pixel (25, 15).
        const auto [x0, y0] = *cells.begin();
        // The pointer is moved onto the first cell before the press, so the press lands where the
        // pointer already is.
        R().Move(x0 * 10 + 5, y0 * 10 + 5);
        R().Press(button, x0 * 10 + 5, y0 * 10 + 5, false);
        // The moves start again at the first cell, so even a one-cell list gives a move after the
        // press.
        for (const auto& [x, y] : cells)
            R().Move(x * 10 + 5, y * 10 + 5);
        R().Release(button, 0, 0);
    }
    void Select(int n) { F().ScrollSpriteNum->User_Drag_To(n); }
    // Only the two save buttons take their path from the save dialog's queue. Every other button
    // takes it from the open dialog's queue, so the path must be queued before the click.
    void Choose(TButton* button, const std::string& path) {
        (button == F().ButtSaveNew || button == F().ButtSave565 ? save_ : open_)
            ->Next.push_back(path);
        button->User_Click();
    }

    // Painted sprites 1 to 3, sprite 2 narrower, a transparent colour,
    // Last Sprite 40 and sprite 2 current; the files to load were saved
    // half-way, with only sprite 1 painted.
    void Make_Work() {
        F().S.Act_Color = Red;
        Select(1);
        Stroke(mbLeft, {{0, 0}, {1, 0}, {2, 0}, {2, 1}});
        // Set_Text fills the field without the Enter that Type_And_Enter gives at the end of
        // Make_Work.
        F().EditLastSprite->Set_Text("10");
        // Both saves happen while only sprite 1 is painted. The load cases later read these files
        // back as a state that differs from the work.
        Choose(F().ButtSaveNew, Path("bank.bin"));
        Choose(F().ButtSave565, Path("bank565.bin"));
        std::ofstream(Path("two.fnt")) << "t\n2,3,0,1\nX X\n XX\nXX\n";
        std::ofstream(Path("eight.spr")) << "2,0\n12\n 7\n";
        Select(2);
        F().S.Act_Color = Green;
        Stroke(mbLeft, {{3, 3}, {4, 3}, {5, 3}, {5, 4}});
        F().ScrollWide->User_Operation(TScrollBar::User_Action::Small_Decrease);
        F().ScrollWide->User_Operation(TScrollBar::User_Action::Small_Decrease);
        Select(3);
        F().S.Act_Color = Blue;
        Stroke(mbLeft, {{7, 7}, {7, 8}});
        F().S.Act_Color = Magenta;
        F().ButtTransparent->User_Click();
        Type_And_Enter(F().EditLastSprite, "40");
        Select(2);
        // The message is streamed only when the assertion fails, that is when Texts is not empty,
        // so front() always has an element to read.
        ASSERT_TRUE(box_.Texts.empty()) << box_.Texts.front();
    }
};

// One kind of step under test. prepare runs before the step count and the "before" state are
// taken, so only act is measured as the step.
struct Step_Case {
    const char* name;
    std::function<void(History_Test&, Form_Parts&)> prepare; // not part of the step
    std::function<void(History_Test&, Form_Parts&)> act;
};

// Printed by its name: the case names in the test list stay the same from
// build to build.
void PrintTo(const Step_Case& c, std::ostream* out) {
    *out << c.name;
}

// The prepare for cases that need no setup.
void Nothing(History_Test&, Form_Parts&) {}

// These are pointers to members, resolved against each test's own Form_Parts when the step runs.
// The cases are built before any window exists.
TButton* Form_Parts::*const Transform_Buttons[] = {
    &Form_Parts::Butt_MoveUP,    &Form_Parts::Butt_MoveLeft, &Form_Parts::Butt_MoveRight,
    &Form_Parts::Butt_MoveDown,  &Form_Parts::Butt_FlipH,    &Form_Parts::Butt_FlipV,
    &Form_Parts::Butt_Mirror_UD, &Form_Parts::Butt_MirrorLR, &Form_Parts::Butt_MirrorDU,
    &Form_Parts::Butt_MirrorRL,  &Form_Parts::Butt_RotateL,  &Form_Parts::Butt_RotateR};
// One name per button, in the same order. The loop in All indexes both arrays by the first one's
// size, so the two must stay the same length.
const char* const Transform_Names[] = {"MoveUp",   "MoveLeft", "MoveRight", "MoveDown",
                                       "FlipH",    "FlipV",    "MirrorUD",  "MirrorLR",
                                       "MirrorDU", "MirrorRL", "RotateL",   "RotateR"};

class Step_Kinds : public History_Test, public ::testing::WithParamInterface<Step_Case> {};

// Its own test class, so the cases can reach the fixture's helpers.
struct Steps {
    static std::vector<Step_Case> All() {
        using H = History_Test;
        std::vector<Step_Case> cases = {
            {"LeftStroke", Nothing,
             [](H& h, Form_Parts& f) {
                 f.S.Act_Color = Yellow;
                 h.Stroke(mbLeft, {{0, 9}, {1, 9}, {1, 10}});
             }},
            {"RightStroke", Nothing,
             [](H& h, Form_Parts&) {
                 h.Stroke(mbRight, {{3, 3}, {4, 3}});
             }},
            {"ClearThisSprite", Nothing, [](H&, Form_Parts& f) { f.Butt_ClearThis->User_Click(); }},
            {"ClearAll", Nothing, [](H&, Form_Parts& f) { f.Butt_ClearAll->User_Click(); }},
            {"SizeBar", Nothing,
             [](H&, Form_Parts& f) {
                 f.ScrollHeight->User_Operation(TScrollBar::User_Action::Small_Decrease);
             }},
            {"FixedSizeWrittenIntoASprite",
             [](H&, Form_Parts& f) { f.Check_FixedSize->User_Toggle(); },
             [](H&, Form_Parts& f) {
                 // With Fixed Size turned on in prepare, moving to the next sprite must give
                 // exactly one step. Without it, the same move is no step (see WhatIsNoStep).
                 f.ScrollSpriteNum->User_Operation(TScrollBar::User_Action::Small_Increase);
             }},
            {"LastSprite", Nothing,
             [](H& h, Form_Parts& f) { h.Type_And_Enter(f.EditLastSprite, "7"); }},
            {"CopyToPrev", Nothing, [](H&, Form_Parts& f) { f.Butt_CopyPrev->User_Click(); }},
            {"CopyToNext", Nothing, [](H&, Form_Parts& f) { f.Butt_CopyNext->User_Click(); }},
            {"CopyTheBlockOntoTheCurrentSprite",
             [](H&, Form_Parts& f) {
                 // These three fields are set in prepare, so typing them is not counted as part of
                 // the copy step.
                 f.Txt_CopyFrom->Set_Text("1");
                 f.Txt_CopyTo->Set_Text("3");
                 f.Txt_CopyAtPos->Set_Text("2");
             },
             [](H&, Form_Parts& f) { f.Butt_CopyBlock->User_Click(); }},
            {"LoadARGB1555", Nothing,
             [](H& h, Form_Parts& f) { h.Choose(f.ButtLoadNew, h.Path("bank.bin")); }},
            {"LoadRGB565", Nothing,
             [](H& h, Form_Parts& f) { h.Choose(f.ButtLoad565, h.Path("bank565.bin")); }},
            {"Import2Color", Nothing,
             [](H& h, Form_Parts& f) { h.Choose(f.ButtImport2bit, h.Path("two.fnt")); }},
            {"Import8Color", Nothing,
             [](H& h, Form_Parts& f) { h.Choose(f.ButtImport3bit, h.Path("eight.spr")); }},
            {"SetTransparent", Nothing,
             [](H&, Form_Parts& f) {
                 f.S.Act_Color = Cyan;
                 f.ButtTransparent->User_Click();
             }},
        };
        for (std::size_t i = 0; i < std::size(Transform_Buttons); ++i) {
            TButton* Form_Parts::*button = Transform_Buttons[i];
            // The button is captured by value, so each lambda keeps its own member pointer after
            // the loop's variable is gone.
            cases.push_back({Transform_Names[i], Nothing,
                             [button](H&, Form_Parts& f) { (f.*button)->User_Click(); }});
        }
        return cases;
    }
};

TEST_P(Step_Kinds, UndoGivesTheWindowBeforeAndRedoTheWindowAfter) {
    Make_Work();
    // The extra setup runs before the count and the snapshot, so it belongs to "before".
    GetParam().prepare(*this, F());
    const std::size_t steps = F().Steps().Undo_Count();
    const Window_State before = Take();
    GetParam().act(*this, F());
    ASSERT_TRUE(box_.Texts.empty()) << box_.Texts.front();
    // Exactly one more undo step: a change that made no step, or more than one, fails here before
    // any undo is tried.
    ASSERT_EQ(F().Steps().Undo_Count(), steps + 1) << "one change, one step";
    const Window_State after = Take();

    // Undo, redo, then undo again must each give back a whole-window snapshot, not only the bank.
    F().Undo_Step();
    Expect_Unchanged(before, "after undo");
    F().Redo_Step();
    Expect_Unchanged(after, "after redo");
    // And back once more: the step can be taken back again.
    F().Undo_Step();
    Expect_Unchanged(before, "after a second undo");
}

// Test names come from the case names. Googletest takes only letters, digits and underscores
// there, with no duplicates, which is why the names are written without spaces.
INSTANTIATE_TEST_SUITE_P(Each, Step_Kinds, ::testing::ValuesIn(Steps::All()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(History_Test, WhatIsNoStep) {
    Make_Work();
    const std::size_t steps = F().Steps().Undo_Count();
    // Selecting, hovering, picking colours, a middle press, Fixed Size alone,
    // the animation, a refused file and a cancelled dialog.
    Select(5);
    // Hovering over cell (2, 2) of the canvas.
    R().Move(25, 25);
    // A click on the palette picks a colour. It is not a change to the bank.
    Canvas_Mouse_Router& palette = F().ImgPalette16->Router();
    palette.Move(40, 40);
    palette.Press(mbLeft, 40, 40, false);
    palette.Release(mbLeft, 40, 40);
    Stroke(mbMiddle, {{2, 0}, {3, 0}});
    // Toggling Fixed Size twice leaves it off, so no sprite's size is written.
    F().Check_FixedSize->User_Toggle();
    F().Check_FixedSize->User_Toggle();
    Type_And_Enter(F().Txt_Anim_End, "3");
    F().Butt_PlayForward->User_Click();
    F().Tmr_Speed->Tick();
    F().Butt_PlayStop->User_Click();
    // A one-byte file, which the load refuses with exactly one message box.
    std::ofstream(Path("short.bin")) << "x";
    Choose(F().ButtLoadNew, Path("short.bin"));
    EXPECT_EQ(box_.Texts.size(), 1u);
    // An empty path makes the open dialog act as if it were cancelled.
    Choose(F().ButtLoadNew, "");
    // A stroke that paints what is already there changes nothing either.
    F().S.Act_Color = 0;
    Stroke(mbLeft, {{20, 20}});
    EXPECT_EQ(F().Steps().Undo_Count(), steps);
}

TEST_F(History_Test, ANewChangeAfterUndoDropsTheRedo) {
    Make_Work();
    F().Butt_FlipH->User_Click();
    F().Undo_Step();
    F().Butt_ClearThis->User_Click();
    const Window_State cleared = Take();
    // The FlipH that was undone is gone from the history once ClearThis has been done, so the redo
    // must leave the cleared window alone.
    F().Redo_Step(); // nothing to redo any more
    Expect_Unchanged(cleared, "redo after a new change");
}

TEST_F(History_Test, UndoDuringAStrokeEndsItAndTakesItBack) {
    Make_Work();
    const Window_State before = Take();
    F().S.Act_Color = Yellow;
    // The pointer goes from pixel 105 to 115 to 125, which is cells 10, 11 and 12 of row 10 on
    // sprite 2, the current sprite.
    R().Move(105, 105);
    R().Press(mbLeft, 105, 105, false);
    R().Move(115, 105);
    F().Undo_Step();
    Expect_Unchanged(before, "undo inside a stroke");
    R().Move(125, 105); // the stroke is over: nothing is painted
    // Pixels are indexed [x][y], so [12][10] is the cell under pixel (125, 105).
    EXPECT_EQ(Sprite(2).Pixels[12][10], 0u);
    // The release is still a click, which paints its cell as a step of its own.
    R().Release(mbLeft, 125, 105);
    EXPECT_EQ(Sprite(2).Pixels[12][10], Yellow);
    // The stroke was already taken back, so this undo removes only the click's own step.
    F().Undo_Step();
    Expect_Unchanged(before, "undo of the click");
}

TEST_F(History_Test, KeysUndoAndRedoWhereverTheFocusIs) {
    // The window must be shown and active, or the key clicks below would not reach the focused
    // widget.
    F().Window.show();
    F().Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F().Window));
    F().S.Act_Color = Red;
    Stroke(mbLeft, {{1, 1}});
    ASSERT_EQ(Sprite(0).Pixels[1][1], Red);

    struct {
        QWidget* focus;
        const char* name;
    } places[] = {{F().Butt_FlipH, "a button"},
                  {F().ScrollSpriteNum->Widget(), "a bar"},
                  {F().Txt_CopyFrom, "an edit field"}};
    for (const auto& place : places) {
        place.focus->setFocus();
        // Ctrl+Z, Ctrl+Y, then Ctrl+Z again and Ctrl+Shift+Z. Both redo keys are checked from each
        // of the three kinds of control.
        QTest::keyClick(place.focus, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Sprite(0).Pixels[1][1], 0u) << "Ctrl+Z in " << place.name;
        QTest::keyClick(place.focus, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Sprite(0).Pixels[1][1], Red) << "Ctrl+Y in " << place.name;
        QTest::keyClick(place.focus, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(place.focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Sprite(0).Pixels[1][1], Red) << "Ctrl+Shift+Z in " << place.name;
    }
    // In an edit field the keys are the bank's: the typed text stays.
    F().Txt_CopyFrom->setFocus();
    QTest::keyClicks(F().Txt_CopyFrom, "7");
    QTest::keyClick(F().Txt_CopyFrom, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(F().Txt_CopyFrom->Text(), "07");
    // The same Ctrl+Z still took back the stroke, which the loop's last Ctrl+Shift+Z had put back.
    EXPECT_EQ(Sprite(0).Pixels[1][1], 0u);
}

TEST_F(History_Test, AResetShowsTheColourTheLeftButtonNowPaints) {
    F().S.Act_Color = Red;
    Show_Colour(Red);
    // Clear All must set the swatch and the R label back to the colour 0, not keep showing the red
    // picked before.
    F().Butt_ClearAll->User_Click();
    EXPECT_EQ(F().ImgActcolor->Pixel(3, 3), 0u);
    EXPECT_EQ(F().Lbl_R->text(), "0");
    F().S.Act_Color = Red;
    Show_Colour(Red);
    // This file overwrites the two.fnt that earlier tests wrote. Importing it must also set the
    // shown colour back to 0.
    std::ofstream(Path("two.fnt")) << "t\n1,2,0,0\nXX\n";
    Choose(F().ButtImport2bit, Path("two.fnt"));
    EXPECT_EQ(F().ImgActcolor->Pixel(3, 3), 0u);
    EXPECT_EQ(F().Lbl_R->text(), "0");
}

// The recovery copy, through the window's own steps.
class Recovery_Test : public History_Test {
  protected:
    // Lists the recovery copies in the state folder. The error_code overload gives an empty list
    // when the folder does not exist, instead of throwing.
    std::vector<std::string> Copies() const {
        std::vector<std::string> found;
        std::error_code none;
        for (const auto& e : std::filesystem::directory_iterator(State_Folder(), none))
            if (e.path().extension() == ".pixmoor-recovery") found.push_back(e.path());
        return found;
    }
    // A second program in the same folder, as the next start would be.
    void Restart() {
        // The first window is destroyed before the second starts, so both never share the state
        // folder at the same time.
        form_.reset();
        Start(false);
        // Offer_Recovery is called by hand, so each test controls when the prompt appears.
        F().Offer_Recovery();
    }
};

TEST_F(Recovery_Test, UnsavedWorkComesBackAtTheNextStart) {
    Make_Work();
    ASSERT_TRUE(F().Has_Unsaved_Changes());
    const Window_State work = Take();
    F().Update_Recovery();
    ASSERT_EQ(Copies().size(), 1u);
    Restart();
    ASSERT_EQ(prompt_.Asked.size(), 1u);
    Expect_Unchanged(work, "restored");
    EXPECT_TRUE(F().Has_Unsaved_Changes());
    // The file that was restored is not deleted. The new window keeps it as its own copy, because
    // the work is still unsaved.
    EXPECT_EQ(Copies().size(), 1u) << "the restored work has this program's copy";
    // Restoring is one step.
    F().Undo_Step();
    EXPECT_EQ(Sprite(1).Pixels[0][0], 0u);
    EXPECT_EQ(F().EditLastSprite->Text(), "499");
}

TEST_F(Recovery_Test, DiscardDeletesTheCopyAndNothingIsAskedTwice) {
    Make_Work();
    F().Update_Recovery();
    // The prompt answers with Discard, so the copy is deleted and the fresh bank stays.
    prompt_.Restore = false;
    Restart();
    EXPECT_EQ(prompt_.Asked.size(), 1u);
    EXPECT_EQ(Sprite(1).Pixels[0][0], 0u);
    EXPECT_TRUE(Copies().empty());
    // No copy is left, so the second start asks nothing.
    Restart();
    EXPECT_EQ(prompt_.Asked.size(), 1u);
}

TEST_F(Recovery_Test, SavedOrLoadedBanksKeepNoCopy) {
    Make_Work();
    F().Update_Recovery();
    ASSERT_EQ(Copies().size(), 1u);
    // The field is set to 40 again, because the Set_Text in Make_Work left it changed.
    F().EditLastSprite->Set_Text("40");
    Choose(F().ButtSaveNew, Path("saved.bin"));
    EXPECT_FALSE(F().Has_Unsaved_Changes());
    EXPECT_TRUE(Copies().empty()) << "a save removes the copy";
    F().Butt_FlipH->User_Click();
    EXPECT_TRUE(F().Has_Unsaved_Changes());
    F().Undo_Step();
    EXPECT_FALSE(F().Has_Unsaved_Changes()) << "back at the saved state";
    // The redo makes the bank unsaved again, so the load that follows is what makes it saved.
    F().Redo_Step();
    Choose(F().ButtLoadNew, Path("bank.bin"));
    EXPECT_FALSE(F().Has_Unsaved_Changes()) << "a load is what its file holds";
    F().Undo_Step();
    EXPECT_TRUE(F().Has_Unsaved_Changes());
    // The error box's Cancel ends the program: the copy is written first.
    box_.Answer_OK = false;
    // An "x" in Last Sprite brings up the error box. With Answer_OK false, that box's Cancel ends
    // the program once, and a copy must exist by then.
    Type_And_Enter(F().EditLastSprite, "x");
    EXPECT_EQ(terminated_, 1);
    EXPECT_EQ(Copies().size(), 1u);
}

TEST_F(Recovery_Test, AnUnwritableStateFolderCostsTheCopyButNothingElse) {
    // The first window goes away before a file is put where the state folder would be.
    // Start(false) then meets that file in place of the folder.
    form_.reset();
    std::ofstream(folder_.filePath("state").toStdString()) << "a file where the folder goes";
    Start(false);
    Make_Work();
    F().Update_Recovery();
    F().Butt_FlipH->User_Click();
    F().Update_Recovery();
    // Failing to write the copy shows no error box, and the history still works.
    EXPECT_TRUE(box_.Texts.empty());
    EXPECT_TRUE(F().Has_Unsaved_Changes());
    F().Undo_Step();
    // Make_Work painted sprite 2's cell (3, 3) green. Undoing the flip brings it back.
    EXPECT_EQ(Sprite(2).Pixels[3][3], Green);
}

TEST_F(Recovery_Test, AnUnreadableCopyIsSetAsideWithAMessage) {
    std::filesystem::create_directories(State_Folder());
    // A copy that cannot be read as one.
    std::ofstream(State_Folder() + "/unsaved-1-1.pixmoor-recovery") << "not a copy";
    F().Offer_Recovery();
    EXPECT_TRUE(prompt_.Asked.empty());
    ASSERT_EQ(prompt_.Told.size(), 1u);
    EXPECT_NE(prompt_.Told[0].find("damaged"), std::string::npos) << prompt_.Told[0];
    // The damaged copy is renamed with the .unreadable extension, not deleted.
    EXPECT_TRUE(std::filesystem::exists(State_Folder() + "/unsaved-1-1.unreadable"));
    F().Offer_Recovery();
    // The renamed file is no longer a copy, so the second offer tells nothing new.
    EXPECT_EQ(prompt_.Told.size(), 1u);
}

} // namespace
} // namespace pixmoor::ui::testing
