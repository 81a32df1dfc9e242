// What a save does to what its name stands for: regular files, links of
// every kind, devices, FIFOs, sockets, folders, read-only and full folders,
// as root and as an ordinary user; and that it keeps a file's owner, group
// and permission bits.

#include "../run_as.h"
#include "../unusual_targets.h"
#include "core/error.h"
#include "files/file_io.h"
#include "files/safe_save.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <thread>

namespace pixmoor::files {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using namespace pixmoor::test_support;

const Bytes Old = {'o', 'l', 'd'};

Bytes New_Bytes() {
    Bytes bytes(100000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13);
    return bytes;
}

void Put(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

Bytes Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The message of a save, or "" when it succeeds.
std::string Save(const std::string& path, const Bytes& bytes) {
    try {
        Replace_File(path, bytes);
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

struct stat Lstat(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

class Safe_Save : public ::testing::Test {
  public:
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pixmoor_save_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Every test user may work in it.
        fs::permissions(dir_, fs::perms::all);
        old_mask_ = ::umask(022);
    }
    void TearDown() override {
        ::umask(old_mask_);
        fs::remove_all(dir_);
    }
    std::set<std::string> Names(const std::string& folder = "") const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.empty() ? dir_ : fs::path(folder)))
            names.insert(e.path().filename().string());
        return names;
    }

    fs::path dir_;
    mode_t old_mask_ = 0;
};

// A target made fresh for each run (by the user who then saves), the name
// saved to, and what must hold after a save that succeeded.
struct Target_Case {
    const char* what;
    std::string target; // in the test's folder unless absolute
    std::function<void(Safe_Save&)> make;
    const char* as_root; // the message, "" for success
    const char* as_user;
    std::function<void(Safe_Save&)> check = nullptr;
};

// Names a save may have left behind: its temporary files start with a dot.
std::vector<std::string> Litter(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.path().filename().string().front() == '.') found.push_back(e.path().string());
    return found;
}

