// The session's commands without a window: what each does to the bank and
// what it announces, as a table; then the announcements of steps, undo and
// saves that every view relies on.

#include "../temp_folder.h"
#include "core/error.h"
#include "files/file_io.h"
#include "session/editing_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace pixmoor {
namespace {

// The drawing colour the fixture sets; the replace and paint cases depend on it differing from the
// clBlack of a reset sprite.
constexpr TColor Red = 0x0000FF;

// Each test gets a reset bank with every sprite 8 x 8, sprite 3 current, Last Sprite 20 and a
// fixed size of 4 x 4. The hooks map the view to and from the editor state, and every announcement
// lands in seen_.
class Session_Commands : public ::testing::Test {
  protected:
    void SetUp() override {
        Reset_Sprites(*session_.Sprites, 0, Bank_Size - 1);
        S().Max_Sprite = 499;
        S().Last_Sprite = 20;
        S().Act_Sprite = 3;
        S().Spr_Wide = S().Spr_Height = 8;
        S().Fix_Wide = S().Fix_Height = 4;
        S().Act_Color = Red;
        // Every sprite is made 8 x 8, so a cell at column or row 8 or beyond falls outside the
        // working size.
        for (auto& sprite : *session_.Sprites)
            sprite.Wide = sprite.Height = 8;
        session_.Set_Hooks({
            .Current_View =
                [this] {
                    // Bar_Max is always 499 here, so it never differs between the start and the
                    // end of a step and never causes a step by itself.
                    return View_State{S().Act_Sprite,   S().Last_Sprite, 499,
                                      S().Transp_Color, S().Transp_565,  S().Fixed_Size,
                                      S().Fix_Wide,     S().Fix_Height};
                },
            .Show_View =
                [this](const View_State& view, bool) {
                    // Only these three fields are written back, so these are what undo and redo
                    // can change in S through the view.
                    S().Act_Sprite = view.Act_Sprite;
                    S().Last_Sprite = view.Last_Sprite;
                    S().Transp_Color = view.Transp_Color;
                },
            .Recovery_Posted = {},
        });
        session_.Subscribe([this](const Session_Change& c) { seen_.push_back(c); });
    }

    Editor_State& S() { return session_.S; }
    TSprite& Sprite(int n) { return (*session_.Sprites)[static_cast<std::size_t>(n)]; }

    // Everything announced since the last call, merged.
    Session_Change Merged() {
        // ORs every flag and sprite set together and keeps the last cell box among the
        // announcements that carried one. It then clears seen_, so the next call reports only what
        // came after.
        Session_Change all;
        for (const Session_Change& c : seen_) {
            all.Sprites |= c.Sprites;
            if (c.Has_Cells) all.Cells = c.Cells;
            all.Has_Cells |= c.Has_Cells;
            all.Picture |= c.Picture;
            all.Layout |= c.Layout;
            all.State |= c.State;
            all.Recorded |= c.Recorded;
            all.Caption |= c.Caption;
        }
        seen_.clear();
        return all;
    }

