// Pictures in and out without surprises: from-png decides transparency at
// the precision of the words it writes and says what it makes transparent,
// sizes survive to-png and from-png, names that say something else are
// refused, and a bank that looks like the other format is pointed out.

#include "tool_fixture.h"

#include "files/format_guess.h"
#include "pictures/sprite_sheet.h"
#include "tool/bank_steps.h"

#include <QImage>

#include <random>

namespace pixmoor::tool::test {
namespace {

// The file the window writes when a freshly started program loads it and
// saves every sprite in the same format.
Bytes Load_And_Save(const Bytes& file, Pixel_Encoding e) {
    // The window's path is Load_Fresh followed by Save_After_Load in one encoding. Tests compare
    // its bytes with the input to show that a load and save change nothing.
    return Save_After_Load(Load_Fresh(file, e).Bank, e);
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class Tool_Pictures : public Tool_Test {
  protected:
    void Save(const QImage& image, const std::string& name) const {
        ASSERT_TRUE(image.save(QString::fromStdString(Path(name)), "PNG"));
    }
    QImage Load(const std::string& name) const {
        // Converting to ARGB32 lets sizes and pixels be read the same way, whatever the file
        // stored.
        return QImage(QString::fromStdString(Path(name))).convertToFormat(QImage::Format_ARGB32);
    }
};

// Two 8 x 8 cells of red, each with a black outline and four dark greys
// inside: (7, 7, 7) and (4, 4, 4) are black in ARGB1555 but not in RGB565,
// (8, 4, 8) is black in neither; the rest of the sheet is clear.
QImage Outlined_Sheet() {
    QImage sheet(16, 8, QImage::Format_ARGB32);
    sheet.fill(qRgba(0, 0, 0, 0));
    // Each cell draws a 7 x 7 square, x and y 0..6, so column 7 and row 7 stay clear. Its border
    // is 4 x 7 - 4 = 24 pixels.
    for (int k = 0; k < 2; ++k)
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x) {
                const bool edge = x == 0 || y == 0 || x == 6 || y == 6;
                sheet.setPixel(8 * k + x, y, edge ? qRgb(0, 0, 0) : qRgb(200, 40, 40));
            }
    // (2, 2) and (3, 3) lie in cell 0; (11, 2) and (12, 3) are cell 1's pixels (3, 2) and (4, 3).
    sheet.setPixel(2, 2, qRgb(7, 7, 7));
    sheet.setPixel(3, 3, qRgb(4, 4, 4));
    sheet.setPixel(11, 2, qRgb(7, 7, 7));
    sheet.setPixel(12, 3, qRgb(8, 4, 8));
    return sheet;
}

TEST_F(Tool_Pictures, DarkGreysAndBlackOutlinesComeBackFromTheWindowsLoadAndSave) {
    Save(Outlined_Sheet(), "sheet.png");
    for (const auto encoding : {ARGB, RGB}) {
        const char* format = Name_Of(encoding);
        // --cell 8x8 cuts the 16 x 8 sheet into two sprites.
        const Result r = Run(
            {"from-png", Path("sheet.png"), Path("out.bin"), "--format", format, "--cell", "8x8"});
        ASSERT_EQ(r.Status, 0) << r.Err;
        const Bytes out = Read("out.bin");
        // out must already be in the form the window would save, byte for byte.
        EXPECT_EQ(Load_And_Save(out, encoding), out) << format;
        // Converting a bank to its own format must reproduce it exactly.
        ASSERT_EQ(
            Run({"convert", Path("out.bin"), Path("again.bin"), "--from", format, "--to", format})
                .Status,
            0);
        EXPECT_EQ(Read("again.bin"), out) << format;
        // 2 x 24 outline pixels and three greys are black at ARGB1555's
        // precision; RGB565 holds no transparency to lose them to.
        if (encoding == ARGB) {
            // The first pixel reported is sprite 0's top-left outline corner. The message shows
            // that 000000 serves as the transparent colour when --transparent is not given.
            EXPECT_EQ(r.Err, "pixmoor-tool: " + Path("sheet.png") +
                                 ": warning: 51 opaque pixels have the transparent colour 000000 "
                                 "at ARGB1555 precision, written transparent (the first: "
                                 "sprite 0, pixel (0, 0)); --transparent auto picks a colour that "
                                 "no opaque pixel has\n");
            // (8, 4, 8) is sprite 1's pixel (4, 3). Red and blue give 8 >> 3 = 1, green gives 4 >>
            // 3 = 0, and with the opaque bit the word is 0x8401.
            EXPECT_EQ(Pixel_Word(out, 1, 4, 3), 0x8401); // (8, 4, 8): opaque
        } else {
            EXPECT_EQ(r.Err, "");
            // RGB565 keeps six bits of green, and 7 >> 2 = 1, so the word is 1 << 5 = 0x0020
            // rather than black.
            EXPECT_EQ(Pixel_Word(out, 0, 2, 2), 0x0020); // (7, 7, 7) keeps its green
        }
    }
}

TEST_F(Tool_Pictures, AutoPicksAColourNoOpaquePixelHasAndPrintsIt) {
    Save(Outlined_Sheet(), "sheet.png");
    for (const auto encoding : {ARGB, RGB}) {
        const Result r = Run({"from-png", Path("sheet.png"), Path("out.bin"), "--format",
                              Name_Of(encoding), "--cell", "8x8", "--transparent", "auto"});
        ASSERT_EQ(r.Status, 0) << r.Err;
        // The outlines are black, so auto moves to FF00FF, which no opaque pixel of this sheet
        // has.
        EXPECT_EQ(r.Out, "Transparent colour: FF00FF\n");
        EXPECT_EQ(r.Err, "");
        const Bytes out = Read("out.bin");
        EXPECT_EQ(Load_And_Save(out, encoding), out);
        if (encoding != ARGB) continue;
        // With black no longer the key, the outline's ARGB1555 word keeps only the opaque bit.
        EXPECT_EQ(Pixel_Word(out, 0, 0, 0), 0x8000); // the outline stays opaque black
        // (7, 7) lies outside the drawn square; 0x7C1F is FF00FF at five bits a channel, with the
        // opaque bit clear.
        EXPECT_EQ(Pixel_Word(out, 0, 7, 7), 0x7C1F); // the clear corner
    }
    // A sheet without black takes black.
    QImage grey(8, 8, QImage::Format_ARGB32);
    // No pixel of this sheet is black, so auto keeps black.
    grey.fill(qRgb(128, 128, 128));
    Save(grey, "grey.png");
    const Result r = Run({"from-png", Path("grey.png"), Path("out.bin"), "--format", "argb1555",
                          "--cell", "8x8", "--transparent", "auto"});
    EXPECT_EQ(r.Out, "Transparent colour: 000000\n");
}

TEST_F(Tool_Pictures, HalfTransparentPixelsFollowTheAlphaThreshold) {
    // The alphas straddle each threshold tried: both ends, and either side of 128.
    const int alphas[] = {0, 1, 127, 128, 254, 255};
    QImage sheet(6, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 6; ++x)
        sheet.setPixel(x, 0, qRgba(0, 0, 255, alphas[x]));
    Save(sheet, "sheet.png");
    struct Case {
        std::vector<std::string> threshold;
        int clear; // pixels 0 .. clear - 1 become transparent
    };
    // With the default threshold, alphas 0, 1 and 127 clear and 128 stays, so 3 pixels are clear.
    // Threshold 0 clears nothing, 1 clears only alpha 0, and 255 clears all but 255.
    for (const Case& c :
         {Case{{}, 3}, Case{{"--alpha-threshold", "0"}, 0}, Case{{"--alpha-threshold", "1"}, 1},
          Case{{"--alpha-threshold", "255"}, 5}}) {
        std::vector<std::string> args = {"from-png", Path("sheet.png"), Path("out.bin"),
                                         "--format", "argb1555",        "--cell",
                                         "6x1",      "--transparent",   "FF00FF"};
        args.insert(args.end(), c.threshold.begin(), c.threshold.end());
        const Result r = Run(args);
        ASSERT_EQ(r.Status, 0) << r.Err;
        const Bytes out = Read("out.bin");
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(Pixel_Word(out, 0, x, 0), x < c.clear ? 0x7C1F : 0x801F)
                << "alpha " << alphas[x] << " against " << c.clear;
    }
    const Result bad = Run({"from-png", Path("sheet.png"), Path("out.bin"), "--format", "rgb565",
                            "--cell", "6x1", "--alpha-threshold", "256"});
    // 256 is outside 0..255 and is refused as a usage error.
    EXPECT_EQ(bad.Status, 2);
}

// Sprites of every kind of size, their cells outside the size black as
// after a reset, saved as the window saves them with magenta transparent.
Bytes Mixed_Size_Bank(Pixel_Encoding encoding, const std::vector<pictures::Sprite_Size>& sizes,
                      unsigned seed) {
    // A fixed seed makes each bank repeatable for the same sizes.
    std::mt19937 random(seed);
    std::vector<TSprite> sprites(sizes.size());
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        TSprite& s = sprites[k];
        s.Wide = static_cast<std::uint16_t>(sizes[k].Wide);
        s.Height = static_cast<std::uint16_t>(sizes[k].Height);
        // Only pixels inside the size are set; the rest keep what a new TSprite holds.
        for (int x = 0; x < s.Wide; ++x)
            for (int y = 0; y < s.Height; ++y) {
                // A quarter of the pixels are the magenta key. A quarter are dark greys 000000,
                // 030303 or 060606, all below 8 and so black at five bits. Half are random 24-bit
                // colours.
                const auto pick = random() % 4;
                s.Pixels[x][y] = pick == 0   ? TColor{0xFF00FF}
                                 : pick == 1 ? static_cast<TColor>(random() % 3 * 0x030303)
                                             : static_cast<TColor>(random() & 0xFFFFFF);
            }
    }
    // Passing the encoded bank through the window's load and save gives the settled bytes that
    // later round trips must reproduce.
    return Load_And_Save(files::Encode_Sprites(sprites, encoding, Color_To_RGB565(0xFF00FF)),
                         encoding);
}

TEST_F(Tool_Pictures, MixedSizesComeBackThroughASheet) {
    const std::vector<pictures::Sprite_Size> sizes = {{16, 16}, {8, 4}, {20, 7}, {1, 1}, {12, 24}};
    struct Case {
        std::vector<std::string> options;
        int wide, height; // of the picture
    };
    // Default cells are 32 x 32 in one row: 160 x 32. --fit uses the widest and tallest sprites,
    // 20 and 24: 100 x 24. Two columns at scale 3 give 2 x 20 x 3 = 120 wide and three rows, 3 x
    // 24 x 3 = 216 high. One column stacks five 32 x 32 cells.
    const Case cases[] = {
        {{}, 5 * 32, 32},
        {{"--fit"}, 5 * 20, 24},
        {{"--fit", "--columns", "2", "--scale", "3"}, 2 * 20 * 3, 3 * 24 * 3},
        {{"--columns", "1"}, 32, 5 * 32},
    };
    for (const auto encoding : {ARGB, RGB}) {
        const Bytes bank = Mixed_Size_Bank(encoding, sizes, 11);
        Write("bank.bin", bank);
        for (const Case& c : cases) {
            std::vector<std::string> to = {"to-png", Path("bank.bin"), Path("sheet.png"),
                                           "--format", Name_Of(encoding)};
            to.insert(to.end(), c.options.begin(), c.options.end());
            ASSERT_EQ(Run(to).Status, 0);
            const QImage sheet = Load("sheet.png");
            EXPECT_EQ(sheet.width(), c.wide);
            EXPECT_EQ(sheet.height(), c.height);
            // Without --cell, from-png must recover cells and sizes from the layout the sheet
            // records.
            const Result r = Run(
                {"from-png", Path("sheet.png"), Path("back.bin"), "--format", Name_Of(encoding)});
            ASSERT_EQ(r.Status, 0) << r.Err;
            EXPECT_EQ(r.Err, "");
            // options.size() tells the cases apart in a failure.
            EXPECT_EQ(Read("back.bin"), bank) << Name_Of(encoding) << " " << c.options.size();
        }
        // The documented way with --cell 32x32 keeps the sizes too.
        ASSERT_EQ(
            Run({"to-png", Path("bank.bin"), Path("sheet.png"), "--format", Name_Of(encoding)})
                .Status,
            0);
        ASSERT_EQ(Run({"from-png", Path("sheet.png"), Path("back.bin"), "--format",
                       Name_Of(encoding), "--cell", "32x32"})
                      .Status,
                  0);
        EXPECT_EQ(Read("back.bin"), bank);
    }
}

TEST_F(Tool_Pictures, ARecordedLayoutThatDoesNotFitIsLeftForTheCells) {
    Write("bank.bin", Mixed_Size_Bank(RGB, {{16, 16}, {8, 4}}, 3));
    ASSERT_EQ(Run({"to-png", Path("bank.bin"), Path("sheet.png"), "--format", "rgb565"}).Status, 0);
    // Cut down in another editor that keeps the text: one cell is left.
    pictures::Sheet cut{32, 32, std::vector<std::uint32_t>(32 * 32, 0xFF000000u),
                        "cell=32x32 scale=1 columns=2 sizes=16x16,8x4"};
    // Encode_Png writes the layout text into the PNG with the pixels. The text claims two 32-wide
    // columns, but the picture is only 32 wide, so the layout cannot fit.
    Write("cut.png", pictures::Make_Png_Codec()->Encode_Png(cut));
    const Result r = Run(
        {"from-png", Path("cut.png"), Path("out.bin"), "--format", "rgb565", "--cell", "32x32"});
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "pixmoor-tool: " + Path("cut.png") +
                         ": warning: the sheet layout it records does not fit the picture and is "
                         "not used\n");
    // With the recorded layout ignored, --cell 32x32 yields a single sprite.
    EXPECT_EQ(Word_At(Read("out.bin"), 0), 1);
    EXPECT_EQ(Word_At(Read("out.bin"), 2), 32);

