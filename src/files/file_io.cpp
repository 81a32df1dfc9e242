#include "files/file_io.h"

#include "core/error.h"
#include "files/binary_bank.h"
#include "files/byte_order.h"
#include "files/file_kind.h"
#include "files/safe_save.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pixmoor::files {

namespace {

[[noreturn]] void Fail(int error_number) {
    throw Error(IO_Error_Message(error_number));
}

// A name with a NUL in it would name another file than the one asked for.
void Check_Name(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) throw Error("Invalid filename");
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now and reports close's own failure (a delayed write error).
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// Why a file that is not a regular file is not read.
std::string Not_Regular_Message(mode_t mode) {
    if (S_ISDIR(mode)) return "This is a folder, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "This is a device, not a regular file";
    if (S_ISFIFO(mode)) return "This is a pipe (FIFO), not a regular file";
    if (S_ISSOCK(mode)) return "This is a socket, not a regular file";
    return "This is not a regular file";
}

// The name is looked at first, so that a device or a FIFO is not even
// opened; the open itself cannot block either.
int Open_Regular(const std::string& path) {
    Check_Name(path);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) Fail(errno);
    if (!S_ISREG(info.st_mode)) throw Error(Not_Regular_Message(info.st_mode));
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) Fail(errno);
    return fd;
}

// A regular file open for reading, looked at again once open in case the
// name was replaced in between.
class Input_File {
  public:
    explicit Input_File(const std::string& path) : file_(Open_Regular(path)) {
        struct stat info {};
        if (::fstat(file_.Get(), &info) != 0) Fail(errno);
        if (!S_ISREG(info.st_mode)) throw Error(Not_Regular_Message(info.st_mode));
        size_ = static_cast<std::uint64_t>(info.st_size);
    }

    std::uint64_t Size() const { return size_; }

    // Appends up to `count` more bytes to `bytes`; fewer only at the end of
    // the file (which may have shrunk since it was opened).
    void Read(std::size_t count, std::vector<std::uint8_t>& bytes) {
        const std::size_t start = bytes.size();
        bytes.resize(start + count);
        bytes.resize(start + Read_Into(bytes.data() + start, count));
    }

    // Reads up to `count` bytes to `at`; returns how many.
    std::size_t Read_Into(std::uint8_t* at, std::size_t count) {
        const long n = Read_Up_To(file_.Get(), at, count);
        if (n < 0) Fail(errno);
        return static_cast<std::size_t>(n);
    }

  private:
    Descriptor file_;
    std::uint64_t size_ = 0;
};

// "4 MiB" for whole mebibytes, else the number of bytes.
std::string Size_Text(std::size_t bytes) {
    constexpr std::size_t mebibyte = 1024 * 1024;
    if (bytes % mebibyte == 0) return std::to_string(bytes / mebibyte) + " MiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

std::vector<std::uint8_t> Read_File_Bytes(const std::string& path, std::size_t limit,
                                          const std::string& kind) {
    Input_File file(path);
    const auto too_large = [&] {
        return Error("The file is larger than " + Size_Text(limit) + ", the limit for " + kind);
    };
    if (file.Size() > limit) throw too_large();
    // The size the system reports can be wrong (a file still growing, or
    // one of /proc): read to the end, but never past the limit.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(file.Size()));
    file.Read(static_cast<std::size_t>(file.Size()), bytes);
    while (bytes.size() <= limit) {
        const std::size_t before = bytes.size();
        file.Read(std::min<std::size_t>(65536, limit + 1 - before), bytes);
        if (bytes.size() == before) return bytes;
    }
    throw too_large();
}

std::vector<std::uint8_t> Read_Text_File(const std::string& path) {
    return Read_File_Bytes(path, Text_File_Limit, "text sprite files");
}

namespace {

// A file the count rules out may be something else altogether: a picture
// or a text sprite file is named, with what reads it.
void Refuse_Other_Kinds(Input_File& file, const std::uint8_t* count) {
    std::vector<std::uint8_t> head(count, count + 2);
    file.Read(File_Kind_Head_Bytes - head.size(), head);
    const std::string message = Not_A_Bank_Message(Kind_Of(head));
    if (!message.empty()) throw Error(message);
}

// The length of the file a bank load reads, from its first two bytes: the
// records its count announces or, when the count or the file's length rules
// the file out, nothing more than the count (unless the file is another kind
// of file, which is refused).
std::size_t Bank_Bytes_To_Read(Input_File& file, const std::uint8_t* head,
                               std::uint64_t file_size) {
    const std::size_t count = Read_U16_Le(head);
    const std::size_t need = Bank_File_Bytes(count);
    if (count == 0 || count > static_cast<std::size_t>(Bank_Size) || file_size < need) {
        Refuse_Other_Kinds(file, head);
        return 2;
    }
    return need;
}

} // namespace

Bank_File_Read Read_Bank_File(const std::string& path) {
    Input_File file(path);
    Bank_File_Read read;
    read.File_Size = file.Size();
    file.Read(2, read.Bytes);
    if (read.Bytes.size() < 2) return read;
    const std::size_t need = Bank_Bytes_To_Read(file, read.Bytes.data(), read.File_Size);
    read.Bytes.reserve(need);
    file.Read(need - 2, read.Bytes);
    return read;
}

Bank_Buffer::Bank_Buffer(const std::string& path)
    : page_(Allocate_Large_Page()), data_(static_cast<std::uint8_t*>(page_.get())) {
    static_assert(Bank_File_Bytes(Bank_Size) <= Large_Page_Bytes);
    Input_File file(path);
    file_size_ = file.Size();
    size_ = file.Read_Into(data_, 2);
    if (size_ < 2) return;
    const std::size_t need = Bank_Bytes_To_Read(file, data_, file_size_);
    size_ += file.Read_Into(data_ + 2, need - 2);
}

void Replace_File(const std::string& path, std::span<const std::uint8_t> bytes) {
    File_Writer writer;
    Replace_File(path, bytes, writer);
}

void Replace_File(const std::string& path, std::span<const std::uint8_t> bytes,
                  File_Writer& writer) {
    Save_File(path, bytes, writer);
}

std::optional<File_Identity> Identify_File(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return File_Identity{static_cast<std::uint64_t>(info.st_dev),
                         static_cast<std::uint64_t>(info.st_ino),
                         static_cast<std::uint64_t>(info.st_size),
                         static_cast<std::int64_t>(info.st_mtim.tv_sec),
                         static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

} // namespace pixmoor::files
