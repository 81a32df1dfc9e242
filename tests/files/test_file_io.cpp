/*
 * Tests the file helpers. IO_Error_Message turns an errno into a message, Read_Text_File and
 * Read_Bank_File read whole files, and Replace_File writes through a File_Writer that a test can
 * subclass to fail. Bank_Buffer must read exactly what Read_Bank_File reads. The Folder fixture
 * gives each test a temporary folder, where Names lets a test prove a replace left no extra file
 * and Get reads results back independently.
 */
#include "files/file_io.h"

#include "../temp_folder.h"
#include "core/error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace pixmoor::files {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class Folder : public ::testing::Test {
  protected:
    std::string Path(const std::string& name) const { return folder_.Path(name); }

    void Put(const std::string& name, const Bytes& bytes) const { folder_.Put(name, bytes); }

    // Reads with a plain stream instead of the code under test, so checks on Replace_File do not
    // depend on Read_Text_File.
    Bytes Get(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    // Lists top-level entries only; comparing them with the expected names shows that no temporary
    // file was left behind.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    test_support::Temp_Folder folder_;
    // Declared after folder_, so folder_ already exists when its Dir() initialises this member.
    fs::path dir = folder_.Dir();
};

// Only Error is caught; any other exception escapes and fails the test.
std::string Message_Of(auto&& operation) {
    try {
        operation();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

const Bytes old_bytes = {1, 2, 3, 4, 5};

// Byte i is i * 7 mod 256, and at 100000 bytes it is far longer than old_bytes, so a partial write
// matches neither.
Bytes New_Bytes() {
    Bytes bytes(100000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    return bytes;
}

TEST(IO_Error_Message, NamesTheFailure) {
    // A number with no name is shown zero-padded to at least three digits, as 005 and 018 show
    // beside 1234.
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "File not found"},
        {ENOTDIR, "Invalid filename"},
        {ENAMETOOLONG, "Invalid filename"},
        {EMFILE, "Too many open files"},
        {ENFILE, "Too many open files"},
        {EACCES, "Access denied"},
        {EROFS, "Access denied"},
        {EISDIR, "Access denied"},
        {EBADF, "Invalid file handle"},
        {ENOSPC, "Disk Full"},
        {EDQUOT, "Disk Full"},
        {EIO, "Unknown Run-Time error : 005"},
        {EXDEV, "Unknown Run-Time error : 018"},
        {1234, "Unknown Run-Time error : 1234"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(IO_Error_Message(number), text) << number;
}

TEST_F(Folder, ReadGivesTheWholeFileOrTheMessage) {
    Put("bank.bin", New_Bytes());
    EXPECT_EQ(Read_Text_File(Path("bank.bin")), New_Bytes());
    Put("empty.bin", {});
    EXPECT_TRUE(Read_Text_File(Path("empty.bin")).empty());

    // A path through a regular file and a 300-character name both map to Invalid filename; a
    // folder gets its own message.
    const std::pair<std::string, const char*> cases[] = {
        {Path("missing.bin"), "File not found"},
        {dir.string(), "This is a folder, not a file"},
        {Path("bank.bin/inside"), "Invalid filename"},
        {Path(std::string(300, 'x')), "Invalid filename"},
        {"", "Invalid filename"},
    };
    for (const auto& [path, text] : cases)
        EXPECT_EQ(Message_Of([&] { Read_Text_File(path); }), text) << path;
}

TEST_F(Folder, ReadOnlyFileLoads) {
    Put("locked.bin", old_bytes);
    // Only read bits remain, so the read must not ask for write access.
    fs::permissions(Path("locked.bin"), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(Read_Text_File(Path("locked.bin")), old_bytes);
}

TEST_F(Folder, ReplaceWritesExactlyTheBytesAndLeavesNothingElse) {
    Replace_File(Path("new.bin"), New_Bytes());
    EXPECT_EQ(Get("new.bin"), New_Bytes());

    Put("old.bin", old_bytes);
    // The replaced file keeps its permission bits, and only the two files remain in the folder.
    fs::permissions(Path("old.bin"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Replace_File(Path("old.bin"), New_Bytes());
    EXPECT_EQ(Get("old.bin"), New_Bytes());
    EXPECT_EQ(fs::status(Path("old.bin")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(), (std::set<std::string>{"new.bin", "old.bin"}));
}

TEST_F(Folder, ReplaceThroughALinkKeepsTheLink) {
    Put("real.bin", old_bytes);
    fs::create_symlink("real.bin", dir / "link.bin");
    // The bytes reach the link's target, and the link itself is not replaced by a file.
    Replace_File(Path("link.bin"), New_Bytes());
    EXPECT_TRUE(fs::is_symlink(dir / "link.bin"));
    EXPECT_EQ(Get("real.bin"), New_Bytes());
}

// Writes the first `allowed` bytes (a short write), then fails with `error`;
// with fail_flush set, every write succeeds and the flush fails.
class Failing_Writer : public File_Writer {
  public:
    Failing_Writer(std::size_t allowed, int error, bool fail_flush = false)
        : allowed_(allowed), error_(error), fail_flush_(fail_flush) {}
    // Before the limit, each call passes at most the bytes still allowed. A 100000-byte write with
    // allowed 50000 writes 50000, and the next call fails with error_ in errno. With fail_flush_,
    // every write passes whole and only Flush fails.
    long Write(int fd, const std::uint8_t* data, std::size_t size) override {
        if (!fail_flush_ && written_ >= allowed_) {
            errno = error_;
            return -1;
        }
        const std::size_t n = fail_flush_ ? size : std::min(size, allowed_ - written_);
        const long done = File_Writer::Write(fd, data, n);
        // Only the bytes the base writer reports as written count toward the limit.
        if (done > 0) written_ += static_cast<std::size_t>(done);
        return done;
    }
    int Flush(int fd) override {
        if (!fail_flush_) return File_Writer::Flush(fd);
        errno = error_;
        return -1;
    }

  private:
    std::size_t allowed_, written_ = 0;
    int error_;
    bool fail_flush_;
};

TEST_F(Folder, FailedReplaceKeepsTheOldFileAndRemovesTheNewOne) {
    struct Case {
        const char* name;
        Failing_Writer writer;
        const char* message;
    } cases[] = {
        {"disk full half-way", Failing_Writer(50000, ENOSPC), "Disk Full"},
        {"failing at once", Failing_Writer(0, EIO), "Unknown Run-Time error : 005"},
        {"flush fails", Failing_Writer(0, EIO, true), "Unknown Run-Time error : 005"},
    };
    // Each case starts from the five old bytes; after the failure those bytes must remain and no
    // other file may appear.
    for (auto& c : cases) {
        Put("bank.bin", old_bytes);
        EXPECT_EQ(Message_Of([&] { Replace_File(Path("bank.bin"), New_Bytes(), c.writer); }),
                  c.message)
            << c.name;
        EXPECT_EQ(Get("bank.bin"), old_bytes) << c.name;
        EXPECT_EQ(Names(), std::set<std::string>{"bank.bin"}) << c.name;
    }
    // When no file existed beforehand, a failed replace leaves none.
    Failing_Writer full(10, ENOSPC);
    EXPECT_EQ(Message_Of([&] { Replace_File(Path("fresh.bin"), New_Bytes(), full); }), "Disk Full");
    EXPECT_EQ(Names(), std::set<std::string>{"bank.bin"});
}

TEST_F(Folder, ReplaceRefusesWhatItCannotCreate) {
    fs::create_directory(dir / "sub");
    const std::pair<std::string, const char*> cases[] = {
        {Path("nowhere/bank.bin"), "File not found"},
        {Path("sub"), "Access denied"},
        {"", "Invalid filename"},
    };
    // A missing parent folder, a path that is a folder and an empty path are all refused, and
    // nothing is created in the folder or in sub.
    for (const auto& [path, text] : cases)
        EXPECT_EQ(Message_Of([&] { Replace_File(path, old_bytes); }), text) << path;
    EXPECT_EQ(Names(), std::set<std::string>{"sub"});
    EXPECT_TRUE(fs::is_empty(dir / "sub"));
}

// The huge-page buffer of a conversion reads exactly what a bank load reads.
TEST_F(Folder, BankBufferReadsWhatABankLoadReads) {
    // Builds a little-endian count word, count records of 2052 bytes and the extra bytes, all
    // filled with 0x5A. Several cases are files a decode would refuse, and the buffer must match
    // the plain read for those too.
    const auto bank = [](std::size_t count, std::size_t extra) {
        Bytes bytes = {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)};
        bytes.resize(2 + count * 2052 + extra, 0x5A);
        return bytes;
    };
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"one byte", {7}},
        {"count 0", bank(0, 100)},
        {"count 501", bank(501, 0)},
        {"one sprite", bank(1, 0)},
        {"short of its count",
         [&] {
             Bytes b = bank(3, 0);
             b.resize(b.size() - 1);
             return b;
         }()},
        {"padded after its records", bank(2, 5000)},
        {"a full bank", bank(500, 0)},
    };
    for (const auto& [what, bytes] : cases) {
        Put("bank.bin", bytes);
        const Bank_File_Read plain = Read_Bank_File(Path("bank.bin"));
        const Bank_Buffer buffer(Path("bank.bin"));
        EXPECT_EQ(Bytes(buffer.Bytes().begin(), buffer.Bytes().end()), plain.Bytes) << what;
        EXPECT_EQ(buffer.File_Size(), plain.File_Size) << what;
    }
    // Failures carry the same messages Read_Text_File gives.
    EXPECT_EQ(Message_Of([&] { Bank_Buffer(Path("missing.bin")); }), "File not found");
    EXPECT_EQ(Message_Of([&] { Bank_Buffer(dir.string()); }), "This is a folder, not a file");
}

} // namespace
} // namespace pixmoor::files
