// info, convert and import-text against the window program's own loads and
// saves.

#include "tool_fixture.h"

#include "session/editor_state.h"

#include <algorithm>

namespace pixmoor::tool::test {
namespace {

// What the window program writes when, right after it starts, it loads `in`
// and then saves every sprite: the calls and steps of its load and save.
Bytes Window_Load_Then_Save(const Bytes& in, Pixel_Encoding from, Pixel_Encoding to) {
    // A default state stands for a window that has just started, so the load below sees the
    // transparent word a fresh window has.
    Editor_State s; // Transp_565 is 0 after start
    // The state's current transparent word goes in as the fallback: info reports that a load keeps
    // the colour from before when the file has no transparent pixel.
    const files::Decoded_Bank loaded = files::Decode_Bank(in, from, s.Transp_565);
    auto bank = std::make_unique<TBank>();
    // Every slot is reset before the copy, so any slot past the loaded count holds what a reset
    // leaves.
    Reset_Sprites(*bank, 0, Bank_Size - 1);
    // Only the decoded sprites are copied, from slot 0 upward; the bank must be at least as long
    // as loaded.Sprites.
    std::copy(loaded.Sprites.begin(), loaded.Sprites.end(), bank->begin());
    s.Transp_565 = loaded.Transp_565;
    // The save covers First_Sprite through Last_Sprite, so setting the last index to count minus
    // one makes the output hold exactly the loaded sprites.
    s.Last_Sprite = To_Int16(loaded.Count() - 1);
    s.Transp_Color = RGB565_To_Color(s.Transp_565);
    // Only an ARGB save takes its transparent word back from the colour, so any change made by the
    // RGB565 to colour to RGB565 round trip shows up in the expected bytes.
    if (to == ARGB) s.Transp_565 = Color_To_RGB565(s.Transp_Color);
    return files::Encode_Bank(*bank, s.First_Sprite, s.Last_Sprite, to, s.Transp_565);
}

// Five records of mixed sizes. Sprite 1 holds a transparent blue word,
// sprite 4 a transparent magenta word (the last one) beside an opaque word of
// the same colour bits; sprite 3 claims a size of 40 x 0.
std::vector<Record> Mixed_Records() {
    std::vector<Record> r(5);
    // Each word gets bit 15 set plus a pattern in its low 15 bits, so every pixel is opaque in
    // ARGB1555 until the lines below change it. For k = 0 and i = 1 the word is 0x8000 | 37 =
    // 0x8025.
    for (int k = 0; k < 5; ++k)
        for (int i = 0; i < 1024; ++i)
            r[static_cast<std::size_t>(k)].Words[static_cast<std::size_t>(i)] =
                static_cast<std::uint16_t>(0x8000 | ((i * 37 + k * 101) & 0x7FFF));
    // Sprite 0 keeps the Record's own size, which info reports as 32 x 32.
    r[1].Wide = r[2].Wide = r[4].Wide = 16;
    r[1].Height = r[2].Height = r[4].Height = 8;
    // The height of 0 is meant: info reports this sprite as 32 x 1, and convert writes 32 and 1.
    r[3].Wide = 40;
    r[3].Height = 0;
    // 0x001F has bit 15 clear, so sprite 1 holds the earlier transparent word, blue.
    r[1].At(1, 1) = 0x001F;
    // 0x7C1F and 0xFC1F differ only in bit 15: the same magenta, once transparent and once opaque.
    r[4].At(5, 5) = 0x7C1F;
    r[4].At(6, 5) = 0xFC1F;
    return r;
}

TEST_F(Tool_Test, InfoCountsGroupsSizesAndNamesTheLastTransparentColour) {
    Bytes file = Bank_File(Mixed_Records());
    // Three bytes past what five sprites need, so the expected length is 10262 + 3 = 10265.
    file.insert(file.end(), {1, 2, 3});
    Write("bank.bin", file);

    const Result r = Run({"info", Path("bank.bin"), "--format", "argb1555"});

    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "");
    // The two words with bit 15 clear are 0x001F and 0x7C1F. The later one, in sprite 4, gives the
    // reported colour.
    EXPECT_EQ(r.Out, "File: " + Path("bank.bin") +
                         "\n"
                         "Format: ARGB1555\n"
                         "Sprites: 5\n"
                         "Sizes:\n"
                         "  32 x 32: 1 sprite (0)\n"
                         "  16 x 8: 3 sprites (1-2, 4)\n"
                         "  32 x 1: 1 sprite (3)\n"
                         "Transparent colour: FF00FF (RGB565 0xF81F), from the last transparent "
                         "pixel\n"
                         "Length: 10265 bytes, 3 more than its count needs (10262); a load "
                         "ignores them\n"
                         "Format check: cannot tell: its 2 words with bit 15 clear hold 2 "
                         "different values, too few for RGB565 art and more than the one "
                         "transparent colour of an ARGB1555 save\n");
}

TEST_F(Tool_Test, InfoWithoutTransparentColour) {
    // The expected text shows that a default Record holds no word with bit 15 clear, so this file
    // has no transparent pixel in ARGB1555.
    Write("opaque.bin", Bank_File({Record{}}));
    Write("mixed.bin", Bank_File(Mixed_Records()));
    struct Case {
        const char* file;
        const char* format;
        const char* line;
    };
    // Each case looks for its line anywhere in the output, so the other lines of the report are
    // not pinned here.
    for (const Case& c : {
             Case{"opaque.bin", "argb1555",
                  "Transparent colour: none (no transparent pixel; a load keeps the one before)\n"
                  "Length: 2054 bytes, as its count needs\n"},
             Case{"mixed.bin", "rgb565",
                  "Transparent colour: none (RGB565 holds no transparency; a load keeps the one "
                  "before)\n"},
         }) {
        const Result r = Run({"info", Path(c.file), "--format", c.format});
        EXPECT_EQ(r.Status, 0) << c.file;
        EXPECT_NE(r.Out.find(c.line), std::string::npos) << r.Out;
    }
}

TEST_F(Tool_Test, InfoSaysHowFewWordsOrDifferentValuesItSawWhenItCannotTell) {
    // A 2 x 2 sprite gives the check only 4 words, so it counts the pixels inside each sprite's
    // size and not all 1024.
    Record tiny;
    tiny.Wide = tiny.Height = 2;
    Write("tiny.bin", Bank_File({tiny}));
    Write("plain.bin", Bank_File({Record{}}));
    struct Case {
        const char* file;
        const char* line;
    };
    for (const Case& c : {
             Case{"tiny.bin", "Format check: cannot tell: it has only 4 words, too few to tell (it "
                              "takes 64)\n"},
             Case{"plain.bin", "Format check: cannot tell: its 1024 words hold only 1 value, too "
                               "few differ to tell (it takes 8)\n"},
         }) {
        const Result r = Run({"info", Path(c.file), "--format", "argb1555"});
        EXPECT_EQ(r.Status, 0) << c.file;
        EXPECT_NE(r.Out.find(c.line), std::string::npos) << r.Out;
    }
}

TEST_F(Tool_Test, ConvertWritesWhatTheWindowsLoadAndSaveWrite) {
    // All four pairs of formats run, same to same included, and each output must match the window
    // helper byte for byte.
    const Bytes in = Bank_File(Mixed_Records());
    Write("in.bin", in);
    for (const auto from : {ARGB, RGB})
        for (const auto to : {ARGB, RGB}) {
            const Result r = Run({"convert", Path("in.bin"), Path("out.bin"), "--from",
                                  Name_Of(from), "--to", Name_Of(to)});
            ASSERT_EQ(r.Status, 0) << r.Err;
            EXPECT_EQ(Read("out.bin"), Window_Load_Then_Save(in, from, to))
                << Name_Of(from) << " to " << Name_Of(to);
        }
}

TEST_F(Tool_Test, ConvertCarriesTheTransparentColourLikeTheWindow) {
    Write("in.bin", Bank_File(Mixed_Records()));
    ASSERT_EQ(
        Run({"convert", Path("in.bin"), Path("out.bin"), "--from", "argb1555", "--to", "argb1555"})
            .Status,
        0);
    const Bytes out = Read("out.bin");
    // The last transparent colour (magenta) rules: its opaque twin turns
    // transparent, the earlier transparent blue turns opaque.
    EXPECT_EQ(Pixel_Word(out, 4, 5, 5), 0x7C1F);
    EXPECT_EQ(Pixel_Word(out, 4, 6, 5), 0x7C1F);
    EXPECT_EQ(Pixel_Word(out, 1, 1, 1), 0x801F);
    EXPECT_EQ(Word_At(out, files::Bank_File_Bytes(3)), 32); // 40 x 0 loads as 32 x 1
    // The height word follows the width two bytes later.
    EXPECT_EQ(Word_At(out, files::Bank_File_Bytes(3) + 2), 1);
}

TEST_F(Tool_Test, ConvertOfAnRgb565FileMakesBlackTransparentAsAFreshWindowDoes) {
    Record r;
    r.At(0, 0) = 0x0000;
    r.At(1, 0) = 0xF81F;
    Write("in.bin", Bank_File({r}));
    ASSERT_EQ(
        Run({"convert", Path("in.bin"), Path("out.bin"), "--from", "rgb565", "--to", "argb1555"})
            .Status,
        0);
    const Bytes out = Read("out.bin");
    // A fresh window's transparent word is 0, so black 0x0000 stays the transparent word 0x0000.
    // Magenta 0xF81F gets bit 15 and comes out as 0xFC1F.
    EXPECT_EQ(Pixel_Word(out, 0, 0, 0), 0x0000);
    EXPECT_EQ(Pixel_Word(out, 0, 1, 0), 0xFC1F);
}

TEST_F(Tool_Test, ImportTextTwoColourGivesTheDocumentedSprites) {
    // X gives white 0xFFFF and a space gives black. The expected rows show the short line "X"
    // coming out as four white pixels, and the longer "X X X" cut to its first four.
    Write("sample.spr", std::string("sample\n3,4,0,1\nX  X\n XXX\nX  X\nXXXX\nX\nX X X\n"));
    ASSERT_EQ(Run({"import-text", Path("sample.spr"), "--colours", "2", Path("out.bin"), "--format",
                   "rgb565"})
                  .Status,
              0);
    const Bytes out = Read("out.bin");
    // The output holds exactly the two imported sprites.
    ASSERT_EQ(out.size(), files::Bank_File_Bytes(2));
    const char* rows[2][3] = {{"WBBW", "BWWW", "WBBW"}, {"WWWW", "WWWW", "WBWB"}};
    for (int k = 0; k < 2; ++k) {
        // Bank_File_Bytes(k), the length of a file of k sprites, is also where sprite k's record
        // starts: the width word, then the height two bytes later.
        EXPECT_EQ(Word_At(out, files::Bank_File_Bytes(static_cast<std::size_t>(k))), 4);
        EXPECT_EQ(Word_At(out, files::Bank_File_Bytes(static_cast<std::size_t>(k)) + 2), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(Pixel_Word(out, k, x, y), rows[k][y][x] == 'W' ? 0xFFFF : 0x0000)
                    << "sprite " << k << " at " << x << "," << y;
    }
}

TEST_F(Tool_Test, ImportTextEightColourStartsFromAFreshBankWithBlackTransparent) {
    Write("e8.spr", std::string("2,0\n12\n 7\n4x\n0\n"));
    ASSERT_EQ(Run({"import-text", Path("e8.spr"), "--colours", "8", Path("out.bin"), "--format",
                   "argb1555"})
                  .Status,
              0);
    const Bytes out = Read("out.bin");
    ASSERT_EQ(out.size(), files::Bank_File_Bytes(2));
    EXPECT_EQ(Pixel_Word(out, 0, 0, 0), 0x801F); // blue
    EXPECT_EQ(Pixel_Word(out, 0, 1, 0), 0x83FF); // cyan
    EXPECT_EQ(Pixel_Word(out, 0, 0, 1), 0x0000); // a space: clBackground, saved as black
    EXPECT_EQ(Pixel_Word(out, 1, 0, 0), 0xFC00); // red
    EXPECT_EQ(Pixel_Word(out, 1, 1, 0), 0x0000); // "x" left the reset's black
    // Pixel (31, 31) lies outside every imported row, so it shows the reset black of the fresh
    // bank that the import starts from.
    EXPECT_EQ(Pixel_Word(out, 1, 31, 31), 0x0000);
}

} // namespace
} // namespace pixmoor::tool::test
