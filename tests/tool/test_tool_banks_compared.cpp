// diff, textconv and merge: banks compared, shown as text and merged sprite
// by sprite.

#include "tool_fixture.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>
#include <sstream>

namespace pixmoor::tool::test {
namespace {

// Sprites of 4 x 2 whose words tell sprite and pixel apart.
std::vector<Record> Small_Bank(int count) {
    // Every sprite gets all 1024 words filled, not only its 4 x 2 visible ones, and sprite k's
    // words count up from 0x1000 * k. Sprite 1's word at column 3, row 1 sits at index 35 with
    // rows of 32, so it holds 0x1023. No word repeats between sprites because i stays below
    // 0x1000.
    std::vector<Record> bank(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        Record& r = bank[std::size_t(k)];
        r.Wide = 4;
        r.Height = 2;
        for (int i = 0; i < 1024; ++i)
            r.Words[std::size_t(i)] = static_cast<std::uint16_t>(0x1000 * k + i);
    }
    return bank;
}

// The bank with one change made to it.
template <typename Change> std::vector<Record> Changed(std::vector<Record> bank, Change change) {
    // The bank arrives by value, so the change lands on a copy and the caller's bank stays as it
    // was; one const base can thus seed many cases.
    change(bank);
    return bank;
}

// The text with every "{NAME}" replaced by the path of NAME.
std::string With_Paths(std::string text, const std::function<std::string(std::string)>& path) {
    // Each pass replaces the first '{' through the next '}' with path(NAME), so "only in {B}
    // (4x2)" becomes "only in <folder>/B (4x2)"; every '{' is taken to have a '}' after it.
    for (std::size_t at; (at = text.find('{')) != text.npos;) {
        const std::size_t end = text.find('}', at);
        text.replace(at, end + 1 - at, path(text.substr(at + 1, end - at - 1)));
    }
    return text;
}

// One run of diff A+ B: B's sprites, the exit status expected and the standard output expected,
// where {NAME} stands for the path of NAME.
struct Diff_Case {
    const char* Name;
    std::vector<Record> B; // A is Small_Bank(3)
    int Status;
    std::string Out;
};

// Only words inside a sprite's size count. In "grown", widening sprite 2 from 4 to 5 uncovers
// column 4 in both rows, giving 2 pixels in x 4..4, y 0..1. In "resized" the expected text shows
// width 50 as 32 and height 0 as 1. Last Sprite is the last index, so 3 sprites against 4 read 2
// -> 3.
TEST_F(Tool_Test, DiffNamesEachChangedSpriteAndAnswersAsCmp) {
    const std::vector<Diff_Case> cases = {
        {"same", Small_Bank(3), 0, ""},
        {"words outside the sizes",
         Changed(Small_Bank(3), [](auto& b) { b[1].At(4, 0) = b[2].At(0, 2) = 0xFFFF; }), 0, ""},
        {"one pixel", Changed(Small_Bank(3), [](auto& b) { b[1].At(3, 1) = 0xFFFF; }), 1,
         "sprite 1: 1 pixel changed in x 3..3, y 1..1\n"},
        {"two sprites",
         Changed(Small_Bank(3),
                 [](auto& b) { b[0].At(0, 0) = b[0].At(2, 1) = b[2].At(1, 0) = 0xFFFF; }),
         1,
         "sprite 0: 2 pixels changed in x 0..2, y 0..1\n"
         "sprite 2: 1 pixel changed in x 1..1, y 0..0\n"},
        {"grown", Changed(Small_Bank(3), [](auto& b) { b[2].Wide = 5; }), 1,
         "sprite 2: 4x2 -> 5x2, 2 pixels changed in x 4..4, y 0..1\n"},
        {"resized, same words",
         Changed(Small_Bank(3), [](auto& b) { b[2].Wide = 50; b[2].Height = 0; }), 1,
         "sprite 2: 4x2 -> 32x1, 32 pixels changed in x 0..31, y 0..1\n"},
        {"added", Small_Bank(4), 1, "Last Sprite: 2 -> 3\nsprite 3: only in {B} (4x2)\n"},
        {"removed", Small_Bank(2), 1, "Last Sprite: 2 -> 1\nsprite 2: only in {A+} (4x2)\n"},
    };
    Bytes a = Bank_File(Small_Bank(3));
    Write("A", a);
    a.insert(a.end(), {9, 9, 9}); // bytes after the last sprite are not compared
    // Every case diffs against A+, so the expected texts also show that the three stray bytes
    // change nothing, and "removed" names A+ as the side that still holds sprite 2.
    Write("A+", a);
    for (const Diff_Case& c : cases) {
        Write("B", Bank_File(c.B));
        // One expected text serves both formats, so the format chosen must not change which pixels
        // diff reports or its status.
        for (const char* format : {"argb1555", "rgb565"}) {
            const Result r = Run({"diff", Path("A+"), Path("B"), "--format", format});
            EXPECT_EQ(r.Status, c.Status) << c.Name;
            EXPECT_EQ(r.Out, With_Paths(c.Out, [&](const std::string& n) { return Path(n); }))
                << c.Name;
        }
    }
}

// Each failure, whether in the arguments, a bank or the sheet's name, must exit 2 with nothing on
// standard output and exactly one line on standard error that begins with the given text.
TEST_F(Tool_Test, DiffTroubleIsStatusTwoWithOneLineAndNoPicture) {
    Write("A", Bank_File(Small_Bank(3)));
    Bytes short_bank = Bank_File(Small_Bank(3));
    // Cut to 100 bytes, the file ends far short of three sprites of 1024 two-byte words, so
    // reading it runs past its end.
    short_bank.resize(100);
    Write("short", short_bank);
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"diff", Path("A"), "--format", "rgb565"}, "pixmoor-tool diff: missing B"},
        {{"diff", Path("A"), Path("A")}, "pixmoor-tool diff: missing --format"},
        {{"diff", Path("A"), Path("A"), "--format", "rgb"}, "pixmoor-tool diff: --format"},
        {{"diff", Path("A"), Path("none"), "--format", "rgb565", "--sheet", Path("s.png")},
         "pixmoor-tool: " + Path("none") + ": File not found"},
        {{"diff", Path("short"), Path("A"), "--format", "rgb565", "--sheet", Path("s.png")},
         "pixmoor-tool: " + Path("short") + ": Read past end of file"},
        {{"diff", Path("A"), Path("short"), "--format", "argb1555"},
         "pixmoor-tool: " + Path("short") + ": Read past end of file"},
        {{"diff", Path("A"), Path("A"), "--format", "rgb565", "--sheet", Path("s.bmp")},
         "pixmoor-tool diff: " + Path("s.bmp") + ": the picture written is a PNG"},
    };
    for (const auto& [args, err] : cases) {
        const Result r = Run(args);
        EXPECT_EQ(r.Status, 2) << args.back();
        EXPECT_EQ(r.Out, "");
        // rfind at position 0 can only match at the start, so this checks that the message is a
        // prefix and lets a reason follow.
        EXPECT_EQ(r.Err.rfind(err, 0), 0u) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        // Every case that names a sheet fails, so the folder must still hold only A and short; no
        // picture is left behind on the way to an error.
        EXPECT_EQ(Files(), (std::vector<std::string>{"A", "short"}));
    }
}

