// Bad input and bad usage: the exit status, one line naming the file and the
// problem, and no file written or changed.

#include "tool_fixture.h"

#include <cerrno>

namespace pixmoor::tool::test {
namespace {

// One refusal: its arguments, the exit status it expects, and the single stderr line. In the cases
// below, option and argument problems give 2 and file problems give 1.
struct Bad_Case {
    const char* name;
    std::vector<std::string> args; // "@name" is a file in the test's folder
    int status;
    std::string message; // "@" stands for the folder
};

// Printed by its name: the case names in the test list stay the same from
// build to build.
void PrintTo(const Bad_Case& c, std::ostream* out) {
    *out << c.name;
}

// Each '@' becomes the folder plus a slash and every other character is kept. With folder F,
// "@no/out.x" becomes "F/no/out.x"; every '@' in the text is replaced.
std::string Replace_At(const std::string& text, const std::string& folder) {
    std::string out;
    for (const char c : text)
        out += c == '@' ? folder + "/" : std::string(1, c);
    return out;
}

class Tool_Errors : public Tool_Test {
  protected:
    void SetUp() override {
        Tool_Test::SetUp();
        // Two default records make a 4106-byte file, the length a count of 2 needs.
        const Bytes bank = Bank_File({Record{}, Record{}});
        Write("bank.bin", bank);
        // The first 3000 bytes keep the count of 2 but not the bytes it needs, which gives the
        // read-past-end message.
        Write("short.bin", Bytes(bank.begin(), bank.begin() + 3000));
        // 100 is not a multiple of 32, so 32 x 32 cells do not divide this sheet.
        Write_Blank_Png("odd.png", 100, 64);
        // 30 x 20 cells of 1 x 1 make 600, more than the bank's 500.
        Write_Blank_Png("many.png", 30, 20);
        // 64 x 32 gives 2 cells of 32 x 32, one fewer than a --count of 3.
        Write_Blank_Png("two.png", 64, 32);
        Write("none.spr", std::string("no header here\n"));
        std::string many = "1,1,0,0\n";
        for (int i = 0; i < 501; ++i)
            many += "X\n";
        Write("many.spr", many);
    }
};

// Each case one CTest entry, named after what it refuses.
const std::vector<Bad_Case>& Bad_Cases() {
    // Built once and returned by reference, so ValuesIn and the test names read the same list.
    static const std::vector<Bad_Case> cases = {
        {"InfoMissingFile",
         {"info", "@missing.bin", "--format", "argb1555"},
         1,
         "pixmoor-tool: @missing.bin: File not found\n"},
        {"InfoUnknownFormat",
         {"info", "@bank.bin", "--format", "bmp"},
         2,
         "pixmoor-tool info: --format: \"bmp\" is neither argb1555 nor rgb565 (see pixmoor-tool "
         "info --help)\n"},
        {"InfoShortBank",
         {"info", "@short.bin", "--format", "rgb565"},
         1,
         "pixmoor-tool: @short.bin: Read past end of file (its count of 2 sprites needs 4106 "
         "bytes, it has 3000)\n"},
        {"ConvertShortBank",
         {"convert", "@short.bin", "@out.x", "--from", "rgb565", "--to", "argb1555"},
         1,
         "pixmoor-tool: @short.bin: Read past end of file (its count of 2 sprites needs 4106 "
         "bytes, it has 3000)\n"},
        {"ConvertPicture",
         {"convert", "@two.png", "@out.x", "--from", "argb1555", "--to", "rgb565"},
         1,
         "pixmoor-tool: @two.png: This is a PNG picture, not a bank file: pixmoor-tool from-png "
         "cuts a picture into a bank\n"},
        {"ConvertMissingTo",
         {"convert", "@bank.bin", "@out.x", "--from", "argb1555"},
         2,
         "pixmoor-tool convert: missing --to (see pixmoor-tool convert --help)\n"},
        {"ConvertUnknownOption",
         {"convert", "@bank.bin", "@out.x", "--from", "argb1555", "--to", "rgb565", "--frm", "x"},
         2,
         "pixmoor-tool convert: unknown option --frm (see pixmoor-tool convert --help)\n"},
        {"ConvertExtraArgument",
         {"convert", "@bank.bin", "@out.x", "@more.bin", "--from", "argb1555", "--to", "rgb565"},
         2,
         "pixmoor-tool convert: unexpected argument \"@more.bin\" (see pixmoor-tool convert "
         "--help)\n"},
        {"ConvertOutputFolderMissing",
         {"convert", "@bank.bin", "@no/out.x", "--from", "argb1555", "--to", "rgb565"},
         1,
         "pixmoor-tool: @no/out.x: cannot write: the folder @no/ does not exist\n"},
        {"ToLvglOutputFolderMissing",
         {"to-lvgl", "@bank.bin", "@no/where/hero", "--format", "argb1555"},
         1,
         "pixmoor-tool: @no/where/hero.h: cannot write: the folder @no/where/ does not exist\n"},
        {"ToPngMissingFile",
         {"to-png", "@missing.bin", "@out.x", "--format", "argb1555"},
         1,
         "pixmoor-tool: @missing.bin: File not found\n"},
        {"ToPngScaleTooLarge",
         {"to-png", "@bank.bin", "@out.x", "--format", "argb1555", "--scale", "9"},
         2,
         "pixmoor-tool to-png: --scale: 9 is outside 1..8 (see pixmoor-tool to-png --help)\n"},
        {"FromPngCellsDoNotDivide",
         {"from-png", "@odd.png", "@out.x", "--format", "argb1555", "--cell", "32x32"},
         1,
         "pixmoor-tool: @odd.png: The sheet of 100 x 64 pixels does not divide into cells of "
         "32 x 32\n"},
        {"FromPngTooManyCells",
         {"from-png", "@many.png", "@out.x", "--format", "rgb565", "--cell", "1x1"},
         1,
         "pixmoor-tool: @many.png: The sheet holds 600 cells; the bank holds 500 (choose some "
         "with --count)\n"},
        {"FromPngFewerCellsThanCount",
         {"from-png", "@two.png", "@out.x", "--format", "rgb565", "--cell", "32x32", "--count",
          "3"},
         1,
         "pixmoor-tool: @two.png: The sheet holds 2 cells, fewer than 3 sprites\n"},
        {"FromPngNotAPicture",
         {"from-png", "@bank.bin", "@out.x", "--format", "rgb565", "--cell", "32x32"},
         1,
         "pixmoor-tool: @bank.bin: The file is not a picture (PNG expected)\n"},
        {"FromPngCellTooWide",
         {"from-png", "@two.png", "@out.x", "--format", "rgb565", "--cell", "33x8"},
         2,
         "pixmoor-tool from-png: --cell: 33 is outside 1..32 (see pixmoor-tool from-png "
         "--help)\n"},
        {"FromPngCountTooLarge",
         {"from-png", "@two.png", "@out.x", "--format", "rgb565", "--cell", "8x8", "--count",
          "501"},
         2,
         "pixmoor-tool from-png: --count: 501 is outside 1..500 (see pixmoor-tool from-png "
         "--help)\n"},
        {"ToCMissingFile",
         {"to-c", "@missing.bin", "@out.x", "--format", "argb1555", "--name", "hero"},
         1,
         "pixmoor-tool: @missing.bin: File not found\n"},
        {"ToCBadName",
         {"to-c", "@bank.bin", "@out.x", "--format", "argb1555", "--name", "9lives"},
         2,
         "pixmoor-tool to-c: --name: \"9lives\" is not a C name (a letter, then letters, digits "
         "and _) (see pixmoor-tool to-c --help)\n"},
        {"ToCUnknownByteOrder",
         {"to-c", "@bank.bin", "@out.x", "--format", "argb1555", "--name", "hero", "--byte-order",
          "pdp"},
         2,
         "pixmoor-tool to-c: --byte-order: \"pdp\" is neither le nor be (see pixmoor-tool to-c "
         "--help)\n"},
        {"ToCUnknownLayout",
         {"to-c", "@bank.bin", "@out.x", "--format", "rgb565", "--name", "n", "--layout", "tight"},
         2,
         "pixmoor-tool to-c: --layout: \"tight\" is neither padded nor packed (see pixmoor-tool "
         "to-c --help)\n"},
        {"ToCAlignNotPowerOfTwo",
         {"to-c", "@bank.bin", "@out.x", "--format", "rgb565", "--name", "n", "--align", "24"},
         2,
         "pixmoor-tool to-c: --align: 24 is not a power of two (see pixmoor-tool to-c --help)\n"},
        {"ToCBadSection",
         {"to-c", "@bank.bin", "@out.x", "--format", "rgb565", "--name", "n", "--section",
          ".q\")spi"},
         2,
         "pixmoor-tool to-c: --section: \".q\")spi\" is not a section name (letters, digits, ., _ "
         "and $) (see pixmoor-tool to-c --help)\n"},
        {"ToCOutputNotIncludable",
         {"to-c", "@bank.bin", "@out\"x", "--format", "rgb565", "--name", "n"},
         2,
         "pixmoor-tool to-c: OUT: \"out\"x.h\" is not a name a C file can include (letters, "
         "digits, ., -, _ and +) (see pixmoor-tool to-c --help)\n"},
        {"ImportTextNoSprite",
         {"import-text", "@none.spr", "--colours", "2", "@out.x", "--format", "argb1555"},
         1,
         "pixmoor-tool: @none.spr: The file holds no complete sprite\n"},
        {"ImportTextTooManySprites",
         {"import-text", "@many.spr", "--colours", "2", "@out.x", "--format", "argb1555"},
         1,
         "pixmoor-tool: @many.spr: More than 500 sprites in line 502\n"},
        {"ImportTextMissingFile",
         {"import-text", "@missing.spr", "--colours", "8", "@out.x", "--format", "rgb565"},
         1,
         "pixmoor-tool: @missing.spr: File not found\n"},
        {"ImportTextBadColours",
         {"import-text", "@none.spr", "--colours", "3", "@out.x", "--format", "rgb565"},
         2,
         "pixmoor-tool import-text: --colours: \"3\" is neither 2 nor 8 (see pixmoor-tool "
         "import-text --help)\n"},
        {"UnknownCommand",
         {"paint", "@bank.bin"},
         2,
         "pixmoor-tool: unknown command \"paint\" (see pixmoor-tool --help)\n"},
        {"NoCommand", {}, 2, "pixmoor-tool: no command given (see pixmoor-tool --help)\n"},
    };
    return cases;
}

// Adds the case parameter to Tool_Errors, so every case runs against the same fixture files.
class Tool_Refusals : public Tool_Errors, public ::testing::WithParamInterface<Bad_Case> {};

TEST_P(Tool_Refusals, RefusesBadInputAndUsageWritingNothing) {
    const Bad_Case& c = GetParam();
    // The fixture's folder as text replaces each '@' in the arguments and in the message alike.
    const std::string folder = dir_.string();
    // An "old" out.x is in place before every case, so a command that opened, truncated or
    // replaced it before refusing fails the content check below.
    Write("out.x", std::string("old"));
    // The listing taken before the run; comparing it afterwards catches any file the command
    // created.
    const auto before = Files();
    std::vector<std::string> args;
    for (const std::string& a : c.args)
        args.push_back(Replace_At(a, folder));
    const Result r = Run(args);
    const std::string line = Replace_At(c.message, folder);
    EXPECT_EQ(r.Status, c.status) << line;
    EXPECT_EQ(r.Err, line);
    // A refusal writes only to stderr.
    EXPECT_EQ(r.Out, "") << line;
    EXPECT_EQ(Read("out.x"), Bytes({'o', 'l', 'd'})) << line;
    EXPECT_EQ(Files(), before) << line;
}

// Each test is named after Bad_Case::name instead of an index. These names use only letters, which
// gtest accepts, and each one is distinct.
INSTANTIATE_TEST_SUITE_P(EachCommand, Tool_Refusals, ::testing::ValuesIn(Bad_Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Fails once half of the bytes are written.
class Failing_Writer : public files::File_Writer {
  public:
    // The first call writes only size / 2 bytes and returns that count. Once anything has been
    // written, every later call fails with ENOSPC: a first call of 100 bytes writes 50, and the
    // next returns -1.
    long Write(int fd, const std::uint8_t* data, std::size_t size) override {
        // written_ stays 0 while the halved size is 0, so after a first call of one byte the
        // following call still goes through.
        if (written_ > 0) {
            errno = ENOSPC;
            return -1;
        }
        const long n = File_Writer::Write(fd, data, size / 2);
        written_ += n;
        return n;
    }

  private:
    long written_ = 0;
};

TEST_F(Tool_Errors, AWriteThatFailsLeavesTheOldFileAndNoOther) {
    Write("out.x", std::string("old"));
    // The writer is passed to Run, so every write the command makes goes through it.
    Failing_Writer writer;
    const Result r =
        Run({"convert", Path("bank.bin"), Path("out.x"), "--from", "argb1555", "--to", "rgb565"},
            &writer);
    EXPECT_EQ(r.Status, 1);
    // ENOSPC is reported as "Disk Full" after the output's path.
    EXPECT_EQ(r.Err, "pixmoor-tool: " + Path("out.x") + ": cannot write: Disk Full\n");
    // The partial write must not have reached out.x: its three old bytes remain.
    EXPECT_EQ(Read("out.x"), Bytes({'o', 'l', 'd'}));
    // The fixture's seven files plus out.x, in name order: the failed write leaves nothing else in
    // the folder.
    const std::vector<std::string> expected = {"bank.bin", "many.png", "many.spr",  "none.spr",
                                               "odd.png",  "out.x",    "short.bin", "two.png"};
    EXPECT_EQ(Files(), expected);
}

} // namespace
} // namespace pixmoor::tool::test
