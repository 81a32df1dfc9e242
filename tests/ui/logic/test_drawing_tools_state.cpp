// The tools' rules without a window: keys, buttons, the drag, the onion
// skin, the help texts and the preview's colours.

#include "ui/logic/drawing_tools_state.h"
#include "ui/logic/preview_colours.h"

#include <gtest/gtest.h>

#include <string>

namespace pixmoor {
namespace {

using enum Drawing_Tool;

// Tool_Of_Key takes upper-case letters, and Shift+U picks the filled rectangle. O, though the key
// list names it, and Z choose no tool.
TEST(Drawing_Tools, KeysChooseTools) {
    const struct {
        char letter;
        bool shift;
        std::optional<Drawing_Tool> tool;
    } cases[] = {{'B', false, Pencil},          {'L', false, Line},        {'U', false, Rectangle},
                 {'U', true, Filled_Rectangle}, {'G', false, Fill},        {'I', false, Picker},
                 {'O', false, std::nullopt},    {'Z', false, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(Tool_Of_Key(c.letter, c.shift), c.tool) << c.letter << " shift " << c.shift;
}

// For every tool but the picker, right plans the same action as left, only in black. The picker's
// right button plans Nothing, so it is not black either.
TEST(Drawing_Tools, WhatEachButtonDoesWithEachTool) {
    using A = Press_Action;
    const struct {
        Drawing_Tool tool;
        A left, right;
    } cases[] = {{Pencil, A::Pencil, A::Pencil},  {Line, A::Shape, A::Shape},
                 {Rectangle, A::Shape, A::Shape}, {Filled_Rectangle, A::Shape, A::Shape},
                 {Fill, A::Fill, A::Fill},        {Picker, A::Pick, A::Nothing}};
    for (const auto& c : cases) {
        // The tool is streamed as its number so a failing row can be told apart.
        const int t = static_cast<int>(c.tool);
        EXPECT_EQ(Plan_Press(c.tool, mbLeft).Action, c.left) << t;
        EXPECT_FALSE(Plan_Press(c.tool, mbLeft).Black) << t;
        EXPECT_EQ(Plan_Press(c.tool, mbRight).Action, c.right) << t;
        EXPECT_EQ(Plan_Press(c.tool, mbRight).Black, c.right != A::Nothing) << t;
        // The middle button picks through the pencil's own press, whatever the tool.
        EXPECT_EQ(Plan_Press(c.tool, mbMiddle).Action, A::Pencil) << t;
        EXPECT_EQ(Plan_Press(c.tool, mbExtra1).Action, A::Pencil) << t;
        // Every tool shares one middle-button help text, matching the pencil press the middle
        // button plans for all of them.
        const Mouse_Help help = Mouse_Help_Of(c.tool);
        EXPECT_EQ(std::string(help.Middle), "Middle Mouse  : Get a color from Picture") << t;
    }
    const Mouse_Help pencil = Mouse_Help_Of(Pencil);
    EXPECT_EQ(std::string(pencil.Left), "Left Mouse       : Set a pixel in the Picture");
    EXPECT_EQ(std::string(pencil.Right), "Right Mouse     : Set the pixel to Black");
    EXPECT_EQ(std::string(Mouse_Help_Of(Fill).Left), "Left Mouse       : Fill an area");
}

// The rectangle from (2, 2) to (4, 5) is 3 cells wide and 4 tall. Its outline has 2*3 + 2*4 cells
// minus the 4 corners counted twice, 10 in all, which Finish_Shape returns; after that nothing is
// covered or dragged.
TEST(Drawing_Tools, AShapeFollowsThePointerAndEndsOnItsRelease) {
    Tool_State t;
    t.Begin_Shape(Rectangle, mbLeft, {2, 2}, 0x00FF00);
    EXPECT_TRUE(t.Dragging());
    EXPECT_TRUE(t.Move_Shape({4, 5}));
    EXPECT_FALSE(t.Move_Shape({4, 5})) << "the same cell changes nothing shown";
    EXPECT_TRUE(t.Covers(2, 2));
    EXPECT_TRUE(t.Covers(4, 3));
    EXPECT_FALSE(t.Covers(3, 3)) << "an outline is hollow";
    EXPECT_FALSE(t.Covers(-1, 3));
    EXPECT_EQ(t.Shape_Colour(), 0x00FF00u);
    EXPECT_FALSE(t.Release(mbRight)) << "another button's release is not the shape's";
    const std::vector<Cell> cells = t.Finish_Shape();
    EXPECT_EQ(cells.size(), 10u);
    EXPECT_FALSE(t.Dragging());
    EXPECT_FALSE(t.Covers(2, 2));
    // Release answers true for the button that began the shape, here left, and false for others.
    // Once the shape is finished, nothing is swallowed.
    EXPECT_TRUE(t.Release(mbLeft));
    EXPECT_FALSE(t.Swallowing());
}

// Cancel_Shape answers whether a drag was dropped, so a second call gives false. The dropped
// shape's cells are gone, and Swallowing stays true until that button's release.
TEST(Drawing_Tools, ACancelledShapeSwallowsTheRestOfItsPress) {
    Tool_State t;
    t.Begin_Shape(Line, mbRight, {0, 0}, clBlack);
    t.Move_Shape({5, 1});
    EXPECT_TRUE(t.Cancel_Shape());
    EXPECT_FALSE(t.Dragging());
    EXPECT_TRUE(t.Shape_Cells().empty());
    EXPECT_TRUE(t.Swallowing()) << "its release must not draw";
    EXPECT_FALSE(t.Cancel_Shape());
    EXPECT_TRUE(t.Release(mbRight));
    // A second shape is dropped the same way (another tool chosen mid-drag).
    t.Begin_Shape(Line, mbLeft, {0, 0}, 0xFF);
    EXPECT_TRUE(t.Cancel_Shape());
    EXPECT_FALSE(t.Dragging());
    EXPECT_TRUE(t.Release(mbLeft));
}

// Last_Painted_In returns the last cell only for the sprite number given to Painted, and nothing
// before any paint.
TEST(Drawing_Tools, TheLastCellPaintedBelongsToItsSprite) {
    Tool_State t;
    EXPECT_FALSE(t.Last_Painted_In(0));
    t.Painted(3, {4, 5});
    EXPECT_EQ(t.Last_Painted_In(3), (Cell{4, 5}));
    EXPECT_FALSE(t.Last_Painted_In(4)) << "another sprite starts no line from it";
}

// Plain O switches between Off and Previous, and from Next it goes to Off. With Shift it goes to
// Next, or to Off when already on Next. Onion_Sprite gives the neighbour on the chosen side, or
// nothing when that side falls outside sprites 0 to 499 or the skin is off.
TEST(Drawing_Tools, OnionSkinKeysAndTheSpriteShown) {
    using O = Onion_Skin;
    const struct {
        O now;
        bool next;
        O after;
    } toggles[] = {{O::Off, false, O::Previous}, {O::Previous, false, O::Off},
                   {O::Next, false, O::Off},     {O::Off, true, O::Next},
                   {O::Previous, true, O::Next}, {O::Next, true, O::Off}};
    for (const auto& c : toggles)
        EXPECT_EQ(Toggle_Onion(c.now, c.next), c.after)
            << static_cast<int>(c.now) << " next " << c.next;
    EXPECT_EQ(Onion_Sprite(O::Previous, 5), 4);
    EXPECT_EQ(Onion_Sprite(O::Next, 5), 6);
    EXPECT_EQ(Onion_Sprite(O::Previous, 0), std::nullopt);
    EXPECT_EQ(Onion_Sprite(O::Next, 499), std::nullopt);
    EXPECT_EQ(Onion_Sprite(O::Off, 5), std::nullopt);
}

// The joined "keys = action" lines are searched for each text; entries written without " =" may
// match anywhere in a line.
TEST(Drawing_Tools, TheKeyListNamesEveryKey) {
    std::string all;
    for (const Key_Help& k : Key_List())
        all += std::string(k.Keys) + " = " + k.Action + "\n";
    for (const char* key :
         {"B =", "L =", "U =", "Shift+U =", "G =", "I =", "Escape =", "Ctrl+Z =", "Ctrl+Y",
          "O =", "Shift+O =", "P =", "F1 =", "F5 =", "Shift+F5 =", "Ctrl+C = Copy the sprite as a picture",
          "Ctrl+V = Paste a picture into the sprite", "Ctrl+S = Save again", "Page Up", "Home"})
        EXPECT_NE(all.find(key), std::string::npos) << key;
}

// Saved_Look keeps each channel's top five bits and refills the low three from that channel's own
// top bits. For example, 0x0F is 00001 111 and is kept as 00001 000, which is 0x08. Likewise
// 0xFC03F8 reduces to channels 11111, 00000 and 11111, the same as 0xFF00FF.
TEST(Preview_Colours, TheColoursOfAnArgb1555Save) {
    const TColor transparent = 0xFF00FF;
    const struct {
        TColor cell;
        std::optional<TColor> shown;
    } cases[] = {
        {0xFFFFFF, 0xFFFFFF},                           // full channels stay full
        {0x000000, 0x000000},     {0x0F0F0F, 0x080808}, // the 3 low bits go
        {0x00FF84, 0x00FF84},                           // 0x84 = 10000 100: top bits repeated
        {0xFF00FF, std::nullopt},                       // the transparent colour
        {0xFC03F8, std::nullopt}, // ...and every colour saved as the same word
        {0xFF04FF, 0xFF00FF},     // green's sixth bit is lost on ARGB1555 saves
    };
    for (const auto& c : cases)
        EXPECT_EQ(Saved_Look(c.cell, transparent), c.shown) << std::hex << c.cell;
    // Squares alternate every Checker_Square pixels: neighbours across one edge differ, and
    // diagonal neighbours match.
    EXPECT_NE(Checker_Colour(0, 0), Checker_Colour(Checker_Square, 0));
    EXPECT_EQ(Checker_Colour(0, 0), Checker_Colour(Checker_Square, Checker_Square));
}

} // namespace
} // namespace pixmoor