TEST_F(Tool_Test, DiffSheetShowsBeforeAfterAndTheChangedPixels) {
    Write("A", Bank_File(Small_Bank(3)));
    Write("B", Bank_File(Changed(Small_Bank(3), [](auto& b) { b[1].At(3, 1) = 0xFFFF; })));
    Write("same", Bank_File(Small_Bank(3)));
    // A diff with no change exits 0 and writes no sheet at all, not an empty one.
    EXPECT_EQ(Run({"diff", Path("A"), Path("same"), "--format", "rgb565", "--sheet",
                   Path("none.png")}).Status,
              0);
    EXPECT_FALSE(Exists("none.png"));

    ASSERT_EQ(Run({"diff", Path("A"), Path("B"), "--format", "rgb565", "--sheet",
                   Path("s.png")}).Status,
              1);
    const pictures::Sheet s = pictures::Make_Png_Codec()->Decode_Picture(Read("s.png"));
    // One row of three cells of 32 x 32 pixels at 6 x 6, with gaps of 6.
    ASSERT_EQ(s.Wide, 600);
    ASSERT_EQ(s.Height, 204);
    // Reads the middle of the 6 x 6 block for pixel (x, y) of a cell. Cell 0 shows the sprite
    // before, cell 1 after and cell 2 the marks; a cell starts every 198 pixels, and +3 lands
    // mid-block.
    const auto at = [&](int cell, int x, int y) {
        return s.At(6 + cell * 198 + 6 * x + 3, 6 + 6 * y + 3);
    };
    // As RGB565, 0x1023 is red 2, green 1 and blue 3; shifted up to eight bits these become 0x10,
    // 0x04 and 0x18, with alpha 0xFF.
    EXPECT_EQ(at(0, 3, 1), 0xFF100418u); // 0x1023, its channels widened
    EXPECT_EQ(at(1, 3, 1), 0xFFFFFFFFu); // 0xFFFF
    // The changed pixel's colour in the third cell is taken as the mark. Unchanged pixels,
    // including (10, 10) outside the 4 x 2 size, must match before and after and show a different
    // colour there.
    const std::uint32_t mark = at(2, 3, 1);
    for (const auto& [x, y] : {std::pair{2, 1}, std::pair{3, 0}, std::pair{10, 10}}) {
        EXPECT_EQ(at(0, x, y), at(1, x, y)) << x << "," << y;
        EXPECT_NE(at(2, x, y), mark) << x << "," << y;
    }
}

