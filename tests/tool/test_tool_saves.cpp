// What the tool's outputs do to what their names stand for, as root and as an
// ordinary user; kills at random moments; names with control bytes in every
// message; and to-c's checks of what it is asked to write.

#include "../run_as.h"
#include "../unusual_targets.h"
#include "tool_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

namespace pixmoor::tool::test {
namespace {

namespace fs = std::filesystem;
using namespace pixmoor::test_support;

// Status stays -1 unless the child exited normally, so a run ended by a signal never reads as a
// success or as any tool status.
struct Program_Result {
    int Status = -1;
    std::string Out, Err;
};

// Runs the program with these arguments, as they are (no shell), as the
// given user when uid is not -1; its output and error output go to files.
pid_t Start(const std::vector<std::string>& args, const std::string& out, const std::string& err,
            uid_t uid = static_cast<uid_t>(-1)) {
    // The parent gets the child's pid back at once and waits for it elsewhere. A failed fork's -1
    // is also returned to the caller. Only the child, where fork gave 0, runs the rest.
    const pid_t child = ::fork();
    if (child != 0) return child;
    // Both files are truncated on open. The kill test passes one path for both, and there the
    // content is thrown away.
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ::dup2(o, 1);
    ::dup2(e, 2);
    // The order matters: groups and gid must be dropped while still root, because after setuid to
    // an ordinary user they can no longer be changed. Exit 99 marks a failed switch and 98 a
    // failed execv, so either shows up as an unexpected status rather than a tool result.
    if (uid != static_cast<uid_t>(-1) &&
        (::setgroups(0, nullptr) != 0 || ::setgid(Test_Group) != 0 || ::setuid(uid) != 0))
        ::_exit(99);
    // argv[0] is the tool's own path. The pointers come from args' strings, which the child still
    // holds after fork. execv needs the list to end with nullptr.
    std::vector<char*> argv = {const_cast<char*>(PIXMOOR_TOOL)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(PIXMOOR_TOOL, argv.data());
    ::_exit(98);
}

// Starts the tool as a real process rather than in-process as Run does, so it can switch users, be
// killed and write to real standard output. The using lines make Path and Write public, so the
// cases' lambdas, which take a Tool_Saves&, can call them.
class Tool_Saves : public Tool_Test {
  public:
    using Tool_Test::Path;
    using Tool_Test::Write;

  protected:
    void SetUp() override {
        Tool_Test::SetUp();
        // Opens the test folder to everyone so the ordinary test user can create and replace files
        // in it.
        fs::permissions(dir_, fs::perms::all);
        // Each of the 40 records has all 1024 words set to 0x8000 | k*97, so bit 15 is set in
        // every word. The control-byte test relies on that for its warning about all 40960 words.
        std::vector<Record> records(40);
        for (std::size_t k = 0; k < records.size(); ++k)
            records[k].Words.assign(1024, static_cast<std::uint16_t>(0x8000 | (k * 97)));
        // The 0644 mode lets the ordinary user read the input bank.
        Write("bank.bin", Bank_File(records));
        ::chmod(Path("bank.bin").c_str(), 0644);
        // What convert makes of it.
        ASSERT_EQ(Run({"convert", Path("bank.bin"), Path("expected.bin"), "--from", "argb1555",
                       "--to", "rgb565"})
                      .Status,
                  0);
        // expected_ is what an in-process convert makes, run as the current user. Every run of the
        // real program that succeeds must write these bytes. The file is then removed so it cannot
        // be mistaken for a result.
        expected_ = Read("expected.bin");
        fs::remove(Path("expected.bin"));
    }

    Program_Result Program(const std::vector<std::string>& args,
                           uid_t uid = static_cast<uid_t>(-1)) {
        // The output and error files sit beside the test folder, not in it. That keeps them out of
        // Litter, away from the run lambda's cleanup and outside folders the cases change the mode
        // of.
        const std::string out = (dir_.parent_path() / (dir_.filename().string() + ".out")).string();
        const std::string err = (dir_.parent_path() / (dir_.filename().string() + ".err")).string();
        const pid_t child = Start(args, out, err, uid);
        int status = 0;
        ::waitpid(child, &status, 0);
        Program_Result r;
        // A child ended by a signal gets -1, matching the default in Program_Result.
        r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.Out = Slurp(out);
        r.Err = Slurp(err);
        fs::remove(out);
        fs::remove(err);
        return r;
    }

    // A missing or unreadable file yields an empty string.
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Names a run may have left behind: temporary files start with a dot.
    std::vector<std::string> Litter() const {
        // Walks subfolders too, so a dot-name left in, say, ro/ is found.
        std::vector<std::string> found;
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            if (e.path().filename().string().front() == '.') found.push_back(e.path().string());
        return found;
    }

    Bytes expected_;
};

// One kind of output target. It holds the name to pass, how to plant it, the expected outcome for
// root and for the ordinary user, and an extra check.
struct Output_Case {
    const char* what;
    std::string out; // in the test's folder unless absolute or "-"
    std::function<void(Tool_Saves&)> make;
    // When not empty, the run must exit with 1 and print exactly "pixmoor-tool: " + the output
    // name as passed + ": " + this text + a newline.
    std::string as_root; // the error line after "pixmoor-tool: OUT: ", "" for success
    std::string as_user;
    // Called only when the expected text is empty, that is, on success.
    std::function<void(Tool_Saves&, const Program_Result&)> check = nullptr;
};

TEST_F(Tool_Saves, EveryKindOfOutputAsRootAndAsAnOrdinaryUser) {
    // Compares a file's bytes with convert's known output.
    const auto is_new = [this](const std::string& name) {
        EXPECT_EQ(Read(name), expected_) << name;
    };
    const std::vector<Output_Case> cases = {
        {"a regular file keeps its bits", "out.bin",
         [](Tool_Saves& t) {
             // 0604 differs from what a fresh file would usually get, so the check can tell the
             // tool kept the old file's mode bits.
             t.Write("out.bin", std::string("old"));
             ::chmod(t.Path("out.bin").c_str(), 0604);
         },
         "", "",
         [&](Tool_Saves& t, const Program_Result&) {
             is_new("out.bin");
             // The mode is masked to the permission, setuid, setgid and sticky bits so the
             // file-type bits do not enter the comparison.
             struct stat info {};
             ::stat(t.Path("out.bin").c_str(), &info);
             EXPECT_EQ(info.st_mode & 07777, 0604u);
         }},
        {"a link", "out.bin",
         [](Tool_Saves& t) {
             t.Write("real.bin", std::string("old"));
             // The relative target resolves next to the link. The check expects the link to stay a
             // link and the data to land in real.bin.
             fs::create_symlink("real.bin", t.Path("out.bin"));
         },
         "", "",
         [&](Tool_Saves& t, const Program_Result&) {
             EXPECT_TRUE(fs::is_symlink(t.Path("out.bin")));
             is_new("real.bin");
         }},
        {"a dangling link", "out.bin",
         [](Tool_Saves& t) { fs::create_symlink("made.bin", t.Path("out.bin")); }, "", "",
         [&](Tool_Saves& t, const Program_Result&) {
             EXPECT_TRUE(fs::is_symlink(t.Path("out.bin")));
             is_new("made.bin");
         }},
        {"standard output", "-", [](Tool_Saves&) {}, "", "",
         [&](Tool_Saves&, const Program_Result& r) {
             // With "-" the bank goes to standard output byte for byte.
             EXPECT_EQ(Bytes(r.Out.begin(), r.Out.end()), expected_);
         }},
        {"a device", "/dev/null", [](Tool_Saves&) {}, "", "",
         [](Tool_Saves&, const Program_Result&) {
             // The device must still be a character device afterwards, not replaced by a regular
             // file.
             struct stat info {};
             ::stat("/dev/null", &info);
             EXPECT_TRUE(S_ISCHR(info.st_mode));
         }},
        {"a FIFO without a reader", "out.bin",
         [](Tool_Saves& t) { ::mkfifo(t.Path("out.bin").c_str(), 0666); },
         "cannot write: No program reads from this pipe (FIFO)",
         "cannot write: No program reads from this pipe (FIFO)"},
        {"a socket", "out.bin", [](Tool_Saves& t) { test_support::Make_Socket(t.Path("out.bin")); },
         "cannot write: This is a socket; a file cannot be written into it",
         "cannot write: This is a socket; a file cannot be written into it"},
        {"a folder", "out.bin", [](Tool_Saves& t) { fs::create_directory(t.Path("out.bin")); },
         "cannot write: This is a folder, not a file",
         "cannot write: This is a folder, not a file"},
        {"a read-only folder", "ro/out.bin",
         [](Tool_Saves& t) {
             // Mode 0555 stops the ordinary user but not root, so root expects success and the
             // user expects "Access denied".
             fs::create_directory(t.Path("ro"));
             ::chmod(t.Path("ro").c_str(), 0555);
         },
         "", "cannot write: Access denied"},
        {"a name too long", std::string(300, 'n'), [](Tool_Saves&) {},
         "cannot write: Invalid filename", "cannot write: Invalid filename"},
        {"a link loop", "out.bin",
         [](Tool_Saves& t) { fs::create_symlink("out.bin", t.Path("out.bin")); },
         "cannot write: Invalid filename", "cannot write: Invalid filename"},
    };
    // Each case starts from a folder holding only bank.bin, whatever the previous case planted or
    // left.
    const auto run = [&](const Output_Case& c, bool as_user) {
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename() != "bank.bin") fs::remove_all(e.path());
        c.make(*this);
        // lchown changes links themselves rather than their targets, so everything the case made
        // belongs to the test user. This includes the dangling and looping links.
        if (as_user)
            for (const auto& e : fs::recursive_directory_iterator(dir_))
                ::lchown(e.path().c_str(), Test_User, Test_Group);
        // A "-" or absolute name is passed as it is; any other name is put in the test folder.
        const std::string out = c.out == "-" || c.out.front() == '/' ? c.out : Path(c.out);
        const Program_Result r =
            Program({"convert", Path("bank.bin"), out, "--from", "argb1555", "--to", "rgb565"},
                    as_user ? Test_User : static_cast<uid_t>(-1));
        const std::string who = std::string(c.what) + (as_user ? " (user)" : " (root)");
        const std::string& expected = as_user ? c.as_user : c.as_root;
        EXPECT_EQ(r.Status, expected.empty() ? 0 : 1) << who;
        EXPECT_EQ(r.Err, expected.empty() ? "" : "pixmoor-tool: " + out + ": " + expected + "\n")
            << who;
        if (expected.empty() && c.check) c.check(*this, r);
        // No temporary dot-name may survive any case, whether it failed or succeeded.
        EXPECT_EQ(Litter(), std::vector<std::string>{}) << who;
        std::error_code ignored;
        // Restores the read-only folder so the next cleanup can remove it. The error is ignored
        // when a case made no ro.
        fs::permissions(Path("ro"), fs::perms::all, ignored);
    };
    for (const Output_Case& c : cases)
        run(c, false);
    // All cases have already run as the current user. The user pass is skipped only after that.
    if (!Is_Root()) {
        GTEST_SKIP() << "the cases as another user need root to switch users";
    }
    // A --version run as the test user shows whether that user can execute the tool at all, for
    // instance through the folders above it.
    if (Program({"--version"}, Test_User).Status != 0) {
        GTEST_SKIP() << "another user cannot run " << PIXMOOR_TOOL << " (a private folder?)";
    }
    for (const Output_Case& c : cases)
        run(c, true);
}

TEST_F(Tool_Saves, ALinkOfAnotherUserInASharedFolderIsNotFollowed) {
    if (!Is_Root()) GTEST_SKIP() << "needs root to plant a link owned by another user";
    // Mode 01777 is world-writable with the sticky bit, the kind of shared folder where another
    // user's link must not be followed.
    fs::create_directory(Path("shared"));
    ::chmod(Path("shared").c_str(), 01777);
    Write("victim.bin", std::string("old"));
    fs::create_symlink(Path("victim.bin"), Path("shared/out.bin"));
    ::lchown(Path("shared/out.bin").c_str(), Other_User, Other_User);
    // Runs as the current user (root here), with a link owned by Other_User. The tool must refuse
    // it and leave victim.bin holding "old".
    const Program_Result r = Program({"convert", Path("bank.bin"), Path("shared/out.bin"), "--from",
                                      "argb1555", "--to", "rgb565"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, "pixmoor-tool: " + Path("shared/out.bin") +
                         ": cannot write: The name is a link of another user in a shared "
                         "folder; it is not followed\n");
    EXPECT_EQ(Read("victim.bin"), Bytes({'o', 'l', 'd'}));
}

// The reports of a command whose output is standard output go to standard
// error, so that they cannot mix into the file.
TEST_F(Tool_Saves, ReportsMoveToStandardErrorWhenTheOutputIsStandardOutput) {
    // Makes a sheet first so that from-png has a real picture to write back to standard output.
    const Program_Result sheet =
        Program({"to-png", Path("bank.bin"), Path("sheet.png"), "--format", "argb1555"});
    ASSERT_EQ(sheet.Status, 0) << sheet.Err;
    const Program_Result back = Program(
        {"from-png", Path("sheet.png"), "-", "--format", "argb1555", "--transparent", "auto"});
    EXPECT_EQ(back.Status, 0) << back.Err;
    // Standard output must be exactly the original bank. The "Transparent colour" report must
    // appear on standard error instead.
    EXPECT_EQ(Bytes(back.Out.begin(), back.Out.end()), Read("bank.bin"));
    EXPECT_NE(back.Err.find("Transparent colour: "), std::string::npos) << back.Err;
}

// kill -9 at random moments of convert and to-c: the output is the old or the
// new file, whole; to-c's pair is old, new, or a new C file that refuses the
// old header; and no temporary file is left, but for the one name a kill
// between a replacement's own name and its rename can leave, which the next
// replacement of the target removes (unless it is killed itself before).
TEST_F(Tool_Saves, AKillAtAnyMomentLeavesWholeFilesAndNoLitter) {
    // 500 records make the runs long enough for random kills to land in the middle of writing.
    // k*131 wraps within 16 bits.
    std::vector<Record> big(500);
    for (std::size_t k = 0; k < big.size(); ++k)
        big[k].Words.assign(1024, static_cast<std::uint16_t>(k * 131));
    Write("big.bin", Bank_File(big));
    const std::vector<std::string> convert = {
        "convert", Path("big.bin"), Path("out.bin"), "--from", "argb1555", "--to", "rgb565"};
    const std::vector<std::string> to_c = {"to-c",     Path("big.bin"), Path("hero"), "--format",
                                           "argb1555", "--name",        "hero"};
    // The new outputs come from big.bin. The to-c run from bank.bin then leaves a different, old
    // pair on disk to restore before each kill.
    ASSERT_EQ(Program(convert).Status, 0);
    const Bytes new_out = Read("out.bin");
    ASSERT_EQ(Program(to_c).Status, 0);
    const Bytes new_h = Read("hero.h"), new_c = Read("hero.c");
    ASSERT_EQ(
        Program({"to-c", Path("bank.bin"), Path("hero"), "--format", "argb1555", "--name", "hero"})
            .Status,
        0);
    const Bytes old_h = Read("hero.h"), old_c = Read("hero.c");
    const Bytes old_out = {'o', 'l', 'd'};

    // A fixed seed makes the kill moments the same on every run of the test.
    std::mt19937 random(27);
    int cut = 0;
    const auto duration = [&](const std::vector<std::string>& args) {
        const auto start = std::chrono::steady_clock::now();
        Program(args);
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now() - start)
            .count();
    };
    for (const bool pair : {false, true}) {
        const auto& args = pair ? to_c : convert;
        std::vector<pid_t> killed;
        // The length in microseconds of one uninterrupted run. Each kill waits a random time from
        // 0 to that length.
        const long long full = duration(args);
        for (int run = 0; run < 25; ++run) {
            if (pair) {
                Write("hero.h", old_h);
                Write("hero.c", old_c);
            } else {
                Write("out.bin", old_out);
            }
            const std::string sink = Path("sink");
            // Output and error both go to one throwaway file, since only the files on disk are
            // checked.
            const pid_t child = Start(args, sink, sink);
            std::this_thread::sleep_for(
                std::chrono::microseconds(random() % static_cast<unsigned>(full + 1)));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            // A child that finished before the kill arrived is not counted. Its temporary names
            // must then already be gone.
            if (WIFSIGNALED(status)) {
                ++cut;
                killed.push_back(child);
            }
            fs::remove(sink);
            if (pair) {
                const Bytes h = Read("hero.h"), c = Read("hero.c");
                const bool both_old = h == old_h && c == old_c;
                const bool both_new = h == new_h && c == new_c;
                // Only an old header with a new C file is accepted as partial. A new header with
                // an old C file fails the check.
                const bool c_only = h == old_h && c == new_c; // refuses to compile
                EXPECT_TRUE(both_old || both_new || c_only) << "run " << run;
            } else {
                const Bytes out = Read("out.bin");
                EXPECT_TRUE(out == old_out || out == new_out) << "run " << run;
            }
            // A name left by a kill stays until a replacement that is not
            // killed itself before it looks removes it.
            for (const std::string& left : Litter())
                EXPECT_TRUE(std::any_of(killed.begin(), killed.end(),
                                        [&](pid_t pid) {
                                            // A leftover is allowed only if its name holds
                                            // ".pixmoor-<pid>-" for a pid that was killed.
                                            return left.find(".pixmoor-" + std::to_string(pid) +
                                                             "-") != std::string::npos;
                                        }))
                    << "run " << run << " left " << left;
        }
        // A whole run after the kills must remove every leftover name.
        ASSERT_EQ(Program(args).Status, 0);
        EXPECT_EQ(Litter(), std::vector<std::string>{}) << "after a whole run";
    }
    // Across the 50 runs, at least one kill must land before the program ends, or the test proved
    // nothing.
    EXPECT_GT(cut, 0) << "no run was cut short";
}

// A C file from one run and a header from another do not compile together.
TEST_F(Tool_Saves, APairFromTwoRunsDoesNotCompile) {
    // With no folder a, to-c fails with status 1, a write failure rather than a usage error.
    ASSERT_EQ(
        Run({"to-c", Path("bank.bin"), Path("a/hero"), "--format", "argb1555", "--name", "hero"})
            .Status,
        1); // no folder a
    fs::create_directory(Path("a"));
    fs::create_directory(Path("b"));
    ASSERT_EQ(
        Run({"to-c", Path("bank.bin"), Path("a/hero"), "--format", "argb1555", "--name", "hero"})
            .Status,
        0);
    ASSERT_EQ(
        Run({"to-c", Path("bank.bin"), Path("b/hero"), "--format", "rgb565", "--name", "hero"})
            .Status,
        0);
    // Points the compiler at the firmware headers the generated C file includes.
    const std::string firmware = " -I " + std::string(PIXMOOR_SOURCE_DIR) + "/firmware";
    const auto compile = [&](const std::string& folder) {
        // Compiles to /dev/null with warnings as errors. Error output is merged into the pipe so
        // the message can be searched.
        const std::string command = "cc -std=c99 -Wall -Werror -c -o /dev/null " + firmware + " " +
                                    Path(folder + "/hero.c") + " 2>&1";
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        // pclose gives the compiler's exit status, paired with everything it printed.
        return std::make_pair(::pclose(pipe), output);
    };
    EXPECT_EQ(compile("a").first, 0) << compile("a").second;
    // b's header comes from an rgb565 run. Placed beside a's argb1555 C file, the two must fail to
    // compile with the tool's own message.
    fs::copy_file(Path("b/hero.h"), Path("a/hero.h"), fs::copy_options::overwrite_existing);
    const auto [status, output] = compile("a");
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("hero.h and hero.c are from different runs of pixmoor-tool to-c"),
              std::string::npos)
        << output;
}

TEST_F(Tool_Saves, ToCRefusesSectionsWithoutValuesAndOverlongNames) {
    // Shared tail of every section refusal: sections for zero-initialised or uninitialised data
    // cannot hold pixel values.
    const std::string no_values =
        "\" is for zero-initialised or uninitialised data; the pixel words need a section that "
        "holds their values";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--section", ".bss"}, "--section: \".bss" + no_values},
        {{"--section", ".bss.sprites"}, "--section: \".bss.sprites" + no_values},
        {{"--section", ".sbss"}, "--section: \".sbss" + no_values},
        {{"--section", ".tbss"}, "--section: \".tbss" + no_values},
        {{"--section", ".noinit"}, "--section: \".noinit" + no_values},
        {{"--section", ".ram.noinit"}, "--section: \".ram.noinit" + no_values},
        {{"--section", "COMMON"}, "--section: \"COMMON" + no_values},
        {{"--section", std::string(5000, 's')},
         "--section: \"" + std::string(40, 's') + "...\" is longer than 64 characters"},
        {{"--name", "h" + std::string(40, 'e')},
         "--name: \"h" + std::string(39, 'e') + "...\" is longer than 40 characters"},
    };
    for (const auto& [extra, message] : cases) {
        std::vector<std::string> args = {"to-c", Path("bank.bin"), Path("hero"), "--format",
                                         "argb1555"};
        // Adds --name hero unless the case itself is about --name.
        if (extra[0] != "--name") args.insert(args.end(), {"--name", "hero"});
        args.insert(args.end(), extra.begin(), extra.end());
        const Result r = Run(args);
        // Refusals of arguments exit with 2 and point to the command's help. Neither output file
        // may appear.
        EXPECT_EQ(r.Status, 2) << message;
        EXPECT_EQ(r.Err, "pixmoor-tool to-c: " + message + " (see pixmoor-tool to-c --help)\n");
        EXPECT_FALSE(Exists("hero.h") || Exists("hero.c"));
    }
    // Sections that hold values, and names at the limit, are fine.
    for (const std::string section : {".rodata.sprites", ".qspi_bss_free", ".ext_flash"})
        EXPECT_EQ(Run({"to-c", Path("bank.bin"), Path("hero"), "--format", "argb1555", "--name",
                       "hero", "--section", section})
                      .Status,
                  0)
            << section;
    // h plus 39 e is exactly 40 characters, the largest name accepted.
    EXPECT_EQ(Run({"to-c", Path("bank.bin"), Path("hero"), "--format", "argb1555", "--name",
                   "h" + std::string(39, 'e')})
                  .Status,
              0);
}