    const Result other = Run(
        {"from-png", Path("sheet.png"), Path("out.bin"), "--format", "rgb565", "--cell", "8x8"});
    ASSERT_EQ(other.Status, 0);
    // sheet.png records 32 x 32 cells; an explicit --cell wins, and the difference is noted.
    EXPECT_TRUE(Has(other.Err, "it records cells of 32x32; cut by --cell 8x8")) << other.Err;
    // The 64 x 32 sheet cut into 8 x 8 cells gives 8 x 4 = 32 sprites.
    EXPECT_EQ(Word_At(Read("out.bin"), 0), 32);

    const Result none = Run({"from-png", Path("cut.png"), Path("out.bin"), "--format", "rgb565"});
    // With neither a usable recorded layout nor --cell, there is no way to cut the picture.
    EXPECT_EQ(none.Status, 2);
}

// Art of many colours on a clear background, as a bank of either format.
Bytes Art_Bank(Pixel_Encoding encoding) {
    // Ten sprites of 24 x 24, but all 32 x 32 pixels are set. Where x times y is a multiple of 4,
    // the pixel is the magenta key; elsewhere it is a random colour from seed 5.
    std::vector<TSprite> art(10);
    std::mt19937 random(5);
    for (TSprite& s : art) {
        s.Wide = s.Height = 24;
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                s.Pixels[x][y] = (x * y) % 4 == 0 ? 0xFF00FF : random() & 0xFFFFFF;
    }
    // There is no window round trip here: the words stay as Encode_Sprites writes them.
    return files::Encode_Sprites(art, encoding, Color_To_RGB565(0xFF00FF));
}

