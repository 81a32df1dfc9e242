// Colours as a user types them, and why a text is none.

#include "pictures/colour_text.h"

#include <gtest/gtest.h>

namespace pixmoor::pictures {
namespace {

// Hex with or without '#' in any letter case, surrounding blanks trimmed, and decimal R,G,B with
// spaces around the commas all give the colour. Why stays empty.
TEST(Typed_Colour, EachWayOfWritingAColour) {
    const struct {
        const char* Text;
        TColor Colour;
    } cases[] = {
        {"#2040c0", RGB_To_Color(0x20, 0x40, 0xC0)},
        {"2040C0", RGB_To_Color(0x20, 0x40, 0xC0)},
        {"  #FFffFF\t", clWhite},
        {"32,64,192", RGB_To_Color(32, 64, 192)},
        {" 0 , 255,7 ", RGB_To_Color(0, 255, 7)},
    };
    for (const auto& c : cases) {
        const Typed_Colour typed = Read_Typed_Colour(c.Text);
        // ASSERT ensures *typed.Colour is never read when no colour was given.
        ASSERT_TRUE(typed.Colour) << c.Text << ": " << typed.Why;
        EXPECT_EQ(*typed.Colour, c.Colour) << c.Text;
        EXPECT_TRUE(typed.Why.empty());
    }
}

TEST(Typed_Colour, ABadEntrySaysWhy) {
    // The count of hex digits is checked before the digits themselves, so eight digits are refused
    // as eight and not read as AARRGGBB. The six-byte text with an embedded NUL quotes it as \0. A
    // sign, an empty part or a space inside a number makes that part not a whole number.
    // 99999999999, past 32 bits, is still reported as outside 0..255.
    const struct {
        std::string Text;
        const char* Why;
    } cases[] = {
        {"", "Type a colour: #RRGGBB, RRGGBB or R,G,B"},
        {"#2040c", "\"#2040c\" is not a colour: six hex digits are needed, not 5"},
        {"2040c0ff", "\"2040c0ff\" is not a colour: six hex digits are needed, not 8"},
        {"#20g0c0", "\"#20g0c0\" is not a colour: \"g\" is not a hex digit"},
        {"##2040c0", "\"##2040c0\" is not a colour: \"#\" is not a hex digit"},
        {"-1a2b3c", "\"-1a2b3c\" is not a colour: \"-\" is not a hex digit"},
        {std::string("20\0"
                     "0c0",
                     6),
         "\"20\\00c0\" is not a colour: \"\\0\" is not a hex digit"},
        {"1,2", "\"1,2\" is not a colour: R,G,B needs three numbers"},
        {"1,2,3,4", "\"1,2,3,4\" is not a colour: R,G,B needs three numbers"},
        {"1,,3", "\"1,,3\" is not a colour: the green part is not a whole number"},
        {"1,2,-3", "\"1,2,-3\" is not a colour: the blue part is not a whole number"},
        {"1 0,2,3", "\"1 0,2,3\" is not a colour: the red part is not a whole number"},
        {"256,0,0", "\"256,0,0\" is not a colour: the red part is outside 0..255"},
        {"0,99999999999,0",
         "\"0,99999999999,0\" is not a colour: the green part is outside 0..255"},
    };
    for (const auto& c : cases) {
        const Typed_Colour typed = Read_Typed_Colour(c.Text);
        // On a rejected text Colour is empty and Why quotes the text and names the first problem
        // found.
        EXPECT_FALSE(typed.Colour) << c.Text;
        EXPECT_EQ(typed.Why, c.Why);
    }
}

} // namespace
} // namespace pixmoor::pictures
