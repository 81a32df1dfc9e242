// The command line: the forms it takes, the ones it refuses with one line,
// help from the declarations, and the manual page and the completion naming
// every declared command and option.

#include "tool_fixture.h"

#include "pictures/sprite_sheet.h"
#include "tool/tool_cli.h"

#include <fstream>

namespace pixmoor::tool::test {
namespace {

class Command_Line : public Tool_Test {
  protected:
    // Every test gets a bank of two default records and a blank 64 x 32 PNG for from-png.
    void SetUp() override {
        Tool_Test::SetUp();
        Write("bank.bin", Bank_File({Record{}, Record{}}));
        Write_Blank_Png("two.png", 64, 32);
    }
};

// The first run fixes the expected bytes, and each other form must write the same file. The forms
// use values after '=', options before files, a format in capitals, a scale with spaces and '+', a
// repeated --scale whose last value wins, and '--' before the last name.
TEST_F(Command_Line, OptionsInAnyFormAndPlaceGiveTheSameFile) {
    const std::string bank = Path("bank.bin"), out = Path("out.png");
    ASSERT_EQ(Run({"to-png", bank, out, "--format", "argb1555", "--scale", "2", "--fit"}).Status,
              0);
    const Bytes expected = Read("out.png");
    const std::vector<std::string> forms[] = {
        {"to-png", "--format=argb1555", "--scale=2", "--fit", bank, out},
        {"to-png", "--fit", bank, "--format", "ARGB1555", out, "--scale", " +2 "},
        {"to-png", "--scale", "8", bank, "--scale", "2", "--format", "argb1555", "--fit", "--",
         out},
    };
    for (const auto& args : forms) {
        // Removing the output first means a file left by an earlier form cannot pass for this one.
        std::filesystem::remove(out);
        const Result r = Run(args);
        ASSERT_EQ(r.Status, 0) << args[1] << ": " << r.Err;
        EXPECT_EQ(Read("out.png"), expected) << args[1];
    }
    // After "--" a word that looks like an option is a file's name.
    const Result after = Run({"info", "--format", "rgb565", "--", "--scale"});
    // Status 1 and a missing file, not a usage error, since "--scale" reached info as BANK.
    EXPECT_EQ(after.Status, 1);
    EXPECT_EQ(after.Err, "pixmoor-tool: --scale: File not found\n");
}

// Every wrong form must exit 2 with exactly its message on standard error and nothing on standard
// output, and no output file may be written. Errors before a command is known point to the tool's
// own help.
TEST_F(Command_Line, WrongFormsAreBadUsageInOneLine) {
    const std::string bank = Path("bank.bin"), png = Path("two.png"), out = Path("out.bin");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"to-png", bank, Path("o.png"), "--format", "rgb565", "--fit=yes"},
         "pixmoor-tool to-png: --fit takes no value (see pixmoor-tool to-png --help)"},
        {{"info", bank, "--format"},
         "pixmoor-tool info: --format needs a value (see pixmoor-tool info --help)"},
        {{"info", bank, "--format", "rgb565", "-q"},
         "pixmoor-tool info: unknown option -q (see pixmoor-tool info --help)"},
        {{"info"}, "pixmoor-tool info: missing BANK (see pixmoor-tool info --help)"},
        {{"info", bank, "--format", "rgb565", "--", bank},
         "pixmoor-tool info: unexpected argument \"" + bank + "\" (see pixmoor-tool info --help)"},
        {{"to-png", bank, Path("o.png"), "--format", "rgb565", "--columns", "many"},
         "pixmoor-tool to-png: --columns: \"many\" is an invalid integer (see pixmoor-tool "
         "to-png --help)"},
        {{"to-gif", bank, Path("o.gif"), "--format", "rgb565", "--from", "0", "--to", "1", "--mode",
          "bounce"},
         "pixmoor-tool to-gif: --mode: \"bounce\" is none of forward, reverse, loop, pingpong "
         "(see pixmoor-tool to-gif --help)"},
        {{"from-png", png, out, "--format", "rgb565", "--cell", "32x32", "--transparent", "12345G"},
         "pixmoor-tool from-png: --transparent: \"12345G\" is not RRGGBB (see pixmoor-tool "
         "from-png --help)"},
        {{"help", "paint"}, "pixmoor-tool: unknown command \"paint\" (see pixmoor-tool --help)"},
        {{"help", "info", "convert"},
         "pixmoor-tool help: unexpected argument \"convert\" (see pixmoor-tool --help)"},
        {{"--frob", "info", bank, "--format", "rgb565"},
         "pixmoor-tool: unknown command \"--frob\" (see pixmoor-tool --help)"},
        {{"paint", "info", bank, "--format", "rgb565"},
         "pixmoor-tool: unknown command \"paint\" (see pixmoor-tool --help)"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.Status, 2) << c.message;
        EXPECT_EQ(r.Err, c.message + "\n");
        EXPECT_EQ(r.Out, "");
    }
    EXPECT_FALSE(Exists("o.png") || Exists("o.gif") || Exists("out.bin"));
}

