// to-lvgl's choices (format of each image, its bytes, names and ranges) and
// the options to-c shares with it. Whether LVGL draws the images right is
// shown by tests/lvgl with the library itself.

#include "tool_fixture.h"

#include <regex>

namespace pixmoor::tool::test {
namespace {

// The bytes are copied one to one into characters, so generated C files can be searched as text.
std::string Text(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A record of the size whose pixels take `colours` opaque ARGB1555 colours in
// turn, with pixel (0, 0) transparent when asked.
Record Coloured(int wide, int high, int colours, bool clear) {
    Record r;
    r.Wide = static_cast<std::uint16_t>(wide);
    r.Height = static_cast<std::uint16_t>(high);
    // Every word gets bit 15, the opaque bit of ARGB1555. Word i takes colour index (i mod
    // wide*high) mod colours, times 97, plus 1, so the colours stay distinct and none is 0x8000.
    // For 3 colours and i = 4: 4 mod 3 = 1, giving 0x8000 | 98 = 0x8062. All 1024 words are
    // filled, so the pattern repeats past the sprite's area.
    for (int i = 0; i < 1024; ++i)
        r.Words[static_cast<std::size_t>(i)] =
            static_cast<std::uint16_t>(0x8000 | ((i % (wide * high)) % colours * 97 + 1));
    // 0x7C1F has the opaque bit clear. One such pixel is enough to make the tool pick a format
    // with alpha, or spend a palette entry on transparency.
    if (clear) r.At(0, 0) = 0x7C1F;
    return r;
}

class Lvgl_Tool_Test : public Tool_Test {
  protected:
    // The colour format of each descriptor in the C file, in order.
    std::vector<std::string> Formats(const std::string& source) const {
        std::vector<std::string> found;
        // Each match captures the identifier after ".cf = ", so the descriptors come out in the
        // order the C file lists them.
        const std::regex cf(R"(\.cf = (\w+))");
        for (auto m = std::sregex_iterator(source.begin(), source.end(), cf);
             m != std::sregex_iterator(); ++m)
            found.push_back((*m)[1]);
        return found;
    }
};

TEST_F(Lvgl_Tool_Test, EachSpriteTakesTheFormatItsColoursNeedInEachVersion) {
    struct Case {
        Record Sprite;
        const char* V9_Plain;
        const char* V9_Indexed;
        const char* V8_Indexed;
    };
    // Plain LVGL 9 is RGB565 for opaque sprites and RGB565A8 once one pixel is clear. Indexed
    // needs the colours plus one for transparency: 1+1 fits I1, 3+1 fits I2, 15+1 fits I4 and 16+1
    // needs I8. 300 colours exceed a 256-entry palette, so they stay RGB565 or TRUE_COLOR.
    const Case cases[] = {
        {Coloured(32, 32, 300, false), "RGB565", "RGB565", "TRUE_COLOR"},
        {Coloured(32, 32, 200, true), "RGB565A8", "I8", "INDEXED_8BIT"},
        {Coloured(9, 7, 2, false), "RGB565", "I1", "INDEXED_1BIT"},
        {Coloured(9, 7, 1, true), "RGB565A8", "I1", "INDEXED_1BIT"},
        {Coloured(9, 7, 3, true), "RGB565A8", "I2", "INDEXED_2BIT"},
        {Coloured(17, 31, 15, true), "RGB565A8", "I4", "INDEXED_4BIT"},
        {Coloured(17, 31, 16, true), "RGB565A8", "I8", "INDEXED_8BIT"},
        // A palette would outweigh the pixels; LVGL 8 gets 2 x 2 with a clear
        // column and row, which its widget draws.
        {Coloured(1, 1, 1, false), "RGB565", "RGB565", "INDEXED_1BIT"},
        {Coloured(1, 1, 1, true), "RGB565A8", "RGB565A8", "INDEXED_1BIT"},
    };
    // All cases go into one bank, so each run writes one descriptor per case in the table's order.
    std::vector<Record> records;
    for (const Case& c : cases)
        records.push_back(c.Sprite);
    Write("bank.bin", Bank_File(records));
    // The output name "bank" puts bank.c beside it, and the lambda reads that file back after each
    // run.
    const auto formats = [&](const std::string& version, bool indexed) {
        std::vector<std::string> args = {"to-lvgl",  Path("bank.bin"), Path("bank"), "--format",
                                         "argb1555", "--lvgl",         version};
        if (indexed) args.push_back("--indexed");
        const Result r = Run(args);
        EXPECT_EQ(r.Status, 0) << r.Err;
        return Formats(Text(Read("bank.c")));
    };
    // The LVGL 8 run comes last, so the bank.c searched below is its output.
    const auto v9_plain = formats("9", false), v9_indexed = formats("9", true),
               v8_indexed = formats("8", true);
    ASSERT_EQ(v9_plain.size(), std::size(cases));
    ASSERT_EQ(v8_indexed.size(), std::size(cases));
    EXPECT_NE(Text(Read("bank.c"))
                  .find(".cf = LV_IMG_CF_INDEXED_1BIT, .always_zero = 0, .w = 2, "
                        ".h = 2}"),
              std::string::npos);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        // Streaming k names the failing row of the table.
        EXPECT_EQ(v9_plain[k], "LV_COLOR_FORMAT_" + std::string(cases[k].V9_Plain)) << k;
        EXPECT_EQ(v9_indexed[k], "LV_COLOR_FORMAT_" + std::string(cases[k].V9_Indexed)) << k;
        EXPECT_EQ(v8_indexed[k], "LV_IMG_CF_" + std::string(cases[k].V8_Indexed)) << k;
    }
}

TEST_F(Lvgl_Tool_Test, IndexedSpritesOfFewColoursTakeAtMostTwoFifthsOfThePlainBytes) {
    for (const int colours : {2, 4, 15}) {
        Write("bank.bin",
              Bank_File({Coloured(32, 32, colours, true), Coloured(16, 16, colours, true)}));
        const Result r =
            Run({"to-lvgl", Path("bank.bin"), Path("bank"), "--format", "argb1555", "--indexed"});
        ASSERT_EQ(r.Status, 0) << r.Err;
        std::smatch m;
        // The tool's standard output reports both totals, and the regex takes them from that
        // summary.
        ASSERT_TRUE(
            std::regex_search(r.Out, m, std::regex(R"((\d+) bytes indexed, (\d+) bytes plain)")))
            << r.Out;
        const double indexed = std::stod(m[1]), plain = std::stod(m[2]);
        // With a transparent pixel, the plain form is RGB565A8 at 3 bytes a pixel: (1024 + 256) x
        // 3 = 3840. Indexed may then take at most 0.4 x 3840 = 1536 bytes.
        EXPECT_EQ(plain, 3 * (32 * 32 + 16 * 16));
        EXPECT_LE(indexed, 0.4 * plain) << colours << " colours";
    }
}

TEST_F(Lvgl_Tool_Test, TheHeaderDeclaresTheImagesOfTheRangeWithTheirNames) {
    // Twelve equal 4 x 4 sprites, indices 0 to 11, so the range 9 to 11 fits.
    std::vector<Record> records(12, Coloured(4, 4, 3, false));
    Write("bank.bin", Bank_File(records));
    // The names file mixes a comment, a CRLF ending, a leading blank, a tab separator, a trailing
    // blank and an empty line, plus IDLE for sprite 2, which lies outside the range.
    Write("names.txt", std::string("# the walk\n10 WALK_0\r\n 11\tWALK_1 \n\n2 IDLE\n"));
    // OUT is given as hero.h, yet hero.c is read too: both commands write the pair from that path.
    for (const std::string command : {"to-lvgl", "to-c"}) {
        const Result r =
            Run({command, Path("bank.bin"), Path("hero.h"), "--format", "argb1555", "--name",
                 "Hero", "--from", "9", "--to", "11", "--names", Path("names.txt")});
        ASSERT_EQ(r.Status, 0) << command << r.Err;
        const std::string header = Text(Read("hero.h"));
        // --from 9 --to 11 is inclusive, so there are three images.
        EXPECT_NE(header.find("#define HERO_COUNT 3\n"), std::string::npos) << command;
        EXPECT_NE(header.find("#define HERO_FIRST 9\n"), std::string::npos) << command;
        // Macros take the upper-case name, and enum entries a lower-case prefix. The entries keep
        // bank indices 10 and 11, not positions within the range.
        EXPECT_NE(header.find("enum {\n    hero_WALK_0 = 10,\n    hero_WALK_1 = 11,\n};\n"),
                  std::string::npos)
            << command;
        // Sprite 2 lies outside 9..11, so its name is dropped without complaint.
        EXPECT_EQ(header.find("IDLE"), std::string::npos) << command;
        const std::string source = Text(Read("hero.c"));
        // Source comments carry bank indices; 8 precedes the range and must not appear.
        EXPECT_NE(source.find("/* 11 */"), std::string::npos) << command;
        EXPECT_EQ(source.find("/* 8 */"), std::string::npos) << command;
    }
    const std::string v9 = Text(Read("hero.h"));
    // Without --name, the output name hero names the images, and without --from the range starts
    // at 0.
    ASSERT_EQ(Run({"to-lvgl", Path("bank.bin"), Path("hero"), "--format", "argb1555"}).Status, 0);
    const std::string header = Text(Read("hero.h"));
    EXPECT_NE(header.find("#include \"lvgl.h\""), std::string::npos);
    // lv_image_dsc_t is LVGL 9's type, so version 9 is the default; --lvgl 8 switches to
    // lv_img_dsc_t.
    EXPECT_NE(header.find("extern const lv_image_dsc_t hero_images[HERO_COUNT];"),
              std::string::npos);
    EXPECT_NE(header.find("#define HERO_FIRST 0\n"), std::string::npos);
    ASSERT_EQ(
        Run({"to-lvgl", Path("bank.bin"), Path("hero"), "--format", "argb1555", "--lvgl", "8"})
            .Status,
        0);
    EXPECT_NE(Text(Read("hero.h")).find("extern const lv_img_dsc_t hero_images[HERO_COUNT];"),
              std::string::npos);
}

TEST_F(Lvgl_Tool_Test, MistakesAreRefusedNamingWhatIsWrongAndWriteNothing) {
    // Five sprites, so valid indices run 0..4.
    Write("bank.bin", Bank_File(std::vector<Record>(5, Coloured(4, 4, 3, false))));
    // Status 2 marks a wrong option and 1 a fault in the names file's contents. Message need only
    // be part of the error text.
    struct Case {
        std::vector<std::string> Args;
        std::string Names;
        int Status;
        std::string Message;
    };
    const std::string names_file = Path("names.txt");
    // Each names case breaks one rule: a repeated name, a repeated index, a name that is not a C
    // identifier, an index outside 0..4, a non-numeric index, or a line with one field.
    const Case cases[] = {
        {{"--format", "argb1555", "--key", "FF00FF"}, "", 2, "--key is for rgb565"},
        {{"--format", "argb1555", "--from", "3", "--to", "2"},
         "",
         2,
         "--from 3 comes after --to 2"},
        {{"--format", "argb1555", "--to", "5"}, "", 2, "--to 5: " + Path("bank.bin") + " holds 5"},
        {{"--format", "argb1555", "--from", "5"}, "", 2, "--from 5: "},
        {{"--format", "argb1555", "--lvgl", "7"}, "", 2, "--lvgl: \"7\" is neither 9 nor 8"},
        {{"--format", "argb1555", "--names", names_file},
         "1 A\n\n2 A\n",
         1,
         "names.txt: line 3: the name A is given already in line 1"},
        {{"--format", "argb1555", "--names", names_file},
         "1 A\n1 B\n",
         1,
         "line 2: sprite 1 is named already in line 1"},
        {{"--format", "argb1555", "--names", names_file},
         "1 2A\n",
         1,
         "line 1: \"2A\" is not a C name"},
        {{"--format", "argb1555", "--names", names_file},
         "5 A\n",
         1,
         "line 1: sprite 5 is not in the bank (0..4)"},
        {{"--format", "argb1555", "--names", names_file},
         "x A\n",
         1,
         "line 1: \"x\" is an invalid integer"},
        {{"--format", "argb1555", "--names", names_file},
         "WALK\n",
         1,
         "line 1: \"WALK\" is not INDEX NAME"},
    };
    for (const Case& c : cases) {
        // names.txt is rewritten for every case, even those without --names, so no case sees an
        // earlier one's file.
        Write("names.txt", c.Names);
        std::vector<std::string> args = {"to-lvgl", Path("bank.bin"), Path("hero")};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const Result r = Run(args);
        EXPECT_EQ(r.Status, c.Status) << c.Message;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        // A refusal must leave neither output file behind.
        EXPECT_FALSE(Exists("hero.h") || Exists("hero.c")) << c.Message;
    }
    // OUT names the images unless --name does.
    const Result unnamed =
        Run({"to-lvgl", Path("bank.bin"), Path("walk-left"), "--format", "argb1555"});
    // walk-left has a hyphen, so it cannot name the images, and the run is a usage error.
    EXPECT_EQ(unnamed.Status, 2);
    EXPECT_NE(unnamed.Err.find("\"walk-left\" is not a C name to name the images by; give --name"),
              std::string::npos)
        << unnamed.Err;
    // The same OUT succeeds once --name supplies a C name.
    EXPECT_EQ(Run({"to-lvgl", Path("bank.bin"), Path("walk-left"), "--format", "argb1555", "--name",
                   "walk"})
                  .Status,
              0);
}

TEST_F(Lvgl_Tool_Test, AFormatCheckSureOfTheOtherFormatWarnsFailsOrIsSilentAsAsked) {
    // Words of many dark colours (bit 15 clear): RGB565 art.
    Record r;
    // i x 13 reaches at most 1023 x 13 = 13299, below 0x8000. Every word therefore has bit 15
    // clear while the colours vary.
    for (int i = 0; i < 1024; ++i)
        r.Words[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i * 13 % 0x8000);
    Write("bank.bin", Bank_File({r}));
    struct Case {
        const char* Check;
        int Status;
        const char* Err;
    };
    // Each check mode runs for both commands; warn and off still write, while error writes
    // nothing.
    for (const Case& c :
         {Case{"warn", 0, "warning: read as ARGB1555, but its words look like RGB565"},
          Case{"error", 1, "read as ARGB1555, but its words look like RGB565"}, Case{"off", 0, ""}})
        for (const std::string command : {"to-lvgl", "to-c"}) {
            const Result result = Run({command, Path("bank.bin"), Path("hero"), "--format",
                                       "argb1555", "--name", "hero", "--format-check", c.Check});
            EXPECT_EQ(result.Status, c.Status) << command << " " << c.Check;
            // An empty expectation means standard error must be empty, not merely lack the
            // message.
            if (*c.Err == 0)
                EXPECT_EQ(result.Err, "") << command;
            else
                EXPECT_NE(result.Err.find(c.Err), std::string::npos) << command << result.Err;
            EXPECT_EQ(Exists("hero.c"), c.Status == 0) << command << " " << c.Check;
            // Removing both outputs keeps the next Exists check from seeing an earlier run's
            // files.
            std::filesystem::remove(Path("hero.c"));
            std::filesystem::remove(Path("hero.h"));
        }
}

} // namespace
} // namespace pixmoor::tool::test