TEST_F(Safe_Save, EveryKindOfTargetAsRootAndAsAnOrdinaryUser) {
    const Bytes bytes = New_Bytes();
    const auto is_new = [&](const std::string& path) { EXPECT_EQ(Get(path), bytes) << path; };
    const std::vector<Target_Case> cases = {
        {"a regular file keeps its bits", "t.bin",
         [](Safe_Save& t) {
             Put(t.Path("t.bin"), Old);
             ::chmod(t.Path("t.bin").c_str(), 0640);
         },
         "", "",
         [&](Safe_Save& t) {
             is_new(t.Path("t.bin"));
             EXPECT_EQ(Lstat(t.Path("t.bin")).st_mode & 07777, 0640u);
         }},
        {"a new file gets the umask's bits", "t.bin", [](Safe_Save&) {}, "", "",
         [&](Safe_Save& t) {
             is_new(t.Path("t.bin"));
             EXPECT_EQ(Lstat(t.Path("t.bin")).st_mode & 07777, 0644u);
         }},
        {"a link is written through and kept", "t.bin",
         [](Safe_Save& t) {
             Put(t.Path("real.bin"), Old);
             fs::create_symlink("real.bin", t.Path("t.bin"));
         },
         "", "",
         [&](Safe_Save& t) {
             EXPECT_TRUE(fs::is_symlink(t.Path("t.bin")));
             is_new(t.Path("real.bin"));
         }},
        {"a dangling link gets the file it names", "t.bin",
         [](Safe_Save& t) {
             fs::create_directory(t.Path("sub"));
             fs::create_symlink("sub/../sub/made.bin", t.Path("t.bin"));
         },
         "", "",
         [&](Safe_Save& t) {
             EXPECT_TRUE(fs::is_symlink(t.Path("t.bin")));
             is_new(t.Path("sub/made.bin"));
         }},
        {"a chain of links", "t.bin",
         [](Safe_Save& t) {
             Put(t.Path("real.bin"), Old);
             fs::create_symlink(t.Path("real.bin"), t.Path("one"));
             fs::create_symlink("one", t.Path("t.bin"));
         },
         "", "",
         [&](Safe_Save& t) {
             EXPECT_TRUE(fs::is_symlink(t.Path("one")) && fs::is_symlink(t.Path("t.bin")));
             is_new(t.Path("real.bin"));
         }},
        {"a link loop", "t.bin", [](Safe_Save& t) { fs::create_symlink("t.bin", t.Path("t.bin")); },
         "Invalid filename", "Invalid filename"},
        {"a character device is written into", "/dev/null", [](Safe_Save&) {}, "", "",
         [](Safe_Save&) { EXPECT_TRUE(S_ISCHR(Lstat("/dev/null").st_mode)); }},
        {"a FIFO without a reader", "t.bin",
         [](Safe_Save& t) { ::mkfifo(t.Path("t.bin").c_str(), 0666); },
         "No program reads from this pipe (FIFO)", "No program reads from this pipe (FIFO)",
         [](Safe_Save& t) { EXPECT_TRUE(S_ISFIFO(Lstat(t.Path("t.bin")).st_mode)); }},
        {"a socket", "t.sock", [](Safe_Save& t) { test_support::Make_Socket(t.Path("t.sock")); },
         "This is a socket; a file cannot be written into it",
         "This is a socket; a file cannot be written into it",
         [](Safe_Save& t) { EXPECT_TRUE(S_ISSOCK(Lstat(t.Path("t.sock")).st_mode)); }},
        {"a folder", "t.bin", [](Safe_Save& t) { fs::create_directory(t.Path("t.bin")); },
         "Access denied", "Access denied"},
        {"a file in a read-only folder", "ro/t.bin",
         [](Safe_Save& t) {
             fs::create_directory(t.Path("ro"));
             Put(t.Path("ro/t.bin"), Old);
             ::chmod(t.Path("ro").c_str(), 0555);
         },
         "", "Access denied", [&](Safe_Save& t) { is_new(t.Path("ro/t.bin")); }},
        {"a read-only file", "t.bin",
         [](Safe_Save& t) {
             Put(t.Path("t.bin"), Old);
             ::chmod(t.Path("t.bin").c_str(), 0444);
         },
         "", "Access denied", [&](Safe_Save& t) { is_new(t.Path("t.bin")); }},
    };

    const auto run = [&](const Target_Case& c, bool as_user) {
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        fs::permissions(dir_, fs::perms::all);
        const std::string path = c.target.front() == '/' ? c.target : Path(c.target);
        const auto make_and_save = [&] {
            c.make(*this);
            return Save(path, bytes);
        };
        const std::string message =
            as_user ? Run_As(Test_User, Test_Group, {}, make_and_save) : make_and_save();
        const std::string who = std::string(c.what) + (as_user ? " (user)" : " (root)");
        const std::string expected = as_user ? c.as_user : c.as_root;
        EXPECT_EQ(message, expected) << who;
        if (expected.empty() && c.check) c.check(*this);
        std::error_code no_file;
        if (!expected.empty() && fs::is_regular_file(path, no_file)) {
            EXPECT_EQ(Get(path), Old) << who;
        }
        EXPECT_EQ(Litter(dir_), std::vector<std::string>{}) << who;
    };
    for (const Target_Case& c : cases)
        run(c, false);
    if (!Is_Root()) {
        GTEST_SKIP() << "the cases as another user need root to switch users";
    }
    for (const Target_Case& c : cases)
        run(c, true);
}