// Each row is printed with a two-digit index and one four-digit hex word per visible pixel. Sprite
// 0's second row holds words 32 and 33 (0x20, 0x21) because rows are 32 words apart, and sprite
// 1's only pixel is 0x1000.
TEST_F(Tool_Test, TextconvWritesEveryRowOfEverySpriteAsHexWords) {
    std::vector<Record> bank = Small_Bank(2);
    bank[0].Wide = bank[0].Height = 2;
    bank[1].Wide = bank[1].Height = 1;
    Write("bank", Bank_File(bank));
    const std::string body = "sprite 0: 2x2\n"
                             "  00: 0000 0001\n"
                             "  01: 0020 0021\n"
                             "sprite 1: 1x1\n"
                             "  00: 1000\n";
    const Result given = Run({"textconv", Path("bank"), "--format", "argb1555"});
    EXPECT_EQ(given.Status, 0);
    EXPECT_EQ(given.Out, "pixmoor bank, ARGB1555 (given), 2 sprites\n" + body);
    // Without --format the rows are the same; only the first line changes, to say the check could
    // not decide for these words.
    const Result guessed = Run({"textconv", Path("bank")});
    EXPECT_EQ(guessed.Status, 0);
    EXPECT_EQ(guessed.Out,
              "pixmoor bank, format unknown (the format check cannot tell), 2 sprites\n" + body);

    // Many colours with bit 15 clear: RGB565 art.
    Record art{32, 32};
    // Words i x 29 reach at most 1023 x 29 = 29667, below 0x8000, so bit 15 is clear on every word
    // and the check settles on RGB565.
    for (int i = 0; i < 1024; ++i)
        art.Words[std::size_t(i)] = static_cast<std::uint16_t>(i * 29);
    Write("art", Bank_File({art}));
    EXPECT_EQ(Run({"textconv", Path("art")}).Out.rfind(
                  "pixmoor bank, RGB565 (as the format check finds), 1 sprites\nsprite 0: 32x32\n",
                  0),
              0u);
}