TEST_F(Tool_Pictures, EachFormatLoadedAsTheOtherIsToldAndWarnedOf) {
    for (const auto written : {ARGB, RGB}) {
        // other is the wrong format to claim on each pass.
        const auto other = written == ARGB ? RGB : ARGB;
        const std::string name = std::string(Name_Of(written)) + ".bin";
        Write(name, Art_Bank(written));
        const std::string looks = std::string("looks like ") + files::Format_Name(written);

        // info with the right format prints the guess plus "as given". With the wrong format it
        // names both, but still writes nothing to standard error.
        const Result right = Run({"info", Path(name), "--format", Name_Of(written)});
        EXPECT_TRUE(Has(right.Out, "Format check: " + looks + ", as given: ")) << right.Out;
        const Result wrong = Run({"info", Path(name), "--format", Name_Of(other)});
        EXPECT_TRUE(Has(wrong.Out, "Format check: " + looks + ", not " + files::Format_Name(other) +
                                       " as given: "))
            << wrong.Out;
        EXPECT_EQ(wrong.Err, "");

        const std::string warning = "pixmoor-tool: " + Path(name) + ": warning: read as " +
                                    files::Format_Name(other) + ", but its words look like " +
                                    files::Format_Name(written) + ": ";
        // Both formats are tried. The true one must be silent; the other must succeed with
        // standard error starting with the warning, which the rfind from position 0 tests as a
        // prefix.
        for (const auto format : {written, other}) {
            const std::string f = Name_Of(format);
            const std::vector<std::string> commands[] = {
                {"convert", Path(name), Path("out.bin"), "--from", f, "--to", "rgb565"},
                {"to-png", Path(name), Path("out.png"), "--format", f},
                {"to-c", Path(name), Path("out.h"), "--format", f, "--name", "art"},
            };
            for (const auto& args : commands) {
                const Result r = Run(args);
                EXPECT_EQ(r.Status, 0) << args[0];
                if (format == written)
                    EXPECT_EQ(r.Err, "") << args[0];
                else
                    EXPECT_EQ(r.Err.rfind(warning, 0), 0u) << args[0] << ": " << r.Err;
            }
        }
    }
}