TEST_F(Tool_Saves, ToCOutputMustNameTheFiles) {
    fs::create_directory(Path("gen"));
    // Each of these names ends in a folder, so it cannot give the base name for hero.h and hero.c.
    for (const std::string& out :
         std::vector<std::string>{".", "..", Path("gen") + "/.", Path("gen") + "/.."}) {
        const Result r =
            Run({"to-c", Path("bank.bin"), out, "--format", "argb1555", "--name", "hero"});
        EXPECT_EQ(r.Status, 2) << out;
        EXPECT_EQ(r.Err, "pixmoor-tool to-c: OUT: \"" + out +
                             "\" names a folder; give the files' name too, such as gen/hero (see "
                             "pixmoor-tool to-c --help)\n");
    }
    // Checks that no "..h" was made, neither in the test folder nor in the current folder.
    EXPECT_FALSE(Exists("..h") || Exists("gen/..h") || fs::exists("..h"));
}

// Every name and value a message quotes shows its control bytes and bytes
// that are not UTF-8 escaped, on one line.
TEST_F(Tool_Saves, NamesWithControlBytesCannotForgeMessages) {
    // The name holds escape sequences, a bell, a newline and a byte that is not UTF-8. shown is
    // how every message must print it, with each such byte written as \x and two uppercase hex
    // digits.
    const std::string evil = "evil\x1b]0;title\x07\x1b[2J\nforged: \xff";
    const std::string shown = "evil\\x1B]0;title\\x07\\x1B[2J\\x0Aforged: \\xFF";
    const std::string bank = Path("bank.bin");
    // A folder and a copy of the bank under the hostile name, for messages that quote paths
    // through it.
    fs::create_directory(Path(evil));
    fs::copy_file(bank, Path(evil + "/bank.bin"));
    struct Case {
        std::vector<std::string> args;
        // Each "@" stands for the test folder followed by a slash and is filled in before
        // comparing.
        std::string line; // "@" is the test's folder with a slash
    } cases[] = {
        {{"info", Path(evil), "--format", "rgb565"},
         "pixmoor-tool: @" + shown + ": This is a folder, not a file\n"},
        {{"convert", bank, Path(evil + "/no/out.bin"), "--from", "argb1555", "--to", "rgb565"},
         "pixmoor-tool: @" + shown + "/no/out.bin: cannot write: the folder @" + shown +
             "/no/ does not exist\n"},
        {{"convert", Path(evil + "/bank.bin"), Path("x.bin"), "--from", "rgb565", "--to", "rgb565"},
         "pixmoor-tool: @" + shown +
             "/bank.bin: warning: read as RGB565, but its words look like ARGB1555: all 40960 "
             "words have bit 15 set, as the opaque words of an ARGB1555 file do; as RGB565 "
             "every pixel would have red of 128 or more\n"},
        {{"convert", bank, Path(evil), "--from", "argb1555", "--to", "rgb565"},
         "pixmoor-tool: @" + shown + ": cannot write: This is a folder, not a file\n"},
        {{"to-c", bank, Path("hero"), "--format", "rgb565", "--name", evil},
         "pixmoor-tool to-c: --name: \"" + shown +
             "\" is not a C name (a letter, then letters, digits and _) (see pixmoor-tool to-c "
             "--help)\n"},
        {{"to-c", bank, Path("hero"), "--format", "rgb565", "--name", "n", "--section", evil},
         "pixmoor-tool to-c: --section: \"" + shown +
             "\" is not a section name (letters, digits, ., _ and $) (see pixmoor-tool to-c "
             "--help)\n"},
        {{"to-c", bank, Path(evil + "/x\x1b"), "--format", "rgb565", "--name", "n"},
         "pixmoor-tool to-c: OUT: \"x\\x1B.h\" is not a name a C file can include (letters, "
         "digits, ., -, _ and +) (see pixmoor-tool to-c --help)\n"},
        {{"convert", bank, "x", "--from", evil, "--to", "rgb565"},
         "pixmoor-tool convert: --from: \"" + shown +
             "\" is neither argb1555 nor rgb565 (see pixmoor-tool convert --help)\n"},
        {{"convert", bank, "x", evil, "--from", "rgb565", "--to", "rgb565"},
         "pixmoor-tool convert: unexpected argument \"" + shown +
             "\" (see pixmoor-tool convert --help)\n"},
        {{"convert", bank, "x", "--" + evil, "1"},
         "pixmoor-tool convert: unknown option --" + shown +
             " (see pixmoor-tool convert --help)\n"},
        {{evil}, "pixmoor-tool: unknown command \"" + shown + "\" (see pixmoor-tool --help)\n"},
    };
    const std::string folder = dir_.string() + "/";
    for (const Case& c : cases) {
        std::string line;
        for (const char ch : c.line)
            line += ch == '@' ? folder : std::string(1, ch);
        const Result r = Run(c.args);
        EXPECT_EQ(r.Err, line);
        // Only the warning case may exit with 0; every other case must fail.
        EXPECT_EQ(r.Status == 0, line.find(": warning: ") != std::string::npos) << line;
    }
    // A report names the file the same way.
    const Result info = Run({"info", Path(evil + "/bank.bin"), "--format", "argb1555"});
    // Only the first line of info's report is compared: the file's name, escaped the same way.
    EXPECT_EQ(info.Out.substr(0, info.Out.find('\n') + 1),
              "File: " + folder + shown + "/bank.bin\n");
}

} // namespace
} // namespace pixmoor::tool::test