// "WxH" has one reading, for --cell and for the layout a sheet records.
TEST_F(Command_Line, OneReadingOfSizesForTheCellAndTheSheetLayout) {
    // A size is digits, a lower-case x, then digits, and leading zeros pass. Spaces, '+', 'X', a
    // missing or third part and a number too large to read are refused as not a size. A size read
    // in full but outside 1..32 gets its own message.
    const std::string not_size = " is not WIDTHxHEIGHT, such as 16x16";
    const struct {
        std::string text;
        std::string problem; // none: taken
    } cases[] = {
        {"16x8", ""},
        {"032x01", ""},
        {" 16 X +16", "\" 16 X +16\"" + not_size},
        {"16X8", "\"16X8\"" + not_size},
        {"16 x8", "\"16 x8\"" + not_size},
        {"+16x8", "\"+16x8\"" + not_size},
        {"16x", "\"16x\"" + not_size},
        {"16x8x2", "\"16x8x2\"" + not_size},
        {"99999999999x8", "\"99999999999x8\"" + not_size},
        {"33x8", "33 is outside 1..32"},
        {"8x0", "0 is outside 1..32"},
    };
    for (const auto& c : cases) {
        const Result r = Run({"from-png", Path("two.png"), Path("out.bin"), "--format", "rgb565",
                              "--cell", c.text, "--count", "1"});
        if (c.problem.empty()) {
            EXPECT_EQ(r.Status, 0) << c.text << ": " << r.Err;
        } else {
            EXPECT_EQ(r.Status, 2) << c.text;
            EXPECT_EQ(r.Err, "pixmoor-tool from-png: --cell: " + c.problem +
                                 " (see pixmoor-tool from-png --help)\n");
        }
        // Parse_Layout must accept exactly the texts that --cell takes, so a sheet's recorded
        // layout and the command line share one reading.
        const auto layout =
            pictures::Parse_Layout("cell=" + c.text + " scale=1 columns=1 sizes=" + c.text);
        EXPECT_EQ(layout.has_value(), c.problem.empty()) << c.text;
    }
}