    Editing_Session session_;
    std::vector<Session_Change> seen_;
};

// Turns an announced sprite set into numbers, so a failure prints readable numbers instead of a
// bitset.
std::set<int> Numbers(const std::bitset<Bank_Size>& bits) {
    std::set<int> numbers;
    for (int i = 0; i < Bank_Size; ++i)
        if (bits[static_cast<std::size_t>(i)]) numbers.insert(i);
    return numbers;
}

std::set<int> Every_Sprite() {
    std::set<int> all;
    for (int i = 0; i < Bank_Size; ++i)
        all.insert(i);
    return all;
}

// What one command is expected to announce, summed over the whole step, and whether that step is
// recorded.
struct Command_Case {
    const char* Name;
    std::function<void(Editing_Session&)> Run;
    std::set<int> Sprites; // the sprites announced
    bool Cells, Picture, Layout, State;
    bool Step; // the command (inside a handler's step) makes a step
};

// Lets gtest name a failing case by its Name instead of dumping the struct's bytes.
void PrintTo(const Command_Case& c, std::ostream* os) {
    *os << c.Name;
}

class Each_Command : public Session_Commands, public ::testing::WithParamInterface<Command_Case> {};

// Each case runs from the fixture's state, with sprite 3 current, every sprite 8 x 8 and reset,
// and Last Sprite 20.
const Command_Case Command_Cases[] = {
    {"PaintInside",
     [](Editing_Session& s) {
         s.Paint_Cells({{1, 2}}, false);
     },
     {3},
     true,
     false,
     false,
     false,
     true},
    {"PaintOutsideTheWorkingSize",
     [](Editing_Session& s) {
         // Column 9 lies outside the 8-wide sprite, so nothing is painted and no step is made.
         s.Paint_Cells({{9, 1}}, false);
     },
     {},
     false,
     false,
     false,
     false,
     false},
    {"Shape",
     [](Editing_Session& s) {
         s.Draw_Shape(Line_Cells({0, 0}, {3, 3}), Red);
     },
     {3},
     true,
     false,
     false,
     false,
     true},
    {"Fill",
     [](Editing_Session& s) {
         // A fill announces the whole picture rather than a box of cells.
         s.Fill_At({0, 0}, false);
     },
     {3},
     false,
     true,
     false,
     false,
     true},
    {"FillWithItsOwnColour",
     [](Editing_Session& s) {
         // Passing true here changes nothing in the reset sprite, so no sprite is announced and no
         // step is made.
         s.Fill_At({0, 0}, true);
     },
     {},
     false,
     false,
     false,
     false,
     false},
    {"Pick", [](Editing_Session& s) { s.Pick_At(1, 1); }, {}, false, false, false, true, false},
    {"ShowAnotherSprite",
     [](Editing_Session& s) { s.Show_Sprite(5, false); },
     {},
     false,
     false,
     true,
     true,
     false},
    {"ShowWithFixedSize",
     [](Editing_Session& s) { s.Show_Sprite(5, true); },
     {5},
     false,
     false,
     true,
     true,
     true},
    {"Resize",
     [](Editing_Session& s) { s.Set_Working_Wide(12); },
     {3},
     false,
     false,
     true,
     false,
     true},
    {"Transform",
     [](Editing_Session& s) {
         // The paint comes first so the flip has an uneven picture to change; the paint supplies
         // the cells and the flip supplies the picture.
         s.Paint_Cells({{0, 0}}, false);
         s.Transform_Current(Sprite_Transform::Flip_Horizontal);
     },
     {3},
     true,
     true,
     false,
     false,
     true},
    {"ClearCurrent",
     [](Editing_Session& s) {
         // The clear brings sprite 3 back to the state it had before the paint, so the step's
         // start and end match and no step is kept, even though sprite 3 was announced.
         s.Paint_Cells({{0, 0}}, false);
         s.Clear_Current();
     },
     {3},
     true,
     false,
     true,
     false,
     false},
    {"CopyToNext",
     [](Editing_Session& s) {
         // The comma runs both calls; the painted sprite 3 is copied into sprite 4.
         s.Paint_Cells({{0, 0}}, false), s.Copy_To_Neighbour(true);
     },
     {3, 4},
     true,
     false,
     false,
     false,
     true},
    {"CopyBlock",
     [](Editing_Session& s) { s.Copy_Block(10, 12, 30); },
     {30, 31, 32},
     false,
     false,
     false,
     false,
     false},
    {"Swap",
     [](Editing_Session& s) {
         s.Paint_Cells({{0, 0}}, false);
         s.Swap_Sprites(3, 7);
     },
     {3, 7},
     true,
     false,
     true,
     false,
     true},
    {"CopySpritesCutAtTheBanksEnd",
     [](Editing_Session& s) {
         s.Paint_Cells({{0, 0}}, false);
         // Copies three sprites from sprite 2 to 498, but the bank ends at 499, so only 498 and
         // 499 are written; sprite 3 is announced because of the paint.
         s.Copy_Sprites(2, 3, 498);
     },
     {3, 498, 499},
     true,
     false,
     false,
     false,
     true},
    {"LastSprite",
     [](Editing_Session& s) { s.Set_Last_Sprite(40); },
     {},
     false,
     false,
     false,
     true,
     true},
    {"Transparent",
     [](Editing_Session& s) { s.Set_Transparent(Red); },
     {},
     false,
     false,
     false,
     true,
     true},
    {"ResetState",
     [](Editing_Session& s) { s.Reset_State(); },
     Every_Sprite(),
     false,
     false,
     false,
     true,
     true},
    {"ReplaceInSprite",
     [](Editing_Session& s) { s.Replace_In_Sprite(clBlack, Red); },
     {3},
     false,
     true,
     false,
     false,
     true},
    {"ReplaceInBankWithinTheRangeInUse",
     [](Editing_Session& s) {
         // Red to white changes the painted cell, white to white changes nothing, and black to red
         // reaches every sprite from 0 up to Last Sprite 20, so exactly sprites 0 to 20 are
         // announced.
         s.Paint_Cells({{0, 0}}, false);
         s.Replace_In_Bank(Red, clWhite);
         s.Replace_In_Bank(clWhite, clWhite);
         s.Replace_In_Bank(clBlack, Red);
     },
     [] {
         std::set<int> used;
         for (int i = 0; i <= 20; ++i)
             used.insert(i);
         return used;
     }(),
     true,
     true,
     false,
     false,
     true},
    {"ReplaceAColourNotThere",
     [](Editing_Session& s) { s.Replace_In_Bank(0x123456, Red); },
     {},
     false,
     false,
     false,
     false,
     false},
    {"ReplaceBank",
     [](Editing_Session& s) {
         // Replacing the whole bank announces every sprite, even though only two sprites are
         // given.
         s.Replace_Bank(std::vector<TSprite>(2), 1, std::nullopt, Red);
     },
     Every_Sprite(),
     false,
     false,
     true,
     true,
     true},
};

// A command runs inside the step its handler opens, as the window runs it;
// the step's end announces what no command did (the view) once more.
TEST_P(Each_Command, AnnouncesWhatItChanged) {
    const Command_Case& c = GetParam();
    {
        // Wraps the command the way the window's handler does, so the step's end can add what the
        // command left unannounced.
        const Step_Scope step(session_);
        c.Run(session_);
    }
    const Session_Change all = Merged();
    EXPECT_EQ(Numbers(all.Sprites), c.Sprites);
    EXPECT_EQ(all.Has_Cells, c.Cells);
    EXPECT_EQ(all.Picture, c.Picture);
    EXPECT_EQ(all.Layout, c.Layout);
    EXPECT_EQ(all.State, c.State);
    EXPECT_EQ(all.Recorded, c.Step);
    EXPECT_EQ(session_.Steps().Undo_Count(), c.Step ? 1u : 0u);
    EXPECT_TRUE(all.Caption) << "every step's end may change the caption";
}

// Each instance is named after its case's Name.
INSTANTIATE_TEST_SUITE_P(Table, Each_Command, ::testing::ValuesIn(Command_Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Session_Commands, AReplaceIsOneUnsavedStepThatKeepsTheTransparentColour) {
    constexpr TColor Magenta = 0xFF00FF;
    // The transparent colour is set before the bank is marked as saved, so it belongs to the saved
    // state.
    session_.Set_Transparent(Magenta);
    // These writes are not steps; the replace's step finds them. Only cells inside a sprite's 8 x
    // 8 and within Last Sprite 20 count: [7][7] of sprite 3 and sprite 20 give 2, while sprite 21
    // and row 8 are skipped.
    Sprite(3).Pixels[7][7] = Sprite(20).Pixels[0][0] = Sprite(21).Pixels[0][0] = Red;
    Sprite(3).Pixels[8][0] = Red; // outside its 8 x 8
    session_.Bank_Matches_File();
    EXPECT_EQ(session_.Replace_In_Bank(Red, Magenta), 2);
    // Only sprite 3 is searched, and only its cell [7][7] holds Magenta by now, so the count is 1.
    EXPECT_EQ(session_.Replace_In_Sprite(Magenta, Red), 1);
    EXPECT_TRUE(session_.Has_Unsaved_Changes());
    EXPECT_EQ(S().Transp_Color, Magenta);
    EXPECT_EQ(Sprite(3).Pixels[7][7], Red);
    EXPECT_EQ(Sprite(20).Pixels[0][0], Magenta) << "now transparent in an ARGB1555 save";
    EXPECT_EQ(Sprite(21).Pixels[0][0], Red) << "beyond Last Sprite";
    EXPECT_EQ(Sprite(3).Pixels[8][0], Red);
    session_.Undo_Step();
    EXPECT_EQ(Sprite(3).Pixels[7][7], Magenta);
    EXPECT_EQ(Sprite(20).Pixels[0][0], Magenta);
    // The second undo reaches the step marked as saved, so the bank no longer counts as unsaved.
    session_.Undo_Step();
    EXPECT_EQ(Sprite(3).Pixels[7][7], Red);
    EXPECT_EQ(Sprite(20).Pixels[0][0], Red);
    EXPECT_FALSE(session_.Has_Unsaved_Changes());
    session_.Redo_Step();
    EXPECT_EQ(Sprite(20).Pixels[0][0], Magenta);
}

TEST_F(Session_Commands, TheDrawingColoursSetAreTheRecentOnes) {
    // A colour set again moves to the front instead of appearing twice, so 0x10, 0x20, 0x10, 0x30
    // leaves 0x30, 0x10, 0x20.
    for (const TColor c : {0x10u, 0x20u, 0x10u, 0x30u})
        session_.Set_Drawing_Colour(c);
    EXPECT_EQ(session_.Recent_Colours(), (std::vector<TColor>{0x30, 0x10, 0x20}));
    S().Act_Sprite = 3;
    Sprite(3).Pixels[1][1] = 0x40;
    session_.Pick_At(1, 1);
    EXPECT_EQ(session_.Recent_Colours().front(), 0x40u) << "a picked colour is drawn with too";
}

TEST_F(Session_Commands, PaintingAStrokeAnnouncesEachCellOnceAndTheStepNothingMore) {
    session_.Begin_Stroke();
    session_.Paint_Cells({{1, 1}}, false);
    // With true, these cells stay clBlack while the false paint above put Red. The announced box
    // spans the line from (2,2) to (4,5).
    session_.Paint_Cells(Line_Cells({2, 2}, {4, 5}), true);
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[1].Cells, (Cell_Box{2, 2, 4, 5}));
    EXPECT_EQ(Sprite(3).Pixels[4][5], clBlack);
    EXPECT_EQ(Sprite(3).Pixels[1][1], Red);
    seen_.clear();
    // The stroke's end announces no sprites again, only that a step was recorded.
    session_.End_Stroke();
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_TRUE(seen_[0].Sprites.none()) << "the stroke's cells were announced as painted";
    EXPECT_TRUE(seen_[0].Recorded);
}

TEST_F(Session_Commands, AChangeNoCommandAnnouncedIsAnnouncedByTheEndOfItsStep) {
    {
        const Step_Scope step(session_);
        // A direct write made inside a step with no command is still announced as sprite 9 when
        // the step ends.
        Sprite(9).Pixels[0][0] = Red;
    }
    EXPECT_EQ(Numbers(Merged().Sprites), (std::set<int>{9}));
}

TEST_F(Session_Commands, UndoAndRedoAnnounceTheSpritesTheyPutBack) {
    // This swap runs outside any handler step. The direct write after it is picked up by the next
    // step, so undoing that step puts back both sprite 3 and sprite 11.
    session_.Swap_Sprites(3, 8);
    Sprite(3).Pixels[0][0] = Red; // not a step: the next one finds it
    {
        const Step_Scope step(session_);
        session_.Copy_Sprites(3, 1, 11);
    }
    // Drops the copy's announcements so only the undo's remain.
    Merged();
    session_.Undo_Step();
    Session_Change undo = Merged();
    EXPECT_EQ(Numbers(undo.Sprites), (std::set<int>{3, 11}));
    EXPECT_TRUE(undo.Recorded);
    EXPECT_TRUE(undo.Caption);
    EXPECT_EQ(Sprite(11).Pixels[0][0], clBlack);
}

TEST_F(Session_Commands, SwapAndCopyRefuseSpritesOutsideTheBank) {
    // An index outside 0 to 499 or equal indices are refused; so are a copy of zero sprites and a
    // target of 500. None of them announces anything or makes a step.
    EXPECT_FALSE(session_.Swap_Sprites(3, 500));
    EXPECT_FALSE(session_.Swap_Sprites(-1, 3));
    EXPECT_FALSE(session_.Swap_Sprites(4, 4));
    EXPECT_FALSE(session_.Copy_Sprites(3, 0, 9));
    EXPECT_FALSE(session_.Copy_Sprites(3, 2, 500));
    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(session_.Steps().Undo_Count(), 0u);
}

TEST_F(Session_Commands, AnOverlappingCopyKeepsItsSources) {
    for (int n = 0; n < 4; ++n)
        Sprite(n).Pixels[0][0] = static_cast<TColor>(n + 1);
    // Sprites 0 to 2 go onto 1 to 3. Each target must get its source's original value (1, 2, 3),
    // not a value already overwritten by the copy (1, 1, 1).
    ASSERT_TRUE(session_.Copy_Sprites(0, 3, 1));
    for (int n = 1; n < 4; ++n)
        EXPECT_EQ(Sprite(n).Pixels[0][0], static_cast<TColor>(n)) << n;
}

TEST_F(Session_Commands, AnObserverThatUnsubscribesHearsNoMore) {
    int heard = 0;
    // Subscribe returns the id that Unsubscribe takes.
    const int id = session_.Subscribe([&](const Session_Change&) { ++heard; });
    session_.Set_Drawing_Colour(Red);
    session_.Unsubscribe(id);
    session_.Set_Drawing_Colour(clBlack);
    EXPECT_EQ(heard, 1);
}

TEST_F(Session_Commands, ASaveWritesTheFileAndTheCaptionLosesItsStar) {
    const test_support::Temp_Folder folder;
    const std::string path = folder.Path("bank.bin");
    session_.S.Title = "Pixmoor";
    session_.S.File_Name = path;
    session_.Draw_Shape({{0, 0}}, Red);
    EXPECT_EQ(session_.Caption(), "Pixmoor *");
    // The callback supplies the last sprite to save, and S.Last_Sprite takes it. With 1, sprites 0
    // and 1 are written.
    session_.Save_Bank(path, files::Pixel_Encoding::RGB565, [] { return 1; });
    EXPECT_EQ(session_.Caption(), "Pixmoor - bank.bin");
    EXPECT_EQ(session_.S.Last_Sprite, 1);
    EXPECT_TRUE(Merged().Caption);
    // Two sprites, each with 4 bytes before its Sprite_Edge by Sprite_Edge pixels of 2 bytes in
    // RGB565, after 2 leading bytes.
    EXPECT_EQ(files::Read_Bank_File(path).Bytes.size(),
              2u + 2 * (4u + Sprite_Edge * Sprite_Edge * 2));
}

// A load reads and checks its file whole first: a refused file changes and
// announces nothing; a good one replaces the bank as one step, with sprite 0
// current at its own size, Fixed Size off and the file named in the caption.
TEST_F(Session_Commands, ALoadChangesNothingUntilItsFileIsReadWhole) {
    const test_support::Temp_Folder folder;
    const std::string path = folder.Path("bank.bin");
    session_.S.Title = "Pixmoor";
    session_.S.File_Name = path;
    Sprite(0).Wide = 5;
    Sprite(0).Pixels[1][1] = Red;
    // The file holds sprites 0 to 2, with sprite 0 five wide and one red cell.
    session_.Save_Bank(path, files::Pixel_Encoding::RGB565, [] { return 2; });
    auto bytes = files::Read_Bank_File(path).Bytes;
    const std::string truncated =
        folder.Put("short.bin", std::span(bytes.data(), bytes.size() - 1));
    // These changes differ from the file's content, so a good load must visibly undo each one.
    session_.S.Fixed_Size = true;
    Sprite(0).Wide = 7;
    Sprite(3).Pixels[0][0] = Red;
    seen_.clear();
    const TSprite before = Sprite(3);
    for (const std::string& bad : {truncated, folder.Path("missing.bin")}) {
        EXPECT_THROW(session_.Open_Bank(bad, files::Pixel_Encoding::RGB565), Error) << bad;
        EXPECT_THROW(session_.Import_2_Color(bad), Error) << bad;
    }
    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(Sprite(3).Pixels[0][0], before.Pixels[0][0]);
    EXPECT_EQ(session_.S.Act_Sprite, 3);
    EXPECT_EQ(session_.Steps().Undo_Count(), 0u);

    session_.Open_Bank(path, files::Pixel_Encoding::RGB565);
    EXPECT_EQ(session_.Steps().Undo_Count(), 1u);
    EXPECT_EQ(session_.S.Act_Sprite, 0);
    EXPECT_FALSE(session_.S.Fixed_Size);
    EXPECT_EQ(session_.S.Last_Sprite, 2);
    EXPECT_EQ(session_.S.Spr_Wide, 5);
    EXPECT_EQ(Sprite(0).Wide, 5);
    // The file keeps colours as RGB565, so the colour read back is red after a round trip through
    // that encoding.
    EXPECT_EQ(Sprite(0).Pixels[1][1], RGB565_To_Color(Color_To_RGB565(Red)));
    EXPECT_EQ(Sprite(3).Wide, 32) << "sprites after the file's are reset";
    EXPECT_EQ(session_.Caption(), "Pixmoor - bank.bin");
    // A load announces every sprite of the bank, not only those in the file.
    EXPECT_EQ(Numbers(Merged().Sprites).size(), static_cast<std::size_t>(Bank_Size));
}

TEST_F(Session_Commands, ASaveWhoseLastSpriteCannotBeReadKeepsTheKeyItTook) {
    session_.S.Transp_Color = Red;
    // A key that differs from what Red encodes to, so the check below shows the save computed a
    // new key.
    session_.S.Transp_565 = 0x1234;
    EXPECT_THROW(session_.Save_Bank("/nonexistent/x.bin", files::Pixel_Encoding::ARGB1555,
                                    []() -> std::int32_t { throw Error("bad"); }),
                 Error);
    // The 565 key is recomputed from Transp_Color even though the save then throws, and that key
    // stays in S.
    EXPECT_EQ(session_.S.Transp_565, Color_To_RGB565(Red));
}

} // namespace
} // namespace pixmoor