TEST_F(Safe_Save, AFifoWithAReaderGetsTheBytes) {
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    Bytes read;
    std::thread reader([&] { read = Get(Path("pipe")); });
    // The reader may not have opened it yet: the save is then refused, and
    // tried again.
    std::string message;
    for (int attempt = 0; attempt < 200; ++attempt) {
        message = Save(Path("pipe"), New_Bytes());
        if (message.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reader.join();
    EXPECT_EQ(message, "");
    EXPECT_EQ(read, New_Bytes());
    EXPECT_TRUE(S_ISFIFO(Lstat(Path("pipe")).st_mode));
}

// A link in a sticky folder that every user may write (such as /tmp) is
// followed only by its owner or when the folder's owner owns it, as the
// system's protected-links rule has it; others get a message.
TEST_F(Safe_Save, ALinkOfAnotherUserInASharedFolderIsNotFollowed) {
    if (!Is_Root()) GTEST_SKIP() << "needs root to plant a link owned by another user";
    fs::create_directory(Path("shared"));
    ::chmod(Path("shared").c_str(), 01777);
    Put(Path("victim.bin"), Old);
    ::chmod(Path("victim.bin").c_str(), 0666);
    const std::string link = Path("shared/t.bin");
    fs::create_symlink(Path("victim.bin"), link);
    ASSERT_EQ(::lchown(link.c_str(), Other_User, Other_User), 0);

    const std::string refused = "The name is a link of another user in a shared folder; it is "
                                "not followed";
    EXPECT_EQ(Save(link, New_Bytes()), refused) << "root";
    EXPECT_EQ(Run_As(Test_User, Test_Group, {}, [&] { return Save(link, New_Bytes()); }), refused)
        << "another user";
    EXPECT_EQ(Get(Path("victim.bin")), Old);
    EXPECT_TRUE(fs::is_symlink(link));
    // Its owner follows it.
    EXPECT_EQ(Run_As(Other_User, Other_User, {}, [&] { return Save(link, New_Bytes()); }), "");
    EXPECT_EQ(Get(Path("victim.bin")), New_Bytes());
}

TEST_F(Safe_Save, OwnerAndGroupAreKeptWhereTheyMayBe) {
    if (!Is_Root()) GTEST_SKIP() << "needs root to give files to other users and groups";
    // Root keeps both.
    Put(Path("theirs.bin"), Old);
    ::chown(Path("theirs.bin").c_str(), Test_User, Test_Group);
    ::chmod(Path("theirs.bin").c_str(), 0640);
    EXPECT_EQ(Save(Path("theirs.bin"), New_Bytes()), "");
    struct stat info = Lstat(Path("theirs.bin"));
    EXPECT_EQ(info.st_uid, Test_User);
    EXPECT_EQ(info.st_gid, Test_Group);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // A member of a shared file's group keeps the group; the file becomes
    // the member's, as no one else may give it away.
    Put(Path("shared.bin"), Old);
    ::chown(Path("shared.bin").c_str(), Other_User, Shared_Group);
    ::chmod(Path("shared.bin").c_str(), 0664);
    EXPECT_EQ(Run_As(Test_User, Test_Group, {Shared_Group},
                     [&] { return Save(Path("shared.bin"), New_Bytes()); }),
              "");
    info = Lstat(Path("shared.bin"));
    EXPECT_EQ(info.st_uid, Test_User);
    EXPECT_EQ(info.st_gid, Shared_Group);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    EXPECT_EQ(Get(Path("shared.bin")), New_Bytes());
}

TEST_F(Safe_Save, AFullFolderKeepsTheOldFileAndNoLitter) {
    const std::string full = Path("full");
    fs::create_directory(full);
    if (::mount("pixmoor-test", full.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    Put(full + "/t.bin", Old);
    EXPECT_EQ(Save(full + "/t.bin", New_Bytes()), "Disk Full");
    EXPECT_EQ(Get(full + "/t.bin"), Old);
    EXPECT_EQ(Names(full), std::set<std::string>{"t.bin"});
    EXPECT_EQ(Save(full + "/new.bin", New_Bytes()), "Disk Full");
    EXPECT_EQ(Names(full), std::set<std::string>{"t.bin"});
    ::umount(full.c_str());
}

// A kill between a replacement's own name and its rename leaves that name;
// the next replacement of the target removes it when its process is gone,
// and leaves names of live processes, links and other targets' names alone.
TEST_F(Safe_Save, AReplacementRemovesNamesThatKilledSavesLeft) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = ".t.bin.pixmoor-" + std::to_string(gone) + "-0";
    const std::string live = ".t.bin.pixmoor-1-0"; // init outlives the test
    const std::string linked = ".t.bin.pixmoor-" + std::to_string(gone) + "-1";
    const std::string other = ".u.bin.pixmoor-" + std::to_string(gone) + "-0";
    for (const std::string& name : {dead, live, other})
        Put(Path(name), Old);
    fs::create_symlink(Path("u.bin"), Path(linked));
    Put(Path("t.bin"), Old);
    EXPECT_EQ(Save(Path("t.bin"), New_Bytes()), "");
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"t.bin", live, linked, other}));
}

// Kills its own process once the new file is complete under its hidden
// name, before the rename.
class Killed_Before_Rename : public File_Writer {
  public:
    void Before_Rename() override { ::kill(::getpid(), SIGKILL); }
};

// Every name under folder, as a path relative to it.
std::set<std::string> Tree(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(e.path(), folder).string());
    return names;
}