// Each line of the text, counted: lines of one text not in the other.
int Lines_Apart(const std::string& a, const std::string& b) {
    // Lines are compared as multisets, so their order is ignored and a line held twice in a but
    // once in b adds 1 to the count.
    std::multiset<std::string> left, right;
    for (auto [text, set] : {std::pair{&a, &left}, std::pair{&b, &right}}) {
        std::istringstream in(*text);
        for (std::string line; std::getline(in, line);)
            set->insert(line);
    }
    std::vector<std::string> apart;
    std::set_symmetric_difference(left.begin(), left.end(), right.begin(), right.end(),
                                  std::back_inserter(apart));
    return static_cast<int>(apart.size());
}

TEST_F(Tool_Test, TextconvOfOnePixelChangedDiffersInOneLine) {
    Write("A", Bank_File(Small_Bank(3)));
    Write("B", Bank_File(Changed(Small_Bank(3), [](auto& b) { b[1].At(2, 1) = 0x4321; })));
    const Result a = Run({"textconv", Path("A"), "--format", "rgb565"});
    const Result b = Run({"textconv", Path("B"), "--format", "rgb565"});
    EXPECT_EQ(Lines_Apart(a.Out, b.Out), 2); // the line as it was, and as it is
    // Sprite 1's row 1 starts at 0x1020, and (2, 1) is its third word, now 0x4321.
    EXPECT_NE(b.Out.find("  01: 1020 1021 4321 1023\n"), std::string::npos) << b.Out;
}

// Merged is what the ours file must hold byte for byte afterwards. An empty Err means the merge
// must exit 0; any text means it must exit 1.
struct Merge_Case {
    const char* Name;
    std::vector<Record> Ours, Theirs, Merged; // from a base of Small_Bank(3)
    std::string Err;                          // {OURS} for the path of OURS
};

TEST_F(Tool_Test, MergeTakesEachSpriteFromTheSideThatChangedIt) {
    // set makes a change that writes word w at (x, y) of sprite k; both runs two such changes in
    // order on the same bank.
    const auto set = [](int k, int x, int y, std::uint16_t w) {
        return [=](std::vector<Record>& b) { b[std::size_t(k)].At(x, y) = w; };
    };
    const auto both = [](auto first, auto second) {
        return [=](std::vector<Record>& b) { first(b), second(b); };
    };
    const std::vector<Record> base = Small_Bank(3);
    // In "changed only outside its size", ours touched only (9, 9), outside 4 x 2, so sprite 1
    // counts as unchanged on our side and is taken whole from theirs, dropping the hidden word.
    // When the sprite counts disagree, ours wins, and its sprite 2, removed by theirs alone, is
    // kept and reported.
    const std::vector<Merge_Case> cases = {
        {"different sprites", Changed(base, set(0, 0, 0, 1)), Changed(base, set(2, 1, 1, 2)),
         Changed(base, both(set(0, 0, 0, 1), set(2, 1, 1, 2))), ""},
        {"one side only", base, Changed(base, set(1, 0, 0, 5)), Changed(base, set(1, 0, 0, 5)),
         ""},
        {"the same change", Changed(base, set(1, 0, 0, 5)), Changed(base, set(1, 0, 0, 5)),
         Changed(base, set(1, 0, 0, 5)), ""},
        {"changed only outside its size", Changed(base, set(1, 9, 9, 7)),
         Changed(base, set(1, 0, 0, 5)), Changed(base, set(1, 0, 0, 5)), ""},
        {"added by theirs", Changed(base, set(0, 0, 0, 1)), Small_Bank(4),
         Changed(Small_Bank(4), set(0, 0, 0, 1)), ""},
        {"removed by ours", Small_Bank(2), Changed(base, set(0, 0, 0, 1)),
         Changed(Small_Bank(2), set(0, 0, 0, 1)), ""},
        {"different changes", Changed(base, set(1, 0, 0, 5)), Changed(base, set(1, 3, 1, 6)),
         Changed(base, set(1, 0, 0, 5)),
         "pixmoor-tool: {OURS}: sprite 1: changed on both sides; ours kept\n"},
        {"added and removed", Small_Bank(4), Small_Bank(2), Small_Bank(4),
         "pixmoor-tool: {OURS}: Last Sprite: 3 in ours, 1 in theirs; ours kept\n"
         "pixmoor-tool: {OURS}: sprite 2: removed on one side only; ours kept\n"},
    };
    Write("base", Bank_File(base));
    for (const Merge_Case& c : cases) {
        Write("ours", Bank_File(c.Ours));
        Write("theirs", Bank_File(c.Theirs));
        // merge writes its result over the ours file and prints nothing on standard output.
        const Result r = Run({"merge", Path("base"), Path("ours"), Path("theirs")});
        EXPECT_EQ(r.Status, c.Err.empty() ? 0 : 1) << c.Name;
        EXPECT_EQ(r.Out, "") << c.Name;
        // Every conflict line names the ours file, so any {NAME} in Err maps to that path.
        EXPECT_EQ(r.Err, With_Paths(c.Err, [&](const std::string&) { return Path("ours"); }))
            << c.Name;
        EXPECT_EQ(Read("ours"), Bank_File(c.Merged)) << c.Name;
    }
}

