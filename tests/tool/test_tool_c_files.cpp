// to-c: the header and C file compiled by the system's compilers, strictly,
// as C and as C++, and the words they hold read back against the bank file.

#include "tool_fixture.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace pixmoor::tool::test {
namespace {

// Two generated banks and the firmware reader in one program, which prints
// the macros and every visible pixel through the descriptors.
const char* Main_C = R"(#include "hero.h"
#include "pixmoor_bank.h"
#include "font.h"
#include <stdio.h>

int main(void) {
    unsigned k, x, y;
    printf("%d %d %d %d %d %X %lX\n", HERO_FORMAT == PIXMOOR_FORMAT_ARGB1555, HERO_BYTES_SWAPPED,
           HERO_COUNT, HERO_PIXEL_WORDS, HERO_HAS_TRANSPARENT, (unsigned)HERO_TRANSPARENT_WORD,
           (unsigned long)HERO_TRANSPARENT_RGB);
    printf("%d %d\n", (int)(sizeof hero_pixels / 2), FONT_COUNT);
    for (k = 0; k < HERO_COUNT; ++k) {
        const pixmoor_sprite* s = &hero_sprites[k];
        printf("%u %u %u\n", (unsigned)s->width, (unsigned)s->height, (unsigned)s->stride);
        for (y = 0; y < s->height; ++y)
            for (x = 0; x < s->width; ++x)
                printf("%u\n", (unsigned)s->pixels[y * s->stride + x]);
    }
    return 0;
}
)";

// Runs the command through the shell and collects its standard output. status receives pclose's
// wait status, which is 0 only for a normal exit 0, and it keeps the caller's value if popen
// fails. Callers add 2>&1 to collect error output too.
std::string Shell_Output(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    status = ::pclose(pipe);
    return output;
}