// A save killed between its write and its rename leaves the target as it
// was and one complete copy under a hidden name beside the file it replaces,
// named after the killed process; the next save over the target removes it.
TEST_F(Safe_Save, AKillBeforeTheRenameLeavesOneHiddenCopyTheNextSaveRemoves) {
    struct Kill_Case {
        const char* what;
        std::string saved; // the name saved to
        std::string file;  // the file it stands for
    };
    const std::vector<Kill_Case> cases = {
        {"a file", "t.bin", "t.bin"},
        {"a link to a file in another folder", "links/t.bin", "data/real.bin"},
    };
    const Bytes killed = New_Bytes();
    const Bytes newest(300, 7);
    for (const Kill_Case& c : cases) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "links");
        fs::create_directories(dir_ / "data");
        Put(Path(c.file), Old);
        if (c.saved != c.file) fs::create_symlink("../" + c.file, Path(c.saved));
        const std::set<std::string> before = Tree(dir_);

        const pid_t child = ::fork();
        if (child == 0) {
            Killed_Before_Rename writer;
            try {
                Save_File(Path(c.saved), killed, writer);
            } catch (...) {
            }
            ::_exit(1); // the kill never came
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.what;

        EXPECT_EQ(Get(Path(c.file)), Old) << c.what;
        std::set<std::string> left;
        std::ranges::set_difference(Tree(dir_), before, std::inserter(left, left.end()));
        ASSERT_EQ(left.size(), 1u) << c.what;
        const fs::path file(c.file);
        const std::string hidden_prefix =
            (file.parent_path() /
             ("." + file.filename().string() + ".pixmoor-" + std::to_string(child) + "-"))
                .string();
        const std::string hidden = *left.begin();
        EXPECT_TRUE(hidden.starts_with(hidden_prefix) && hidden.size() > hidden_prefix.size() &&
                    std::ranges::all_of(hidden.substr(hidden_prefix.size()),
                                        [](char d) { return d >= '0' && d <= '9'; }))
            << c.what << ": " << hidden;
        EXPECT_EQ(Get(Path(hidden)), killed) << c.what;

        EXPECT_EQ(Save(Path(c.saved), newest), "") << c.what;
        EXPECT_EQ(Get(Path(c.file)), newest) << c.what;
        EXPECT_EQ(Tree(dir_), before) << c.what;
        EXPECT_EQ(fs::is_symlink(Path(c.saved)), c.saved != c.file) << c.what;
    }
}

// Where no unnamed file can be named (no /proc in a sandbox), a named one
// takes its place, and is gone after a failure too.
TEST_F(Safe_Save, WithoutUnnamedFilesANamedOneServesAndGoes) {
    if (!Is_Root()) GTEST_SKIP() << "needs root to hide /proc in a namespace of its own";
    Put(Path("t.bin"), Old);
    fs::create_directory(Path("full"));
    const std::string result = Run_In_Child(
        [&] {
            return ::unshare(CLONE_NEWNS) == 0 &&
                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::umount2("/proc", MNT_DETACH) == 0 &&
                   ::mount("pixmoor-test", Path("full").c_str(), "tmpfs", 0, "size=64k") == 0;
        },
        [&] {
            return Save(Path("t.bin"), New_Bytes()) + "|" + Save(Path("new.bin"), New_Bytes()) +
                   "|" + Save(Path("full/t.bin"), New_Bytes());
        });
    if (result == "(could not prepare)") GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(result, "||Disk Full");
    EXPECT_EQ(Get(Path("t.bin")), New_Bytes());
    EXPECT_EQ(Get(Path("new.bin")), New_Bytes());
    EXPECT_EQ(Litter(dir_), std::vector<std::string>{});
}

// Two saves prepared in full and then placed: until Place nothing shows.
TEST_F(Safe_Save, APreparedSaveShowsNothingUntilPlaced) {
    Put(Path("a.bin"), Old);
    File_Writer writer;
    const Bytes bytes = New_Bytes();
    {
        Prepared_Save a(Path("a.bin"), bytes, writer);
        Prepared_Save b(Path("b.bin"), bytes, writer);
        EXPECT_EQ(Get(Path("a.bin")), Old);
        EXPECT_EQ(Names(), std::set<std::string>{"a.bin"});
        b.Place();
        EXPECT_EQ(Get(Path("b.bin")), bytes);
    } // a is dropped unplaced
    EXPECT_EQ(Get(Path("a.bin")), Old);
    EXPECT_EQ(Names(), (std::set<std::string>{"a.bin", "b.bin"}));
}

} // namespace
} // namespace pixmoor::files