TEST_F(Tool_Pictures, OutputNamesThatSaySomethingElseAreRefused) {
    Write("bank.bin", Art_Bank(ARGB));
    Save(Outlined_Sheet(), "sheet.png");
    // A text sprite for the import-text case.
    Write("font.spr", std::string("1,1,0,0\nX\n"));
    const std::string picture = ": the picture written is a PNG; name it .png";
    struct Case {
        std::vector<std::string> args;
        std::string out, message;
    };
    // Each output name implies a different kind of file than the command writes: pictures must end
    // in .png and banks in .bin, and .PNG for a bank is refused as well.
    const Case cases[] = {
        {{"to-png", Path("bank.bin"), Path("out.bmp"), "--format", "argb1555"},
         "out.bmp",
         "to-png: " + Path("out.bmp") + picture},
        {{"to-png", Path("bank.bin"), Path("out.bin"), "--format", "argb1555"},
         "out.bin",
         "to-png: " + Path("out.bin") + picture},
        {{"convert", Path("bank.bin"), Path("out.png"), "--from", "argb1555", "--to", "rgb565"},
         "out.png",
         "convert: " + Path("out.png") +
             ": the file written is a bank, not a png file; name it "
             ".bin"},
        {{"from-png", Path("sheet.png"), Path("out.PNG"), "--format", "rgb565", "--cell", "8x8"},
         "out.PNG",
         "from-png: " + Path("out.PNG") +
             ": the file written is a bank, not a png file; name it "
             ".bin"},
        {{"import-text", Path("font.spr"), "--colours", "2", Path("font.h"), "--format", "rgb565"},
         "font.h",
         "import-text: " + Path("font.h") +
             ": the file written is a bank, not a h file; name it "
             ".bin"},
    };
    for (const Case& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.Status, 2) << c.out;
        // Usage errors put the command after the program name and point to that command's --help.
        EXPECT_EQ(r.Err,
                  "pixmoor-tool " + c.message + " (see pixmoor-tool " + c.args[0] + " --help)\n");
        EXPECT_FALSE(Exists(c.out)) << c.out;
    }
    // OUT.PNG is accepted as a picture name, and a bank named with no extension is accepted too.
    EXPECT_EQ(Run({"to-png", Path("bank.bin"), Path("OUT.PNG"), "--format", "argb1555"}).Status, 0);
    EXPECT_EQ(
        Run({"convert", Path("bank.bin"), Path("out"), "--from", "argb1555", "--to", "argb1555"})
            .Status,
        0);
}

