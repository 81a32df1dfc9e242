// from-png reading pictures as stored: 8-bit colours that the tool writes
// widened so that white stays white, a note for pictures that ask for colour
// conversion, and pictures that would exhaust memory or time refused from
// their header.

#include "../hostile_files.h"
#include "../png_pictures.h"
#include "tool_fixture.h"

#include "tool/bank_steps.h"

namespace pixmoor::tool::test {
namespace {

using namespace pixmoor::testing::png;

class Png_Reading_Test : public Tool_Test {};

// Each case writes the same RGB picture with one set of colour chunks and expects either nothing
// on standard error or exactly one warning line naming those chunks; an empty Note stands for no
// output.
TEST_F(Png_Reading_Test, APictureThatAsksForColourConversionIsNotedOnce) {
    struct Case {
        Colour_Chunks Colour;
        std::string Note; // the chunks named, none for no note
    };
    const Case cases[] = {
        {{}, ""},
        {{45455, true, false, false, true}, ""},
        {{45455, true, false, false, false}, ""},
        {{100000, false, false, false, false}, "gAMA"},
        {{45455, false, true, false, false}, "cHRM"},
        {{std::nullopt, false, false, true, false}, "iCCP"},
        {{50000, false, true, true, false}, "gAMA, cHRM, iCCP"},
    };
    for (const Case& c : cases) {
        Picture p = Make_Picture(PNG_COLOR_TYPE_RGB, 8, false, false, 3);
        p.Wide = 16;
        p.Height = 8;
        // 16 x 8 is 128 pixels, so every pixel gets the same stored colour; with 8 x 8 cells the
        // picture holds two cells side by side.
        p.Samples.assign(128, {10, 200, 30});
        p.Colour = c.Colour;
        Write("art.png", Png_Of(p));
        const Result r = Run(
            {"from-png", Path("art.png"), Path("art.bin"), "--format", "rgb565", "--cell", "8x8"});
        ASSERT_EQ(r.Status, 0) << r.Err;
        // In every case the run still ends with status 0, so the note is only a warning line and
        // the picture is converted anyway.
        EXPECT_EQ(r.Err, c.Note.empty()
                             ? ""
                             : "pixmoor-tool: " + Path("art.png") +
                                   ": warning: it asks for a colour conversion (" + c.Note +
                                   "); its stored colour values are taken as they "
                                   "are\n");
        // The stored (10, 200, 30) whatever the chunks say.
        EXPECT_EQ(Pixel_Word(Read("art.bin"), 1, 7, 7), Color_To_RGB565(RGB_To_Color(10, 200, 30)));
    }
}

// A bank of the words given, in 32 x 32 sprites.
Bytes Bank_Of_Words(const std::vector<std::uint16_t>& words) {
    // One record per 1024 words, since a 32 x 32 sprite holds 1024; the callers pass 65536 and
    // 32768 words, giving 64 and 32 records. Word i lands in record i / 1024 at position i % 1024,
    // so word 1500 goes to record 1 at 476. The size is taken to be a whole number of sprites.
    std::vector<Record> records(words.size() / 1024);
    for (std::size_t i = 0; i < words.size(); ++i)
        records[i / 1024].Words[i % 1024] = words[i];
    return Bank_File(records);
}

TEST_F(Png_Reading_Test, EveryWordComesBackThroughASheetAndWhiteStaysWhite) {
    // RGB565: all 65,536 words; ARGB1555: all 32,768 colours, opaque but
    // for magenta, the transparent one.
    std::vector<std::uint16_t> rgb(65536), argb(32768);
    for (std::uint32_t v = 0; v < 65536; ++v)
        rgb[v] = static_cast<std::uint16_t>(v);
    // Magenta 0x7C1F keeps its top bit clear and so stays the one transparent word; every other
    // colour gets 0x8000 set.
    for (std::uint32_t v = 0; v < 32768; ++v)
        argb[v] = static_cast<std::uint16_t>(v == 0x7C1F ? v : v | 0x8000u);
    // For each encoding a bank holding every word is written to a sheet with to-png, a few of the
    // sheet's pixels are checked, and from-png must then give back the same bank byte for byte.
    for (const auto& [encoding, words] : {std::pair{RGB, rgb}, std::pair{ARGB, argb}}) {
        const Bytes bank = Bank_Of_Words(words);
        Write("bank.bin", bank);
        const std::string f = Name_Of(encoding);
        ASSERT_EQ(Run({"to-png", Path("bank.bin"), Path("sheet.png"), "--format", f}).Status, 0);
        // The sheet is decoded here with pictures::Make_Png_Codec, so the checks below look at the
        // stored pixels and not at what from-png makes of them.
        const pictures::Sheet sheet = pictures::Make_Png_Codec()->Decode_Picture(Read("sheet.png"));
        // The first word of a sprite lies at its cell's top left: 16 cells a row.
        auto pixel_of = [&](std::size_t i) {
            // Sprite k sits in column k % 16 and row k / 16 of 32-pixel cells, and position at
            // lies at x = at % 32, y = at / 32 inside it; for word 0xFFFF, k = 63 and at = 1023,
            // giving pixel (511, 127).
            const std::size_t k = i / 1024, at = i % 1024;
            return sheet.At(static_cast<int>(k % 16 * 32 + at % 32),
                            static_cast<int>(k / 16 * 32 + at / 32));
        };
        // White is the last entry of each list: word 0xFFFF in RGB565, and index 0x7FFF in the
        // ARGB list, which holds 0xFFFF once the opaque bit is set.
        const std::size_t white = encoding == RGB ? 0xFFFF : 0x7FFF;
        EXPECT_EQ(pixel_of(white), 0xFFFFFFFFu) << f;
        // For black only the colour bits are compared; the mask drops the top byte.
        EXPECT_EQ(pixel_of(0x0000) & 0xFFFFFFu, 0u) << f;
        if (encoding == RGB) {
            EXPECT_EQ(pixel_of(0xF800), 0xFFFF0000u);
            EXPECT_EQ(pixel_of(0x07E0), 0xFF00FF00u);
            EXPECT_EQ(pixel_of(0x0410), 0xFF008284u); // 6-bit 32 is 130, 5-bit 16 is 132
        } else {
            EXPECT_EQ(pixel_of(0x7C1F), 0x00FF00FFu); // transparent magenta keeps its colour
            EXPECT_EQ(pixel_of(0x0200), 0xFF008400u); // 5-bit green 16 is 132
        }
        // No --cell is given, so from-png has to take the cell layout that to-png recorded in the
        // sheet; without a usable layout the call would end with status 2, as
        // LongTextChunksAreSkippedAndThePictureRead shows.
        const Result r = Run({"from-png", Path("sheet.png"), Path("back.bin"), "--format", f});
        ASSERT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(Read("back.bin"), bank) << f;
    }
}

TEST_F(Png_Reading_Test, ColoursTheToolPrintsAreWidened) {
    std::vector<Record> records(1);
    records[0].At(0, 0) = 0x7C1F; // transparent magenta
    records[0].At(1, 0) = 0xFFFF; // opaque white
    Write("bank.bin", Bank_File(records));
    // Magenta's 5-bit channels of 31 must print widened to FF, giving FF00FF, with its RGB565 word
    // 0xF81F beside it.
    const Result info = Run({"info", Path("bank.bin"), "--format", "argb1555"});
    EXPECT_NE(info.Out.find("Transparent colour: FF00FF (RGB565 0xF81F)"), std::string::npos)
        << info.Out;
    ASSERT_EQ(
        Run({"to-c", Path("bank.bin"), Path("bank"), "--format", "argb1555", "--name", "bank"})
            .Status,
        0);
    // to-c writes bank.h next to bank.c; the header is searched as text for the define and the
    // comment line, which both carry the widened colour.
    const Bytes header = Read("bank.h");
    const std::string text(header.begin(), header.end());
    EXPECT_NE(text.find("#define BANK_TRANSPARENT_RGB 0xFF00FFu"), std::string::npos);
    EXPECT_NE(text.find("Transparent colour (RRGGBB): FF00FF."), std::string::npos);

    // An RGB565 bank names its key colour at 5-6-5 precision.
    ASSERT_EQ(Run({"to-c", Path("bank.bin"), Path("key"), "--format", "rgb565", "--name", "key",
                   "--key", "FFFFFF"})
                  .Status,
              0);
    // Under --key FFFFFF white in RGB565 is word 0xFFFF, and widening its 31, 63 and 31 back gives
    // 0xFFFFFF, so the key is named exactly as given.
    const Bytes key_header = Read("key.h");
    const std::string key_text(key_header.begin(), key_header.end());
    EXPECT_NE(key_text.find("#define KEY_TRANSPARENT_WORD 0xFFFFu"), std::string::npos);
    EXPECT_NE(key_text.find("#define KEY_TRANSPARENT_RGB 0xFFFFFFu"), std::string::npos);
    EXPECT_EQ(key_text.find("Orlanto"), std::string::npos);
    // The same --key is a wrong call, status 2, for an argb1555 bank, while the rgb565 call above
    // succeeds.
    const Result argb_key = Run({"to-c", Path("bank.bin"), Path("key"), "--format", "argb1555",
                                 "--name", "key", "--key", "FFFFFF"});
    EXPECT_EQ(argb_key.Status, 2);
}

// A real picture of grey zeros: a few kilobytes that decode to `wide` x
// `high` pixels.
Bytes Grey_Bomb(int wide, int high) {
    // Unlike Forged_Png the picture is written in full by Write_Picture: each of the high rows is
    // wide zero bytes, one per grey pixel.
    Picture p;
    p.Colour_Type = PNG_COLOR_TYPE_GRAY;
    p.Wide = wide;
    p.Height = high;
    const std::vector<Bytes> rows(static_cast<std::size_t>(high),
                                  Bytes(static_cast<std::size_t>(wide), 0));
    Bytes out;
    EXPECT_TRUE(Write_Picture(p, rows, &out));
    return out;
}

TEST_F(Png_Reading_Test, HostilePicturesEndAtOnceInLittleMemoryWithOneLine) {
    // The limits are 128000 pixels a side and 32768000 in all, and larger fills a size into the
    // %s. For example, 32000 x 32000 is 1024000000 pixels, far over the total, while 128001 x 1 is
    // small in all but over the side limit.
    const std::string too_large = ": The picture of %s pixels is larger than the tool reads "
                                  "(128000 pixels a side, 32768000 in all)";
    auto larger = [&](const std::string& size) {
        std::string text = too_large;
        return text.replace(text.find("%s"), 2, size);
    };
    Write("header_32000.png", Forged_Png(32000, 32000));
    Write("header_46000.png", Forged_Png(46000, 46000));
    Write("bomb_16384.png", Forged_Png(16384, 16384));
    Write("wide.png", Forged_Png(128001, 1));
    Write("text_2gb.png", Forged_Png(8, 8, "tEXt", 0x7FFFFFF0));
    Write("itxt_2gb.png", Forged_Png(8, 8, "iTXt", 0x80000000));
    Write("ztxt.png", Forged_Png(8, 8, "zTXt", 0x7FFFFFF0));
    Write("splt.png", Forged_Png(8, 8, "sPLT", 0x7FFFFFF0));
    Write("bomb_5000.png", Grey_Bomb(5000, 5000)); // 25 M pixels, within the limits
    const std::string damaged = ": The PNG picture is damaged: ";
    // Status 1 messages follow "pixmoor-tool: FILE"; status 2 cases are wrong calls, prefixed by
    // the command and followed by the help hint. For bomb_5000, 5000 / 32 leaves 8 over, so 32 x
    // 32 cells do not divide the sheet, while 5000 / 8 = 625 gives 625 x 625 = 390625 cells.
    const struct Case {
        std::string File;
        std::vector<std::string> Options;
        int Status;
        std::string Message; // after "pixmoor-tool: FILE" or "pixmoor-tool from-png: "
    } cases[] = {
        {"header_32000.png", {"--cell", "8x8"}, 1, larger("32000 x 32000")},
        {"header_46000.png", {"--cell", "8x8", "--count", "1"}, 1, larger("46000 x 46000")},
        {"bomb_16384.png", {}, 1, larger("16384 x 16384")},
        {"wide.png", {"--cell", "1x1", "--count", "1"}, 1, larger("128001 x 1")},
        {"text_2gb.png", {"--cell", "8x8"}, 1, damaged + "the file ends inside the picture"},
        {"itxt_2gb.png", {"--cell", "8x8"}, 1, damaged + "PNG unsigned integer out of range"},
        {"ztxt.png", {"--cell", "8x8"}, 1, damaged + "the file ends inside the picture"},
        {"splt.png", {"--cell", "8x8"}, 1, damaged + "the file ends inside the picture"},
        // What needs no pixels is checked before any is decoded.
        {"bomb_5000.png", {}, 2, "missing --cell (the picture records no sheet layout)"},
        {"bomb_5000.png",
         {"--cell", "32x32"},
         1,
         ": The sheet of 5000 x 5000 pixels does not divide into cells of 32 x 32"},
        {"bomb_5000.png",
         {"--cell", "8x8"},
         1,
         ": The sheet holds 390625 cells; the bank holds 500 (choose some with --count)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"from-png", Path(c.File), Path("out.bin"), "--format",
                                         "rgb565"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        Result r;
        {
            // The run gets a 100 MiB cap (100 << 20 = 104857600 bytes) and a time bound; the block
            // ends both before the checks, so only the run itself is held to them.
            const pixmoor::testing::Memory_Cap cap(std::uint64_t{100} << 20);
            const auto took = pixmoor::testing::Timed([&] { r = Run(args); });
            EXPECT_LT(took, pixmoor::testing::Hostile_Time_Bound) << c.File;
        }
        EXPECT_EQ(r.Status, c.Status) << c.File;
        if (c.Status == 2)
            EXPECT_EQ(r.Err, "pixmoor-tool from-png: " + c.Message +
                                 " (see pixmoor-tool from-png --help)\n");
        else
            EXPECT_EQ(r.Err, "pixmoor-tool: " + Path(c.File) + c.Message + "\n") << c.File;
        // A refused picture must leave no output file behind, not even a partial one.
        EXPECT_FALSE(Exists("out.bin")) << c.File;
    }
}

TEST_F(Png_Reading_Test, LongTextChunksAreSkippedAndThePictureRead) {
    // A sheet from to-png whose layout text is padded beyond the limit, after
    // a long comment: the text is not used, the pixels are read.
    std::vector<Record> records(2);
    records[1].Wide = 8;
    Write("bank.bin", Bank_File(records));
    ASSERT_EQ(Run({"to-png", Path("bank.bin"), Path("sheet.png"), "--format", "rgb565"}).Status, 0);
    const Bytes sheet = Read("sheet.png");
    // The first 33 bytes are the 8-byte signature and the 25-byte IHDR chunk: length, type, 13
    // data bytes and CRC.
    Bytes padded(sheet.begin(), sheet.begin() + 33); // signature and header
    Bytes comment(200000, 'c');
    // The zero at 7 ends the keyword, so the comment chunk has seven 'c's as its keyword and about
    // 200000 bytes of text, all placed before the layout chunk.
    comment[7] = 0;
    Put_Chunk(padded, "tEXt", comment);
    const std::string layout = "Pixmoor sheet";
    Bytes long_layout(layout.begin(), layout.end());
    long_layout.push_back(0);
    // Padding with Max_Text_Chunk spaces takes the layout text past the longest text chunk the
    // reader takes, so the layout is skipped although it names valid cells.
    const std::string text = "cell=32x32 scale=1 columns=2 sizes=32x32,8x32" +
                             std::string(pictures::Max_Text_Chunk, ' ');
    long_layout.insert(long_layout.end(), text.begin(), text.end());
    Put_Chunk(padded, "tEXt", long_layout);
    // The rest of the sheet without its own layout text.
    for (std::size_t at = 33; at + 12 <= sheet.size();) {
        const std::size_t length = (std::size_t{sheet[at]} << 24) | (sheet[at + 1] << 16) |
                                   (sheet[at + 2] << 8) | sheet[at + 3];
        if (std::string(sheet.begin() + at + 4, sheet.begin() + at + 8) != "tEXt")
            padded.insert(padded.end(), sheet.begin() + at, sheet.begin() + at + 12 + length);
        at += 12 + length;
    }
    Write("padded.png", padded);
    // With the layout skipped, nothing tells from-png the cell size, so leaving out --cell is a
    // wrong call, status 2.
    EXPECT_EQ(Run({"from-png", Path("padded.png"), Path("out.bin"), "--format", "rgb565"}).Status,
              2);
    const Result r = Run(
        {"from-png", Path("padded.png"), Path("out.bin"), "--format", "rgb565", "--cell", "32x32"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Word_At(Read("out.bin"), 0), 2);
    EXPECT_EQ(Word_At(Read("out.bin"), 2 + 2052), 32); // the layout's 8 is not used
}

} // namespace
} // namespace pixmoor::tool::test
