// The program itself: help, exit statuses, and the PNG module it loads.

#include "tool_fixture.h"

#include <cstdio>
#include <sys/wait.h>

namespace pixmoor::tool::test {
namespace {

struct Shell_Result {
    // -1 marks a pipe that could not be opened or a program that did not exit normally.
    int Status = -1;
    std::string Out;
};

// Runs the program with its error output in the given file.
Shell_Result Program(const std::string& args, const std::string& err_file) {
    Shell_Result r;
    // The command line goes through the shell, so args may carry redirections such as ">&-";
    // standard error goes to err_file and only standard output comes back through the pipe.
    FILE* pipe = ::popen((std::string(PIXMOOR_TOOL) + " " + args + " 2>" + err_file).c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    // Reads until fread returns 0, at the end of the output or on a read error.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        r.Out.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status; only a normal exit gives its exit code.
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Text(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST_F(Tool_Test, ProgramHelpForItselfAndEachCommand) {
    const char* commands[] = {"info", "convert", "to-png", "from-png", "to-c", "import-text"};
    const Shell_Result all = Program("--help", Path("err"));
    EXPECT_EQ(all.Status, 0);
    // rfind from position 0 checks that the text begins with the usage line.
    EXPECT_EQ(all.Out.rfind("Usage: pixmoor-tool COMMAND", 0), 0u) << all.Out;
    for (const char* command : commands) {
        // Each command must appear in the overall help, indented by two spaces and followed by a
        // space.
        EXPECT_NE(all.Out.find(std::string("  ") + command + " "), std::string::npos) << command;
        const Shell_Result one = Program(std::string(command) + " --help", Path("err"));
        EXPECT_EQ(one.Status, 0) << command;
        EXPECT_EQ(one.Out.rfind(std::string("Usage: pixmoor-tool ") + command + " ", 0), 0u)
            << one.Out;
        // Help goes to standard output only, so err must stay empty.
        EXPECT_EQ(Text(Read("err")), "") << command;
    }
}

TEST_F(Tool_Test, ProgramExitStatusesAndOneErrorLine) {
    // Status 2 is a wrong call, here convert without OUT; status 1 is input the program cannot
    // use, here a missing file.
    const Shell_Result usage = Program("convert " + Path("a.bin"), Path("err"));
    EXPECT_EQ(usage.Status, 2);
    EXPECT_EQ(Text(Read("err")),
              "pixmoor-tool convert: missing OUT (see pixmoor-tool convert --help)\n");

    const Shell_Result input = Program("info " + Path("a.bin") + " --format rgb565", Path("err"));
    EXPECT_EQ(input.Status, 1);
    EXPECT_EQ(Text(Read("err")), "pixmoor-tool: " + Path("a.bin") + ": File not found\n");
}

// Running the built program through the shell, and not the in-process Run, checks that to-png and
// from-png find their PNG support when the program is started on its own.
TEST_F(Tool_Test, ProgramLoadsItsPngSupportForTheSheetCommands) {
    Record blue;
    // 0x801F is the opaque bit with full blue.
    blue.Words.assign(1024, 0x801F);
    blue.At(3, 4) = 0x0000; // transparent black
    Write("bank.bin", Bank_File({blue, blue}));
    const Shell_Result to_png = Program(
        "to-png " + Path("bank.bin") + " " + Path("sheet.png") + " --format argb1555", Path("err"));
    ASSERT_EQ(to_png.Status, 0) << Text(Read("err"));
    const Shell_Result from_png = Program("from-png " + Path("sheet.png") + " " + Path("back.bin") +
                                              " --format argb1555 --cell 32x32",
                                          Path("err"));
    ASSERT_EQ(from_png.Status, 0) << Text(Read("err"));
    EXPECT_EQ(Read("back.bin"), Read("bank.bin"));
}

// The report is the last thing to-c writes: a standard output that cannot
// take it fails the run only after both files are in place, complete.
TEST_F(Tool_Test, ProgramWhoseReportCannotBeWrittenKeepsItsCFiles) {
    Record red;
    red.Words.assign(1024, 0xFC00);
    Write("bank.bin", Bank_File({red}));
    const std::string to_c = "to-c " + Path("bank.bin") + " " + Path("ok") +
                             " --format argb1555 --name red";
    ASSERT_EQ(Program(to_c, Path("err")).Status, 0) << Text(Read("err"));
    const Bytes header = Read("ok.h"), source = Read("ok.c");
    // With ">&-" standard output is closed, and with /dev/full every write to it fails for lack of
    // space; both must give status 1 and that one line.
    for (const char* output : {">&-", ">/dev/full"}) {
        // The files are removed first, so the comparison below sees only what the failing run
        // itself wrote.
        std::remove(Path("ok.c").c_str());
        std::remove(Path("ok.h").c_str());
        const Shell_Result r = Program(to_c + " " + output, Path("err"));
        EXPECT_EQ(r.Status, 1) << output;
        EXPECT_EQ(Text(Read("err")), "pixmoor-tool: cannot write to standard output\n") << output;
        EXPECT_EQ(Read("ok.h"), header) << output;
        EXPECT_EQ(Read("ok.c"), source) << output;
    }
}

} // namespace
} // namespace pixmoor::tool::test