// Random banks through a sheet and back, and random sheets into banks that
// the window's load and save leave as they are.
TEST_F(Tool_Pictures, PropertyBanksSurviveSheetsAndSheetBanksSurviveTheWindow) {
    // A fixed seed keeps each run of this property test repeatable.
    std::mt19937 random(2024);
    // below(n) gives a value in 0..n-1.
    auto below = [&](unsigned n) { return static_cast<int>(random() % n); };
    for (int round = 0; round < 24; ++round) {
        // Rounds alternate between RGB565 and ARGB1555.
        const auto encoding = round % 2 ? ARGB : RGB;
        // 1 to 12 sprites, each side 1 to 32.
        std::vector<pictures::Sprite_Size> sizes(static_cast<std::size_t>(1 + below(12)));
        for (pictures::Sprite_Size& s : sizes)
            s = {1 + below(32), 1 + below(32)};
        const Bytes bank = Mixed_Size_Bank(encoding, sizes, random());
        Write("bank.bin", bank);
        // Columns 1..6, scale 1..3 and --fit half the time. from-png later gets no --cell, so the
        // recorded layout must carry every one of these choices.
        std::vector<std::string> to = {"to-png",
                                       Path("bank.bin"),
                                       Path("sheet.png"),
                                       "--format",
                                       Name_Of(encoding),
                                       "--columns",
                                       std::to_string(1 + below(6)),
                                       "--scale",
                                       std::to_string(1 + below(3))};
        if (below(2)) to.push_back("--fit");
        ASSERT_EQ(Run(to).Status, 0);
        ASSERT_EQ(
            Run({"from-png", Path("sheet.png"), Path("back.bin"), "--format", Name_Of(encoding)})
                .Status,
            0);
        EXPECT_EQ(Read("back.bin"), bank) << "round " << round;
    }

    int carried = 0;
    for (int round = 0; round < 40; ++round) {
        const auto encoding = round % 2 ? ARGB : RGB;
        // Sheets of 1..4 by 1..3 cells, each cell 1..32 on a side.
        const int cell_wide = 1 + below(32), cell_height = 1 + below(32);
        const int columns = 1 + below(4), rows = 1 + below(3);
        QImage sheet(columns * cell_wide, rows * cell_height, QImage::Format_ARGB32);
        // A quarter of the sheets are wholly opaque; the rest take a random alpha per pixel.
        const bool opaque = below(4) == 0;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x) {
                const int grey = below(12);
                // Two thirds of the pixels are greys 0..11, those below 8 being black at five bits
                // a channel; the rest are random colours.
                const QRgb c = below(3) ? qRgb(grey, grey, grey) : QRgb(random() & 0xFFFFFF);
                const QRgb alpha = opaque ? 255u : static_cast<QRgb>(random() & 0xFF);
                // The colour sits in the low 24 bits and the alpha in the top 8, as a QRgb holds
                // them.
                sheet.setPixel(x, y, (c & 0xFFFFFFu) | (alpha << 24));
            }
        Save(sheet, "sheet.png");
        std::vector<std::string> args = {"from-png",
                                         Path("sheet.png"),
                                         Path("out.bin"),
                                         "--format",
                                         Name_Of(encoding),
                                         "--cell",
                                         std::to_string(cell_wide) + "x" +
                                             std::to_string(cell_height),
                                         "--alpha-threshold",
                                         std::to_string(below(256))};
        // A third of the rounds use the default key, a third auto, and a third the dark grey
        // 0C0C0C.
        const int transparent = below(3);
        if (transparent == 1) args.insert(args.end(), {"--transparent", "auto"});
        if (transparent == 2) args.insert(args.end(), {"--transparent", "0C0C0C"});
        const Result r = Run(args);
        ASSERT_EQ(r.Status, 0) << r.Err;
        const Bytes out = Read("out.bin");
        // A bank of whole 32 x 32 sprites with no transparent pixel cannot
        // carry its transparent colour; from-png says so.
        if (Has(r.Err, "holds no transparent pixel")) {
            // Such a round is not checked further; only ARGB1555 may produce it.
            EXPECT_EQ(encoding, ARGB);
            continue;
        }
        ++carried;
        // Every other bank must survive the window's load and save unchanged.
        EXPECT_EQ(Load_And_Save(out, encoding), out) << "round " << round << "\n" << r.Err;
    }
    // At least 31 of the 40 rounds must reach the check, so skips cannot hollow out the test.
    EXPECT_GT(carried, 30);
}