// Each bad form must exit 2 with one error line and leave ours and the folder untouched: a missing
// THEIRS, a file that does not exist, a THEIRS cut to 3000 bytes, a bad --format value and an
// unknown option.
TEST_F(Tool_Test, MergeTroubleLeavesOursAsItWas) {
    const Bytes ours = Bank_File(Changed(Small_Bank(3), [](auto& b) { b[0].At(0, 0) = 1; }));
    Write("base", Bank_File(Small_Bank(3)));
    Bytes short_bank = Bank_File(Small_Bank(3));
    short_bank.resize(3000);
    Write("short", short_bank);
    const std::vector<std::vector<std::string>> cases = {
        {"merge", Path("base"), Path("ours")},
        {"merge", Path("base"), Path("ours"), Path("none")},
        {"merge", Path("none"), Path("ours"), Path("base")},
        {"merge", Path("base"), Path("ours"), Path("short")},
        {"merge", Path("base"), Path("ours"), Path("base"), "--format", "565"},
        {"merge", Path("base"), Path("ours"), Path("base"), "--colour"},
    };
    for (const auto& args : cases) {
        // ours is rewritten before each run so that every case starts from the same bytes.
        Write("ours", ours);
        const Result r = Run(args);
        EXPECT_EQ(r.Status, 2) << args.back();
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        EXPECT_EQ(Read("ours"), ours) << args.back();
        EXPECT_EQ(Files(), (std::vector<std::string>{"base", "ours", "short"}));
    }
    // A disk that is full when the merge is written.
    struct Full_Disk : files::File_Writer {
        // Every write fails with ENOSPC, as on a full disk; Run is handed this writer.
        long Write(int, const std::uint8_t*, std::size_t) override {
            errno = ENOSPC;
            return -1;
        }
    } full;
    // Theirs changes sprite 2 and ours sprite 0, a merge with no conflict, so the run gets as far
    // as writing ours.
    Write("theirs", Bank_File(Changed(Small_Bank(3), [](auto& b) { b[2].At(0, 0) = 1; })));
    const Result r = Run({"merge", Path("base"), Path("ours"), Path("theirs")}, &full);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Err.rfind("pixmoor-tool: " + Path("ours") + ": cannot write: ", 0), 0u) << r.Err;
    EXPECT_EQ(Read("ours"), ours);
    // Apart from theirs, no new file appears; nothing is left from the failed write.
    EXPECT_EQ(Files(), (std::vector<std::string>{"base", "ours", "short", "theirs"}));
}

} // namespace
} // namespace pixmoor::tool::test