// Turns bytes into text, one char per byte, for searching the generated files.
std::string Text(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Swaps the two bytes of a word, such as 0x7C1F to 0x1F7C: the words a bank written big-endian
// must hold.
std::uint16_t Swapped(std::uint16_t w) {
    return static_cast<std::uint16_t>((w << 8) | (w >> 8));
}

// Every test starts from one bank and the program that prints it. The bank holds three sprites of
// 32 x 32, 16 x 8 and 32 x 12, coloured by position with red shifted by k, and sprite 1 has one
// magenta pixel; it is encoded as ARGB1555.
class C_Files_Test : public Tool_Test {
  protected:
    void SetUp() override {
        Tool_Test::SetUp();
        std::vector<TSprite> sprites(3);
        for (int k = 0; k < 3; ++k)
            for (int x = 0; x < 32; ++x)
                for (int y = 0; y < 32; ++y)
                    sprites[static_cast<std::size_t>(k)].Pixels[x][y] =
                        RGB_To_Color(x * 8 + k, y * 8, 255 - x * 4);
        sprites[0].Wide = sprites[0].Height = sprites[2].Wide = 32;
        sprites[1].Wide = 16;
        sprites[1].Height = 8;
        sprites[2].Height = 12;
        sprites[1].Pixels[2][2] = 0xFF00FF;
        file_ = files::Encode_Sprites(sprites, Pixel_Encoding::ARGB1555, 0xF81F);
        Write("bank.bin", file_);
        Write("main.c", std::string(Main_C));
    }

    Bytes file_;
};

TEST_F(C_Files_Test, EveryLayoutAndByteOrderCompilesStrictlyAsCAndCppAndHoldsTheBank) {
    // Both builds use the same flags; -Wconversion with -Werror makes any narrowing in the
    // generated code fail the build.
    const std::string compilers[] = {"cc -std=c99", "c++ -x c++ -std=c++11"};
    const std::string flags = " -Wall -Wextra -pedantic -Werror -Wconversion -I " +
                              std::string(PIXMOOR_SOURCE_DIR) + "/firmware -I " + dir_.string();
    for (const std::string layout : {"padded", "packed"})
        for (const bool swapped : {false, true}) {
            const std::string why = layout + (swapped ? " be" : " le");
            // Given hero.h, to-c writes both hero.h and hero.c, as main.c's include and the
            // compile line below both need.
            const Result r = Run({"to-c", Path("bank.bin"), Path("hero.h"), "--format", "argb1555",
                                  "--name", "hero", "--byte-order", swapped ? "be" : "le",
                                  "--layout", layout, "--section", ".qspi_data", "--align", "32"});
            ASSERT_EQ(r.Status, 0) << r.Err;
            // A second bank in the same program, with the descriptor type again.
            ASSERT_EQ(Run({"to-c", Path("bank.bin"), Path("font.c"), "--format", "rgb565", "--name",
                           "Font"})
                          .Status,
                      0);
            const std::string header = Text(Read("hero.h"));
            EXPECT_NE(header.find("Pixel format: ARGB1555"), std::string::npos);
            EXPECT_NE(header.find(swapped ? "Byte order: be" : "Byte order: le"),
                      std::string::npos);
            // Only the padded layout has a fixed row stride of 32 to declare.
            EXPECT_EQ(header.find("HERO_STRIDE 32") != std::string::npos, layout == "padded");

            bool packed = layout == "packed";
            // Packed words add up the sizes: 1024 + 128 + 384 = 1536. Padded gives every sprite 32
            // x 32: 3 x 1024 = 3072. The macros must read ARGB1555, one transparent colour, word
            // 7C1F and colour FF00FF. The second line is hero_pixels' word count and the font's
            // three sprites.
            std::string expected = "1 " + std::string(swapped ? "1" : "0") + " 3 " +
                                   (packed ? "1536" : "3072") + " 1 7C1F FF00FF\n" +
                                   (packed ? "1536" : "3072") + " 3\n";
            for (int k = 0; k < 3; ++k) {
                // Bank_File_Bytes(k) serves as the byte offset of sprite k's record, whose width
                // word comes first and height two bytes later.
                const std::size_t record = files::Bank_File_Bytes(static_cast<std::size_t>(k));
                const int wide = Word_At(file_, record);
                const int high = Word_At(file_, record + 2);
                // Each descriptor line gives width, height and stride, where the stride is the
                // width when packed and 32 when padded. One line follows for each visible pixel,
                // in row order.
                expected += std::to_string(wide) + " " + std::to_string(high) + " " +
                            std::to_string(packed ? wide : 32) + "\n";
                for (int y = 0; y < high; ++y)
                    for (int x = 0; x < wide; ++x) {
                        const std::uint16_t w = Pixel_Word(file_, k, x, y);
                        expected += std::to_string(swapped ? Swapped(w) : w) + "\n";
                    }
            }
            // The same sources must build and print the same lines under both compilers.
            for (const std::string& compiler : compilers) {
                int status = -1;
                const std::string errors =
                    Shell_Output(compiler + flags + " -o " + Path("show") + " " + Path("main.c") +
                                     " " + Path("hero.c") + " " + Path("font.c") + " 2>&1",
                                 status);
                ASSERT_EQ(status, 0) << why << ", " << compiler << ":\n" << errors;
                const std::string shown = Shell_Output(Path("show"), status);
                ASSERT_EQ(status, 0);
                EXPECT_EQ(shown, expected) << why << ", " << compiler;
            }
            int status = -1;
            // In nm's listing, R marks a symbol in a read-only data section, so the pixel array
            // must be emitted as const data.
            const std::string symbols = Shell_Output("nm " + Path("show"), status);
            EXPECT_NE(symbols.find(" R hero_pixels"), std::string::npos) << "not read-only";
        }
}

TEST_F(C_Files_Test, NamesAndPlacementAreWrittenOnceWhateverTheCaseOfName) {
    // "Font" and "font" each write into their own folder, and the results must match: macros upper
    // case, symbols lower case.
    for (const std::string name : {"Font", "font"}) {
        std::filesystem::create_directory(Path(name));
        ASSERT_EQ(Run({"to-c", Path("bank.bin"), Path(name + "/font"), "--format", "argb1555",
                       "--name", name, "--section", ".ext_flash", "--align", "64"})
                      .Status,
                  0);
    }
    const std::string header = Text(Read("font/font.h"));
    EXPECT_EQ(Text(Read("Font/font.h")), header);
    EXPECT_EQ(Text(Read("Font/font.c")), Text(Read("font/font.c")));
    EXPECT_NE(header.find("#ifndef PIXMOOR_SPRITES_FONT_H_INCLUDED"), std::string::npos);
    EXPECT_NE(header.find("extern const pixmoor_sprite font_sprites[FONT_COUNT];"),
              std::string::npos);
    EXPECT_NE(
        Text(Read("font/font.c")).find("__attribute__((section(\".ext_flash\"), aligned(64)))"),
        std::string::npos);

    // The descriptor type is the firmware reader's, word for word, so either
    // header may come first.
    std::ifstream reader(std::string(PIXMOOR_SOURCE_DIR) + "/firmware/pixmoor_sprite.h");
    const std::string text{std::istreambuf_iterator<char>(reader),
                           std::istreambuf_iterator<char>()};
    const auto from = text.find("#ifndef PIXMOOR_SPRITE_DEFINED");
    // Takes the text from the guard up to, but not including, the first #endif after it.
    const auto to = text.find("#endif", from);
    ASSERT_NE(from, std::string::npos);
    EXPECT_NE(header.find(text.substr(from, to - from)), std::string::npos);
}

// Four banks, one per placement and one with none, go into one file by including their .c files,
// so their definitions and the shared descriptor type must not clash.
TEST_F(C_Files_Test, BanksOfEveryPlacementCompileTogetherInOneTranslationUnit) {
    const std::vector<std::string> placements[] = {
        {"--section", ".qspi_flash", "--align", "32"},
        {"--section", ".sdram_data"},
        {"--align", "64"},
        {},
    };
    std::string unity;
    int n = 0;
    for (const auto& placement : placements) {
        const std::string name = "bank" + std::to_string(n++);
        // An output path without an extension gives NAME.h and NAME.c, which the include of NAME.c
        // below relies on.
        std::vector<std::string> args = {"to-c",     Path("bank.bin"), Path(name), "--format",
                                         "argb1555", "--name",         name};
        args.insert(args.end(), placement.begin(), placement.end());
        ASSERT_EQ(Run(args).Status, 0);
        unity += "#include \"" + name + ".c\"\n";
    }
    unity +=
        "int main(void) {\n    return bank0_sprites[1].width + bank3_pixels[0] > 0 ? 0 : 1;\n}\n";
    Write("unity.c", unity);
    for (const std::string compiler : {"cc -std=c99", "c++ -x c++ -std=c++11"}) {
        int status = -1;
        const std::string errors =
            Shell_Output(compiler + " -Wall -Wextra -pedantic -Werror -I " + dir_.string() +
                             " -o " + Path("unity") + " " + Path("unity.c") + " 2>&1",
                         status);
        EXPECT_EQ(status, 0) << compiler << ":\n" << errors;
    }
    int status = -1;
    // objdump -t lists each symbol with its section, so the two section names show only if the
    // section attributes took effect.
    const std::string sections = Shell_Output("objdump -t " + Path("unity"), status);
    EXPECT_NE(sections.find(".qspi_flash"), std::string::npos) << sections;
    EXPECT_NE(sections.find(".sdram_data"), std::string::npos);
}

TEST_F(C_Files_Test, PrintsTheBytesOfEachLayout) {
    const Result r = Run({"to-c", Path("bank.bin"), Path("hero.c"), "--format", "argb1555",
                          "--name", "hero", "--layout", "packed"});
    // 3072 words of 2 bytes make 6144 bytes padded, against (1024 + 128 + 384) x 2 = 3072 bytes
    // packed, exactly half.
    ASSERT_EQ(r.Status, 0);
    // 32 x 32, 16 x 8 and 32 x 12 words of 2 bytes against 3 x 32 x 32.
    EXPECT_EQ(r.Out, "Wrote hero.h and hero.c: 3 sprites, packed layout.\n"
                     "Pixel words: padded layout 6144 bytes, packed layout 3072 bytes "
                     "(50 % less).\n");
}

// Lets the first file through and fails the second; the header's restore
// gets through again.
class Second_File_Fails : public files::File_Writer {
  public:
    long Write(int fd, const std::uint8_t* data, std::size_t size) override {
        // Counts every write; only the second one fails, with ENOSPC, and every later write, such
        // as putting the header back, goes to the normal writer.
        if (++files_ == 2) {
            errno = ENOSPC;
            return -1;
        }
        return File_Writer::Write(fd, data, size);
    }

  private:
    int files_ = 0;
};

TEST_F(C_Files_Test, WhenTheCFileCannotBeWrittenTheHeaderIsAsItWas) {
    // Runs both with and without an older hero.h. The run exits 1 and reports ENOSPC as Disk Full.
    // Afterwards hero.h must hold "old" again or be gone, and no hero.c may remain.
    for (const bool header_existed : {true, false}) {
        std::filesystem::remove(Path("hero.h"));
        if (header_existed) Write("hero.h", std::string("old"));
        Second_File_Fails writer;
        const Result r =
            Run({"to-c", Path("bank.bin"), Path("hero"), "--format", "argb1555", "--name", "hero"},
                &writer);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Err, "pixmoor-tool: " + Path("hero.c") + ": cannot write: Disk Full\n");
        EXPECT_EQ(Exists("hero.h"), header_existed);
        if (header_existed) {
            EXPECT_EQ(Text(Read("hero.h")), "old");
        }
        EXPECT_FALSE(Exists("hero.c"));
    }
}

} // namespace
} // namespace pixmoor::tool::test