TEST_F(Tool_Pictures, ABankWithoutATransparentPixelCarriesItsColourWhereItCan) {
    // Opaque black beside a transparent colour that no pixel has.
    QImage sheet(8, 8, QImage::Format_ARGB32);
    // The sheet holds opaque black and one white pixel, and FF00FF appears nowhere.
    sheet.fill(qRgb(0, 0, 0));
    sheet.setPixel(1, 1, qRgb(255, 255, 255));
    Save(sheet, "small.png");
    const Result r = Run({"from-png", Path("small.png"), Path("small.bin"), "--format", "argb1555",
                          "--cell", "8x8", "--transparent", "FF00FF"});
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "");
    const Bytes small = Read("small.bin");
    // Black stays opaque because it is not the key.
    EXPECT_EQ(Pixel_Word(small, 0, 0, 0), 0x8000); // opaque black
    // x = 8 lies past the 8-wide sprite but inside the 32-wide record. That pixel holds the key
    // 0x7C1F, which lets the load below recover it.
    EXPECT_EQ(Pixel_Word(small, 0, 8, 0), 0x7C1F); // outside the sprite: the key
    EXPECT_EQ(Load_And_Save(small, ARGB), small);

    // A 32 x 32 sprite fills its whole record, leaving nowhere to carry the key, so from-png
    // warns.
    QImage whole(32, 32, QImage::Format_ARGB32);
    whole.fill(qRgb(0, 0, 0));
    Save(whole, "whole.png");
    const Result w = Run({"from-png", Path("whole.png"), Path("whole.bin"), "--format", "argb1555",
                          "--cell", "32x32", "--transparent", "FF00FF"});
    ASSERT_EQ(w.Status, 0);
    EXPECT_TRUE(Has(w.Err, "warning: the bank holds no transparent pixel to carry its transparent "
                           "colour, so a load keeps the one it had (black in a freshly started "
                           "window), and an ARGB1555 save then writes its 1024 black pixels "
                           "transparent"))
        << w.Err;
}

