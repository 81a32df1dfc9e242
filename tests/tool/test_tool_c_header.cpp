// to-c: the header compiled by the system's C compiler, strictly, and its
// words read back against the bank file.

#include "tool_fixture.h"

#include <cstdio>
#include <cstdlib>

namespace pixmoor::tool::test {
namespace {

// Two files including the header: one holds the data, the other only the
// declarations and prints everything it can reach.
const char* Data_C = "#include \"bank.h\"\n";
// The loop prints all HERO_EDGE x HERO_EDGE words of each sprite, not just its visible size, after
// the two size words from hero_sizes.
const char* Main_C = R"(#define HERO_DECLARATIONS_ONLY
#include "bank.h"
#include <stdio.h>

int main(void) {
    int k, i;
    printf("%d %d %d\n", HERO_COUNT, HERO_EDGE, HERO_BYTES_SWAPPED);
    for (k = 0; k < HERO_COUNT; ++k) {
        printf("%u %u\n", (unsigned)hero_sizes[k][0], (unsigned)hero_sizes[k][1]);
        for (i = 0; i < HERO_EDGE * HERO_EDGE; ++i)
            printf("%u\n", (unsigned)hero_pixels[k][i]);
    }
    return 0;
}
)";

// Runs the command in the shell and collects its output. status gets pclose's wait status, 0 only
// for a normal exit 0, and stays as the caller set it if popen fails.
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

TEST_F(Tool_Test, CHeaderCompilesStrictlyAndHoldsTheBanksWords) {
    // Three sprites of 32x32, 16x8 and 32x12, one with a magenta pixel, encoded as ARGB1555 into
    // the bank file the tool reads.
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
    const Bytes file = files::Encode_Sprites(sprites, Pixel_Encoding::ARGB1555, 0xF81F);
    Write("bank.bin", file);
    Write("data.c", std::string(Data_C));
    Write("main.c", std::string(Main_C));

    for (const bool swapped : {false, true}) {
        const Result r = Run({"to-c", Path("bank.bin"), Path("bank.h"), "--format", "argb1555",
                              "--name", "hero", "--byte-order", swapped ? "be" : "le"});
        ASSERT_EQ(r.Status, 0) << r.Err;
        const std::string header(reinterpret_cast<const char*>(Read("bank.h").data()),
                                 Read("bank.h").size());
        EXPECT_NE(header.find("Pixel format: ARGB1555"), std::string::npos);
        EXPECT_NE(header.find(swapped ? "Byte order: be" : "Byte order: le"), std::string::npos);

        int status = -1;
        // Compiler messages land in the output, which is dropped; only the status decides.
        Shell_Output("cc -std=c99 -Wall -Wextra -pedantic -Werror -o " + Path("show") + " " +
                         Path("main.c") + " " + Path("data.c") + " 2>&1",
                     status);
        ASSERT_EQ(status, 0) << "the header does not compile";
        const std::string shown = Shell_Output(Path("show"), status);
        ASSERT_EQ(status, 0);

        // The first line is the count 3, the edge 32 and the swap flag. Then each sprite gives its
        // size from the record and all 1024 words in row order: i = 33 is x 1, y 1.
        std::string expected = "3 32 " + std::string(swapped ? "1" : "0") + "\n";
        for (int k = 0; k < 3; ++k) {
            const std::size_t record = files::Bank_File_Bytes(static_cast<std::size_t>(k));
            expected += std::to_string(Word_At(file, record)) + " " +
                        std::to_string(Word_At(file, record + 2)) + "\n";
            for (int i = 0; i < 1024; ++i) {
                const std::uint16_t w = Pixel_Word(file, k, i % 32, i / 32);
                expected +=
                    std::to_string(swapped ? static_cast<std::uint16_t>((w << 8) | (w >> 8)) : w) +
                    "\n";
            }
        }
        EXPECT_EQ(shown, expected) << (swapped ? "be" : "le");
    }
}

} // namespace
} // namespace pixmoor::tool::test
