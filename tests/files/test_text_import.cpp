/*
 * Tests the text importers for sprite banks. Import_2_Color reads a height,width header and rows
 * where a blank is black and any other character, or a column past the line's end, is white.
 * Import_8_Color reads a size,last header and rows of colour codes, starting from the cells of a
 * given bank. A header may come after skipped lines, and a later header starts over at sprite
 * zero. Each test feeds text through Two or Eight, then reads cells back with Row or takes the
 * Error text with Message_Of.
 */
#include "files/text_import.h"

#include "colour/colour.h"
#include "core/error.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pixmoor::files {
namespace {

// W and B are the only colours the 2-colour import writes; B is also what its reset leaves in
// cells no row reaches.
constexpr TColor W = clWhite;
constexpr TColor B = clBlack;
constexpr TColor Old = 0x00123456; // every cell of the bank before an 8-colour import

// Copies the text byte for byte, so an embedded NUL or byte 26 reaches the importer unchanged.
std::vector<std::uint8_t> Bytes_Of(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Built once and shared by every 8-colour test: each sprite is 5 wide, 7 high and filled with Old,
// so a cell found as Old was not written by the import.
const TBank& Old_Bank() {
    static const auto bank = [] {
        auto b = std::make_unique<TBank>();
        for (TSprite& s : *b) {
            s.Wide = 5;
            s.Height = 7;
            for (auto& column : s.Pixels)
                for (TColor& c : column)
                    c = Old;
        }
        return b;
    }();
    return *bank;
}

// Two and Eight let a test pass only the text; Eight always builds on Old_Bank.
Text_Import Two(std::string_view text) {
    return Import_2_Color(Bytes_Of(text));
}
Text_Import Eight(std::string_view text) {
    return Import_8_Color(Bytes_Of(text), Old_Bank());
}

// Runs the callable and returns the text of an Error it throws, or "(imported)" if it returns;
// other exception types reach the test uncaught.
std::string Message_Of(auto&& import) {
    try {
        import();
    } catch (const Error& e) {
        return e.what();
    }
    return "(imported)";
}

// Pixels is indexed column first, so row y of width wide is Pixels[0][y] through
// Pixels[wide-1][y].
std::vector<TColor> Row(const TSprite& s, int y, int wide) {
    std::vector<TColor> row;
    for (int x = 0; x < wide; ++x)
        row.push_back(s.Pixels[x][y]);
    return row;
}

using Colours = std::vector<TColor>;

TEST(Import_2_Color, WorkedExample) {
    // "sample" holds no comma and is skipped; 3,4,0,1 gives height 3 and width 4; six rows fill
    // two sprites; the short row "X" comes out all white and the fifth character of "X X X" is
    // dropped.
    const Text_Import t = Two("sample\n3,4,0,1\nX  X\n XXX\nX  X\nXXXX\nX\nX X X\n");
    EXPECT_EQ(t.Last_Sprite, 1);
    ASSERT_EQ(t.Sprites.size(), 2u);
    const Colours rows[2][3] = {{{W, B, B, W}, {B, W, W, W}, {W, B, B, W}},
                                {{W, W, W, W}, {W, W, W, W}, {W, B, W, B}}};
    for (int k = 0; k < 2; ++k) {
        const TSprite& s = t.Sprites[static_cast<std::size_t>(k)];
        EXPECT_EQ(s.Wide, 4);
        EXPECT_EQ(s.Height, 3);
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(Row(s, y, 4), rows[k][y]) << k << "," << y;
        EXPECT_EQ(s.Pixels[4][0], B); // outside the rows: as the reset left it
        EXPECT_EQ(s.Pixels[0][3], B);
    }
}

TEST(Import_8_Color, WorkedExample) {
    // Header 2,0 makes 2x2 sprites: '1' is red, '2' yellow, ' ' clBackground, '7' white; 'x' keeps
    // the bank's Old, and the row "0" sets only column 0.
    const Text_Import t = Eight("2,0\n12\n 7\n4x\n0\n");
    EXPECT_EQ(t.Last_Sprite, 1);
    ASSERT_EQ(t.Sprites.size(), 2u);
    const Colours rows[2][2] = {{{0xFF0000, 0xFFFF00}, {clBackground, 0xFFFFFF}},
                                {{0x0000FF, Old}, {0x000000, Old}}};
    for (int k = 0; k < 2; ++k) {
        const TSprite& s = t.Sprites[static_cast<std::size_t>(k)];
        EXPECT_EQ(s.Wide, 2);
        EXPECT_EQ(s.Height, 2);
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(Row(s, y, 2), rows[k][y]) << k << "," << y;
        EXPECT_EQ(s.Pixels[2][0], Old);
    }
}

TEST(Import_8_Color, EveryCharacterOfTheTable) {
    std::string file = "12,0\n01234567 89x\n";
    for (int row = 1; row < 12; ++row)
        file += "\n";
    const Text_Import t = Eight(file);
    // The line has 12 characters for a 12-wide sprite; '8', '9' and 'x' leave Old, and the 13th
    // cell read lies past the width, so it keeps the bank's Old too.
    EXPECT_EQ(Row(t.Sprites[0], 0, 13),
              (Colours{0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x0000FF, 0xFF00FF, 0x00FFFF,
                       0xFFFFFF, clBackground, Old, Old, Old, Old}));
    EXPECT_EQ(Row(t.Sprites[0], 1, 12), Colours(12, Old)); // a blank line leaves the row
}

// The 8-colour header also skips "sample", then takes the size before the first comma and parses
// all the rest as one integer, so "4,0,1" fails.
TEST(Import_8_Color, TwoColourFileFailsAtItsHeader) {
    EXPECT_EQ(Message_Of([] { Eight("sample\n3,4,0,1\nX  X\n XXX\nX  X\n"); }),
              "\"4,0,1\" is an invalid integer");
}

// The 2-colour header parses the number after the third comma, or after the second if there is no
// third; text between the second and third commas is ignored, and a missing number reads as "".
// Every accepted header must give the same cells as "8,8,0".
TEST(Import_2_Color, HeaderFields) {
    const std::string rows = "XXXXXXXX\n        \nX X X X \n\n\n\n\n \n";
    const struct Case {
        const char* header;
        const char* message;
    } cases[] = {
        {"8,8", "\"\" is an invalid integer"},
        {"8,8,", "\"\" is an invalid integer"},
        {"8,8,7", nullptr},
        {"8,8,anything,7", nullptr},
        {"8,8,0,1,2", "\"1,2\" is an invalid integer"},
        {"8,x,0,1", "\"x\" is an invalid integer"},
        {" 8 , 8 ,0, 1", nullptr}, // blanks around a number are allowed
    };
    const Text_Import want = Two("8,8,0\n" + rows);
    for (const auto& c : cases) {
        const std::string file = std::string(c.header) + "\n" + rows;
        if (c.message) {
            EXPECT_EQ(Message_Of([&] { Two(file); }), c.message) << c.header;
            continue;
        }
        const Text_Import t = Two(file);
        ASSERT_EQ(t.Sprites.size(), 1u) << c.header;
        EXPECT_EQ(t.Last_Sprite, 0);
        EXPECT_EQ(t.Sprites[0].Wide, 8);
        EXPECT_EQ(t.Sprites[0].Height, 8);
        EXPECT_EQ(0, std::memcmp(t.Sprites[0].Pixels, want.Sprites[0].Pixels,
                                 sizeof want.Sprites[0].Pixels))
            << c.header;
    }
}

// The first field is the height and the second the width; 16 blank lines fill one 16-high sprite.
TEST(Import_2_Color, HeightAndWidthInTheirPlaces) {
    const Text_Import t = Two("16,8,0\n" + std::string(16, '\n'));
    EXPECT_EQ(t.Sprites[0].Wide, 8);
    EXPECT_EQ(t.Sprites[0].Height, 16);
}

// A header with no line after it, or only a line ending or byte 26, still yields one sprite whose
// single row is empty: white in 2 colours, Old in 8.
TEST(Text_Import, HeaderAsLastLineReadsAnEmptyRow) {
    for (const char* ending : {"", "\n", "\r\n", "\x1A rest"}) {
        const Text_Import two = Two(std::string("1,3,0") + ending);
        ASSERT_EQ(two.Last_Sprite, 0) << ending;
        EXPECT_EQ(Row(two.Sprites[0], 0, 3), Colours(3, W));
        EXPECT_EQ(two.Sprites[0].Wide, 3);
        EXPECT_EQ(two.Sprites[0].Height, 1);

        const Text_Import eight = Eight(std::string("1,0") + ending);
        ASSERT_EQ(eight.Last_Sprite, 0) << ending;
        EXPECT_EQ(eight.Sprites[0].Pixels[0][0], Old);
        EXPECT_EQ(eight.Sprites[0].Wide, 1);
    }
}

// The line after a header is a row even if it holds a comma: in "1 ," '1' is white and ' ' black,
// and in "7," the comma falls outside the 1-wide sprite.
TEST(Text_Import, TheLineAfterAHeaderIsARowWhateverItHolds) {
    const Text_Import two = Two("1,2,0\n1 ,\n");
    EXPECT_EQ(two.Last_Sprite, 0);
    EXPECT_EQ(Row(two.Sprites[0], 0, 2), (Colours{W, B}));
    const Text_Import eight = Eight("1,0\n7,\n");
    EXPECT_EQ(eight.Last_Sprite, 0);
    EXPECT_EQ(eight.Sprites[0].Pixels[0][0], clWhite);
}

TEST(Import_2_Color, LineEndingsAndEndOfFileMark) {
    // Height 1, width 2: every row is a sprite of its own.
    const struct Case {
        const char* name;
        std::string file;
        std::vector<Colours> sprites;
    } cases[] = {
        {"CR LF, LF, lone CR, no ending",
         "junk\r1,2,0\r\n X\r\nX \nXX\r  ",
         {{B, W}, {W, B}, {W, W}, {B, B}}},
        {"blank lines are rows", "1,2,0\n\r\n\n\r X", {{W, W}, {W, W}, {W, W}, {B, W}}},
        {"byte 26 ends the file", "1,2,0\n X\nX \x1A\nXX\n  \n", {{B, W}, {W, B}}},
        {"a NUL is a character", std::string("1,2,0\n\0 ", 8), {{W, B}}},
    };
    // LF, CR LF and a lone CR each end a line, and the last line needs no ending; the lone CR ends
    // "junk", so the header is the second line. Byte 26 ends the input after its row is taken,
    // while NUL counts as a non-blank.
    for (const auto& c : cases) {
        const Text_Import t = Two(c.file);
        ASSERT_EQ(t.Sprites.size(), c.sprites.size()) << c.name;
        EXPECT_EQ(t.Last_Sprite, static_cast<int>(c.sprites.size()) - 1) << c.name;
        for (std::size_t k = 0; k < c.sprites.size(); ++k)
            EXPECT_EQ(Row(t.Sprites[k], 0, 2), c.sprites[k]) << c.name << " sprite " << k;
    }
}

// The second header's rows overwrite sprite 0 at the new size, and Last_Sprite counts from that
// header only; sprites the first part filled stay in Sprites.
TEST(Text_Import, ANewHeaderStartsOverAtSpriteZero) {
    const Text_Import t = Two("1,3,0\nXXX\n X \n  X\n1,1,0\n \n");
    EXPECT_EQ(t.Last_Sprite, 0);
    ASSERT_EQ(t.Sprites.size(), 3u);
    EXPECT_EQ(t.Sprites[0].Wide, 1);
    EXPECT_EQ(Row(t.Sprites[0], 0, 3), (Colours{B, W, W})); // columns 1, 2 from the first part
    EXPECT_EQ(t.Sprites[1].Wide, 3);
    // Sprite 2 is untouched by the second part.
    EXPECT_EQ(Row(t.Sprites[2], 0, 3), (Colours{B, B, W}));

    const Text_Import e = Eight("1,0\n4\n1,0\n5\n");
    EXPECT_EQ(e.Last_Sprite, 0);
    ASSERT_EQ(e.Sprites.size(), 1u);
    // '5' is 0xFF00FF, written over the first part's '4'.
    EXPECT_EQ(e.Sprites[0].Pixels[0][0], 0xFF00FFu);
}

// The row " X" begins sprite 1, which is returned with its size set but lies past Last_Sprite 0.
TEST(Text_Import, TrailingIncompleteSpriteIsKeptBeyondTheLast) {
    const Text_Import t = Two("2,2,0\nXX\nXX\n X\n");
    EXPECT_EQ(t.Last_Sprite, 0);
    ASSERT_EQ(t.Sprites.size(), 2u);
    EXPECT_EQ(Row(t.Sprites[1], 0, 2), (Colours{B, W}));
    EXPECT_EQ(Row(t.Sprites[1], 1, 2), (Colours{B, B})); // not reached: as reset
    EXPECT_EQ(t.Sprites[1].Wide, 2);
    EXPECT_EQ(t.Sprites[1].Height, 2);
}

TEST(Text_Import, FiveHundredSpritesFitOneMoreDoesNot) {
    const std::string header = "1,1,0\n";
    const Text_Import t = Two(header + std::string(500, '\n'));
    EXPECT_EQ(t.Last_Sprite, 499);
    EXPECT_EQ(t.Sprites.size(), 500u);
    EXPECT_EQ(Message_Of([&] { Two(header + std::string(501, '\n')); }),
              "More than 500 sprites in line 502");
}

// Only a complete sprite past the bank refuses the file; an incomplete one
// lies beyond the last sprite, as it would anywhere else.
TEST(Text_Import, AnIncompleteSpritePastTheBankIsDropped) {
    // Returns n copies of row, each ending in LF.
    auto rows = [](int n, const char* row) {
        std::string text;
        for (int k = 0; k < n; ++k)
            text += std::string(row) + "\n";
        return text;
    };
    const struct Case {
        const char* name;
        bool eight;
        std::string file;
        std::string message;
        int last; // Last_Sprite of an imported file
    } cases[] = {
        {"two-row sprites and one blank line", false, "2,1,0\n" + rows(1000, "X") + "\n",
         "(imported)", 499},
        {"two-row sprites and one more row as the last line", true,
         "2,0\n" + rows(1000, "12") + "3", "(imported)", 499},
        {"four-row sprites and half a sprite", false, "4,2,0,499\n" + rows(2002, " X"),
         "(imported)", 499},
        {"four-row sprites and a whole one more", false, "4,2,0,499\n" + rows(2004, " X"),
         "More than 500 sprites in line 2005", 0},
        {"a new header after half a sprite starts over", false,
         "2,1,0\n" + rows(1001, "X") + "1,1,0\nX\n", "(imported)", 0},
    };
    for (const auto& c : cases) {
        const auto import = [&] { return c.eight ? Eight(c.file) : Two(c.file); };
        EXPECT_EQ(Message_Of(import), c.message) << c.name;
        if (c.message != "(imported)") continue;
        const Text_Import t = import();
        EXPECT_EQ(t.Sprites.size(), 500u) << c.name;
        EXPECT_EQ(t.Last_Sprite, c.last) << c.name;
    }
    // What was read up to the bank's end is the bank.
    const Text_Import t = Two("2,2,0\n" + rows(999, "X ") + " X\n XX\n");
    // Row 1000, " X", is the second row of sprite 499; row 1001 starts sprite 500 and is dropped.
    EXPECT_EQ(Row(t.Sprites[499], 1, 2), (Colours{B, W}));
}

TEST(Text_Import, BadFilesAreRefused) {
    // A file fails with this text when no sprite after its latest header is complete; in "second
    // part too short" the earlier complete sprite does not count.
    const std::string none = "The file holds no complete sprite";
    const struct Case {
        const char* name;
        bool eight;
        std::string file;
        std::string message;
    } cases[] = {
        {"empty", false, "", none},
        {"empty", true, "", none},
        {"no header", false, "XX\nXX\n", none},
        {"comma first is no header", false, ",8,8\nX\n", none},
        {"too few rows", false, "2,2,0\nXX\n", none},
        {"second part too short", true, "1,0\n1\n2,0\n1\n", none},
        {"end mark before the rows", false, "1,1,0\x1A\nX\n", "(imported)"},
        {"height 40", false, "a\nb\n40,8,0\n", "Sprite size 40 is outside 1..32 in line 3"},
        {"width 0", false, "8,0,0\n", "Sprite size 0 is outside 1..32 in line 1"},
        {"height -1", false, "-1,8,0\n", "Sprite size -1 is outside 1..32 in line 1"},
        {"width 33 later", false, "1,1,0\nX\n1,33,0\n",
         "Sprite size 33 is outside 1..32 in line 3"},
        {"size 33", true, "33,0\n", "Sprite size 33 is outside 1..32 in line 1"},
        {"size 0", true, "0,0\n", "Sprite size 0 is outside 1..32 in line 1"},
        {"height field", false, "a,8,0\n", "\"a\" is an invalid integer"},
        {"last field", true, "2,\n", "\"\" is an invalid integer"},
        {"size field", true, "2x,1\n", "\"2x\" is an invalid integer"},
    };
    // Sizes outside 1..32 fail naming the header's line, counted from 1 and including skipped
    // lines.
    for (const auto& c : cases)
        EXPECT_EQ(Message_Of([&] { c.eight ? Eight(c.file) : Two(c.file); }), c.message)
            << c.name << (c.eight ? " (8-colour)" : " (2-colour)");
}

} // namespace
} // namespace pixmoor::files