// --help wins wherever it stands, even after values that would be refused, such as --name 9 and
// --layout x, and prints the same text with status 0.
TEST_F(Command_Line, HelpInEveryFormAndTheVersion) {
    const Result help = Run({"help", "to-c"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Out.rfind("Usage: pixmoor-tool to-c BANK OUT --format F --name NAME\n", 0), 0u)
        << help.Out;
    EXPECT_NE(help.Out.find("\n  --align N "), std::string::npos) << help.Out;
    EXPECT_NE(help.Out.find("1..65536 (GCC, Clang)"), std::string::npos) << help.Out;
    const std::vector<std::string> same[] = {
        {"to-c", "--help"}, {"to-c", "-h"}, {"to-c", "--name", "9", "--layout", "x", "--help"}};
    for (const auto& args : same) {
        const Result r = Run(args);
        EXPECT_EQ(r.Status, 0) << args.back();
        EXPECT_EQ(r.Out, help.Out) << args.back();
        EXPECT_EQ(r.Err, "");
    }
    const Result all = Run({"--help"});
    EXPECT_EQ(Run({"help"}).Out, all.Out);
    EXPECT_EQ(Run({"-h"}).Out, all.Out);
    // Every line of every help fits a terminal of 80 columns.
    std::string texts = all.Out;
    // All help texts are joined and cut at each newline; each line, measured without its newline,
    // may hold at most 79 characters.
    for (const Command* c : Tool_Commands())
        texts += Run({std::string(c->Name), "--help"}).Out;
    std::size_t start = 0;
    while (start < texts.size()) {
        const std::size_t end = texts.find('\n', start);
        EXPECT_LE(end - start, 79u) << texts.substr(start, end - start);
        start = end + 1;
    }
    const Result version = Run({"--version"});
    EXPECT_EQ(version.Status, 0);
    // The version is a single line that starts with the tool's name.
    EXPECT_EQ(version.Out.rfind("pixmoor-tool ", 0), 0u);
    EXPECT_EQ(std::count(version.Out.begin(), version.Out.end(), '\n'), 1);
}

// Reads a file from the source tree; a file that cannot be opened reads as empty, which the
// asserts below catch.
std::string Source_Text(const std::string& name) {
    std::ifstream in(std::string(PIXMOOR_SOURCE_DIR) + "/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "--byte-order" as a manual page writes it.
std::string Roff(std::string_view text) {
    // Each '-' becomes a backslash and '-', as a manual page writes it, so --byte-order turns into
    // \-\-byte\-order.
    std::string out;
    for (const char c : text)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

// Whether the shell text holds the word between spaces or quotes.
bool Has_Word(const std::string& text, const std::string& word) {
    // A match needs a space or a quote on both sides, so a word at the very start or end of the
    // text, or inside a longer word, never counts. In local commands="info to-png", the word info
    // follows a quote and precedes a space.
    const auto edge = [](char c) { return c == ' ' || c == '"'; };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        if (at > 0 && edge(text[at - 1]) && at + word.size() < text.size() &&
            edge(text[at + word.size()]))
            return true;
    return false;
}

TEST(Tool_Documents, TheManualPageAndTheCompletionNameEveryCommandAndOption) {
    const std::string man = Source_Text("docs/man/pixmoor-tool.1");
    const std::string completion = Source_Text("assets/pixmoor-tool.bash-completion");
    ASSERT_FALSE(man.empty());
    ASSERT_FALSE(completion.empty());
    // The command list is the completion's line from local commands=" to the end of that line.
    const std::size_t list = completion.find("local commands=\"");
    const std::string commands = completion.substr(list, completion.find('\n', list) - list);
    for (const Command* c : Tool_Commands()) {
        const std::string name(c->Name);
        // The command's entry: from its heading to the next heading.
        const std::size_t start = man.find("\n.BI \"" + name + " ");
        // Each command needs a heading .BI "NAME in the page, whose entry runs to the next .BI
        // heading or .SH section. It also needs a case line NAME) options=" in the completion.
        ASSERT_NE(start, std::string::npos) << name;
        // If neither a heading nor a section follows, min gives npos and the entry runs to the end
        // of the page.
        const std::size_t next =
            std::min(man.find("\n.BI \"", start + 1), man.find("\n.SH", start));
        const std::string entry = man.substr(start, next - start);
        const std::size_t line = completion.find("\n        " + name + ") options=\"");
        ASSERT_NE(line, std::string::npos) << name;
        const std::string options = completion.substr(line, completion.find('\n', line + 1) - line);
        EXPECT_TRUE(Has_Word(commands, name)) << name;
        // Each option must appear in its escaped form in the command's entry and in its options
        // line. Each word among its values need only appear somewhere in the page and somewhere in
        // the completion.
        for (const Option_Declaration& o : c->Options) {
            const std::string option = "--" + std::string(o.Name);
            EXPECT_NE(entry.find(Roff(option)), std::string::npos) << name << " " << option;
            EXPECT_TRUE(Has_Word(options, option)) << name << " " << option;
            for (const std::string_view word : o.Words) {
                EXPECT_NE(man.find(word), std::string::npos) << name << " " << option;
                EXPECT_TRUE(Has_Word(completion, std::string(word))) << name << " " << word;
            }
        }
    }
}

} // namespace
} // namespace pixmoor::tool::test