// Real art that nobody here drew: a band of 500 cells of the tile sheet of
// a Debian game package (scripts/deps.sh installs it), with black outlines,
// dark greys, soft shadows and colours of every kind.
TEST_F(Tool_Pictures, RealArtComesBackFromTheWindowAndThroughASheet) {
    const QString tiles = "/usr/share/angband/xtra/graf/32x32.png";
    const QImage all = QImage(tiles).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(all.isNull()) << "install angband-data (bash scripts/deps.sh)";
    // Rows 640..767 at 4096 wide give 128 columns by 4 rows of 32 x 32 cells, 512 cells, of which
    // --count takes 500.
    const QImage band = all.copy(0, 5 * 128, 4096, 128);
    Save(band, "band.png");
    int black_1555 = 0; // opaque pixels of the 500 cells, black at ARGB1555 precision
    for (int k = 0; k < 500; ++k)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Cell k sits at column k % 128, row k / 128. Alpha 128 and up counts as opaque,
                // matching the default threshold, and channels below 8 are zero at five bits.
                const QRgb p = band.pixel(k % 128 * 32 + x, k / 128 * 32 + y);
                black_1555 += qAlpha(p) >= 128 && qRed(p) < 8 && qGreen(p) < 8 && qBlue(p) < 8;
            }
    // The art must hold enough such pixels for the warning check below to mean something.
    ASSERT_GT(black_1555, 1000);

    for (const auto encoding : {ARGB, RGB}) {
        const char* format = Name_Of(encoding);
        for (const std::string transparent : {"000000", "auto"}) {
            const Result r =
                Run({"from-png", Path("band.png"), Path("art.bin"), "--format", format, "--cell",
                     "32x32", "--count", "500", "--transparent", transparent});
            ASSERT_EQ(r.Status, 0) << r.Err;
            // Only ARGB1555 with black as the key warns, and the count it reports must equal
            // black_1555.
            const bool warned = encoding == ARGB && transparent == "000000";
            EXPECT_EQ(Has(r.Err, "warning: " + std::to_string(black_1555) + " opaque pixels"),
                      warned)
                << r.Err;
            const Bytes art = Read("art.bin");
            EXPECT_EQ(Load_And_Save(art, encoding), art) << format << " " << transparent;

            // The bank then goes through a sheet using the recorded layout and must come back byte
            // for byte.
            ASSERT_EQ(
                Run({"to-png", Path("art.bin"), Path("sheet.png"), "--format", format}).Status, 0);
            ASSERT_EQ(
                Run({"from-png", Path("sheet.png"), Path("back.bin"), "--format", format}).Status,
                0);
            EXPECT_EQ(Read("back.bin"), art) << format << " " << transparent;

            // The format guess must name the encoding the bank was written in.
            EXPECT_EQ(files::Guess_Format(art).Looks_Like, encoding) << format;
        }
    }
}

} // namespace
} // namespace pixmoor::tool::test
