#include "files/recovery.h"

#include "core/error.h"
#include "files/byte_order.h"
#include "files/safe_save.h"
#include "files/system_calls.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace pixmoor::files {

namespace {

constexpr char Tag[8] = {'P', 'X', 'M', 'R', 'E', 'C', 'V', '1'};
constexpr const char* Copy_Suffix = ".pixmoor-recovery";
constexpr std::size_t Header_Bytes = sizeof Tag + 4 + 2 + 4 + 4 + 2;
constexpr std::size_t Sprite_Bytes = 4 + Sprite_Edge * Sprite_Edge * 4;
// A copy without a file.
constexpr std::size_t Copy_Bytes(std::size_t sprites) {
    return Header_Bytes + sprites * Sprite_Bytes + 8;
}
// The file's part: format, name length, the name, a checksum of all before.
constexpr std::size_t File_Head_Bytes = 2 + 4;
constexpr std::size_t Longest_Bytes =
    Copy_Bytes(Bank_Size) + File_Head_Bytes + Recovery_Name_Limit + 8;
// The format as stored; 0 for none.
constexpr std::uint16_t No_Format = 0, ARGB1555_Format = 1, RGB565_Format = 2;

// Little-endian words written in place into a buffer sized beforehand.
class Writer {
  public:
    explicit Writer(std::uint8_t* at) : at_(at) {}
    void U16(std::uint32_t v) {
        Write_U16_Le(at_, static_cast<std::uint16_t>(v));
        at_ += 2;
    }
    void U32(std::uint32_t v) {
        Write_U32_Le(at_, v);
        at_ += 4;
    }
    void Text(const std::string& text) {
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
    }

  private:
    std::uint8_t* at_;
};

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
    std::uint32_t U16() {
        const std::uint32_t v = Read_U16_Le(in_.data() + at_);
        at_ += 2;
        return v;
    }
    std::uint32_t U32() {
        const std::uint32_t v = Read_U32_Le(in_.data() + at_);
        at_ += 4;
        return v;
    }
    void Skip(std::size_t n) { at_ += n; }

  private:
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

// FNV-1a over 8-byte words (the length is a multiple of 8 but for the
// tail, taken byte by byte): enough to tell a cut or damaged copy.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 14695981039346656037ull;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        const std::uint64_t word =
            Read_U32_Le(&bytes[at]) | (std::uint64_t{Read_U32_Le(&bytes[at + 4])} << 32);
        h = (h ^ word) * 1099511628211ull;
    }
    for (; at < bytes.size(); ++at)
        h = (h ^ bytes[at]) * 1099511628211ull;
    return h;
}

[[noreturn]] void Damaged(const std::string& what) {
    throw Error("The recovery copy is damaged (" + what + ")");
}

bool Ends_With(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Lock_Path_Of(const std::string& copy_path) {
    return copy_path.substr(0, copy_path.size() - std::strlen(Copy_Suffix)) + ".lock";
}

// Opens the lock file and takes its lock without waiting; -1 when another
// running program holds it or it cannot be opened. A lock file removed as
// stale between the open and the lock is opened again, so the lock held is
// always the one the name shows.
int Take_Lock(const std::string& lock_path, bool create) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = ::open(lock_path.c_str(),
                              O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
        if (fd < 0) return -1;
        struct stat held {
        }, named{};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0) {
            ::close(fd);
            return -1;
        }
        if (::lstat(lock_path.c_str(), &named) == 0 && named.st_ino == held.st_ino &&
            named.st_dev == held.st_dev)
            return fd;
        ::close(fd);
        if (!create) return -1;
    }
    return -1;
}

// Why a folder cannot hold this user's copies, or empty when it can: it must
// be a folder of its own (not a link) that this user owns.
std::string Foreign_Folder(const std::string& folder, const struct stat& info) {
    if (S_ISLNK(info.st_mode))
        return "The recovery folder " + Escape_Text(folder) +
               " is a link; copies are kept only in a folder of your own";
    if (!S_ISDIR(info.st_mode))
        return "The recovery folder " + Escape_Text(folder) + " is not a folder";
    if (info.st_uid != ::geteuid())
        return "The recovery folder " + Escape_Text(folder) +
               " belongs to another user; no copy is kept there or taken from it";
    return {};
}

// Why a copy found in the folder is not offered, or empty when it may be.
std::string Foreign_Copy(const std::string& path, const struct stat& info) {
    if (S_ISLNK(info.st_mode))
        return "The recovery copy " + Escape_Text(path) + " is a link; it is not offered";
    if (!S_ISREG(info.st_mode)) return "The recovery copy " + Escape_Text(path) + " is no file";
    if (info.st_uid != ::geteuid())
        return "The recovery copy " + Escape_Text(path) +
               " belongs to another user; it is not offered";
    return {};
}

} // namespace

std::vector<std::uint8_t> Encode_Recovery(const Recovery_Copy& copy) {
    return Encode_Recovery(copy, *copy.Sprites);
}

Recovery_Copy Decode_Recovery(std::span<const std::uint8_t> bytes) {
    Recovery_Copy copy;
    static_cast<Recovery_State&>(copy) = Decode_Recovery(bytes, *copy.Sprites);
    return copy;
}

std::vector<std::uint8_t> Encode_Recovery(const Recovery_State& copy,
                                          std::span<const TSprite> sprites) {
    const std::size_t total_bytes = Copy_Bytes(sprites.size());
    const bool with_file = !copy.File.empty() && copy.File.size() <= Recovery_Name_Limit;
    std::vector<std::uint8_t> out(total_bytes +
                                  (with_file ? File_Head_Bytes + copy.File.size() + 8 : 0));
    std::memcpy(out.data(), Tag, sizeof Tag);
    Writer w(out.data() + sizeof Tag);
    w.U32(static_cast<std::uint32_t>(copy.Act_Sprite));
    w.U16(static_cast<std::uint16_t>(copy.Last_Sprite));
    w.U32(static_cast<std::uint32_t>(copy.Selectable_Last));
    w.U32(copy.Transp_Color);
    w.U16(copy.Transp_565);
    for (const TSprite& s : sprites) {
        w.U16(s.Wide);
        w.U16(s.Height);
        for (const auto& column : s.Pixels)
            for (const TColor c : column)
                w.U32(c);
    }
    const auto put_checksum = [&](std::size_t end) {
        const std::uint64_t sum = Checksum(std::span(out).first(end));
        w.U32(static_cast<std::uint32_t>(sum));
        w.U32(static_cast<std::uint32_t>(sum >> 32));
    };
    put_checksum(total_bytes - 8);
    if (!with_file) return out;
    w.U16(!copy.Format                               ? No_Format
          : *copy.Format == Pixel_Encoding::ARGB1555 ? ARGB1555_Format
                                                     : RGB565_Format);
    w.U32(static_cast<std::uint32_t>(copy.File.size()));
    w.Text(copy.File);
    put_checksum(out.size() - 8);
    return out;
}

Recovery_State Decode_Recovery(std::span<const std::uint8_t> bytes, std::span<TSprite> sprites) {
    const std::size_t total_bytes = Copy_Bytes(sprites.size());
    // The name's length is read before any checksum, so only the length it
    // gives is taken on trust, and only up to the limit.
    std::size_t name_bytes = 0;
    if (bytes.size() > total_bytes) {
        if (bytes.size() < total_bytes + File_Head_Bytes + 8) Damaged("wrong length");
        name_bytes = Read_U32_Le(bytes.data() + total_bytes + 2);
        if (name_bytes == 0 || name_bytes > Recovery_Name_Limit) Damaged("file name");
        if (bytes.size() != total_bytes + File_Head_Bytes + name_bytes + 8) Damaged("wrong length");
    } else if (bytes.size() != total_bytes) {
        Damaged("wrong length");
    }
    if (std::memcmp(bytes.data(), Tag, sizeof Tag) != 0) Damaged("not a recovery copy");
    const auto checked = [&](std::size_t end) {
        Reader r(bytes.subspan(end));
        const std::uint64_t stored = r.U32();
        return (stored | (std::uint64_t{r.U32()} << 32)) == Checksum(bytes.first(end));
    };
    if (!checked(total_bytes - 8) || (name_bytes > 0 && !checked(bytes.size() - 8)))
        Damaged("checksum");

    Recovery_State copy;
    Reader in(bytes);
    in.Skip(sizeof Tag);
    copy.Act_Sprite = static_cast<std::int32_t>(in.U32());
    copy.Last_Sprite = static_cast<std::int16_t>(in.U16());
    copy.Selectable_Last = static_cast<std::int32_t>(in.U32());
    copy.Transp_Color = in.U32();
    copy.Transp_565 = static_cast<std::uint16_t>(in.U16());
    if (copy.Act_Sprite < 0 || copy.Act_Sprite >= Bank_Size || copy.Last_Sprite < 0 ||
        copy.Last_Sprite >= Bank_Size || copy.Selectable_Last < 0 || copy.Selectable_Last > 999)
        Damaged("sprite numbers");
    for (TSprite& s : sprites) {
        s.Wide = static_cast<std::uint16_t>(in.U16());
        s.Height = static_cast<std::uint16_t>(in.U16());
        if (s.Wide < 1 || s.Wide > Sprite_Edge || s.Height < 1 || s.Height > Sprite_Edge)
            Damaged("sprite size");
        for (auto& column : s.Pixels)
            for (TColor& c : column)
                c = in.U32();
    }
    if (name_bytes == 0) return copy;
    in.Skip(8);
    const std::uint32_t format = in.U16();
    if (format > RGB565_Format) Damaged("file format");
    if (format != No_Format)
        copy.Format = format == ARGB1555_Format ? Pixel_Encoding::ARGB1555 : Pixel_Encoding::RGB565;
    copy.File.assign(reinterpret_cast<const char*>(bytes.data()) + total_bytes + File_Head_Bytes,
                     name_bytes);
    if (copy.File.find('\0') != std::string::npos) Damaged("file name");
    return copy;
}

std::string Recovery_Folder(const char* xdg_state_home, const char* home) {
    // A relative XDG path is to be ignored, as the convention says.
    namespace fs = std::filesystem;
    if (xdg_state_home && xdg_state_home[0] == '/')
        return (fs::path(xdg_state_home) / "pixmoor").string();
    if (home && home[0] == '/') return (fs::path(home) / ".local" / "state" / "pixmoor").string();
    return {};
}

Recovery_Slot::Recovery_Slot(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) return; // no copy can be kept; Write says so
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto stamp = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    const std::string stem =
        (std::filesystem::path(folder_) /
         ("unsaved-" + std::to_string(::getpid()) + "-" + std::to_string(stamp)))
            .string();
    path_ = stem + Copy_Suffix;
    lock_path_ = stem + ".lock";
}

Recovery_Slot::~Recovery_Slot() {
    if (lock_fd_ < 0) return;
    if (!Exists()) ::unlink(lock_path_.c_str());
    ::close(lock_fd_);
}

void Recovery_Slot::Write(const Recovery_Copy& copy) {
    Write_Bytes(Encode_Recovery(copy));
}

void Recovery_Slot::Write_Bytes(std::span<const std::uint8_t> encoded) {
    if (folder_.empty()) throw Error("No folder for it: neither XDG_STATE_HOME nor HOME is set");
    if (lock_fd_ < 0) {
        // Only the folder itself is made private; its parents get the usual
        // modes, as any program's state folders do.
        std::error_code failed;
        const std::filesystem::path parent = std::filesystem::path(folder_).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, failed);
        if (failed || (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST))
            throw Error("Cannot make the folder " + Escape_Text(folder_) + ": " +
                        (failed ? failed.message() : std::strerror(errno)));
        // Looked at and set through one descriptor that no link can redirect.
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 && ::lstat(folder_.c_str(), &info) == 0) {
            const std::string why = Foreign_Folder(folder_, info);
            if (!why.empty()) throw Error(why);
        }
        if (fd < 0)
            throw Error("Cannot open the folder " + Escape_Text(folder_) + ": " +
                        std::strerror(errno));
        ::fstat(fd, &info);
        const std::string why = Foreign_Folder(folder_, info);
        if (why.empty() && (info.st_mode & 077) != 0) ::fchmod(fd, 0700);
        ::close(fd);
        if (!why.empty()) throw Error(why);
        lock_fd_ = Take_Lock(lock_path_, true);
        if (lock_fd_ < 0)
            throw Error("Cannot lock " + Escape_Text(lock_path_) + ": " + std::strerror(errno));
    }
    File_Writer writer;
    Save_File(path_, encoded, writer, Save_Settings{.Private = true});
}

Recovery_Writer::Recovery_Writer(std::string folder) : slot_(std::move(folder)) {}

Recovery_Writer::~Recovery_Writer() {
    if (!thread_.joinable()) return; // nothing was ever posted
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void Recovery_Writer::Post(std::optional<std::vector<std::uint8_t>> encoded) {
    {
        const std::lock_guard lock(mutex_);
        job_ = std::move(encoded);
    }
    // The thread starts with the first job, not with the program: starting
    // one costs the window's start-up a millisecond.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    changed_.notify_all();
}

void Recovery_Writer::Finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !job_ && !busy_; });
}

void Recovery_Writer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return job_ || stop_; });
        if (!job_) return; // stopping with nothing left to do
        auto job = std::move(*job_);
        job_.reset();
        busy_ = true;
        lock.unlock();
        try {
            if (job)
                slot_.Write_Bytes(*job);
            else
                slot_.Remove();
            failing_ = false;
        } catch (const std::exception& e) {
            // The work itself is still in the window. Said once, not at every
            // change while the folder stays unwritable.
            if (!failing_) {
                std::fprintf(stderr, "pixmoor: cannot keep the recovery copy: %s\n",
                             Escape_Text(e.what()).c_str());
                if (on_failure_) on_failure_(e.what());
            }
            failing_ = true;
        }
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void Recovery_Slot::Remove() {
    if (lock_fd_ >= 0) ::unlink(path_.c_str());
}

bool Recovery_Slot::Exists() const {
    struct stat info {};
    return ::stat(path_.c_str(), &info) == 0;
}

Orphaned_Copy::Orphaned_Copy(std::string path, int lock_fd, std::time_t changed)
    : path_(std::move(path)), lock_fd_(lock_fd), changed_(changed) {}

Orphaned_Copy::Orphaned_Copy(Orphaned_Copy&& other) noexcept
    : path_(std::move(other.path_)), lock_fd_(other.lock_fd_), changed_(other.changed_) {
    other.lock_fd_ = -1;
}

Orphaned_Copy::~Orphaned_Copy() {
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

Recovery_Copy Orphaned_Copy::Read() const {
    // Opened without following a link, and checked again once open: only a
    // file of this user's is read.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw Error("The recovery copy cannot be opened: " + IO_Error_Message(errno));
    struct stat info {};
    ::fstat(fd, &info);
    std::string why = Foreign_Copy(path_, info);
    std::vector<std::uint8_t> bytes(Longest_Bytes + 1);
    long done = 0;
    if (why.empty()) {
        done = Read_Up_To(fd, bytes.data(), bytes.size());
        if (done < 0) why = "The recovery copy cannot be read: " + IO_Error_Message(errno);
    }
    ::close(fd);
    if (!why.empty()) throw Error(why);
    bytes.resize(static_cast<std::size_t>(done));
    return Decode_Recovery(bytes);
}

void Orphaned_Copy::Drop_Lock() {
    // The copy goes first, so nobody can claim it between the two.
    ::unlink(Lock_Path_Of(path_).c_str());
    if (lock_fd_ >= 0) ::close(lock_fd_);
    lock_fd_ = -1;
}

void Orphaned_Copy::Discard() {
    ::unlink(path_.c_str());
    Drop_Lock();
}

std::string Orphaned_Copy::Set_Aside() {
    const std::string aside =
        path_.substr(0, path_.size() - std::strlen(Copy_Suffix)) + ".unreadable";
    ::rename(path_.c_str(), aside.c_str());
    Drop_Lock();
    return aside;
}

std::optional<Orphaned_Copy> Claim_Orphaned_Copy(const std::string& folder,
                                                 std::vector<std::string>* refused) {
    std::optional<Orphaned_Copy> newest;
    const auto refuse = [&](const std::string& why) {
        if (refused && !why.empty()) refused->push_back(why);
        return !why.empty();
    };
    struct stat folder_info {};
    if (::lstat(folder.c_str(), &folder_info) != 0) return newest;
    if (refuse(Foreign_Folder(folder, folder_info))) return newest;
    std::error_code failed;
    std::filesystem::directory_iterator it(folder, failed);
    if (failed) return newest;
    std::vector<std::string> locks;
    for (const auto& entry : it) {
        const std::string path = entry.path().string();
        if (Ends_With(path, ".lock")) locks.push_back(path);
        if (!Ends_With(path, Copy_Suffix)) continue;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || refuse(Foreign_Copy(path, info))) continue;
        if (newest && info.st_mtime <= newest->Changed()) continue;
        const int fd = Take_Lock(Lock_Path_Of(path), true);
        if (fd < 0) continue; // its program still runs
        newest.reset();
        newest.emplace(path, fd, info.st_mtime);
    }
    // A lock without a copy, whose program is gone, is left over from a
    // crash: it goes.
    for (const std::string& lock : locks) {
        const std::string copy = lock.substr(0, lock.size() - std::strlen(".lock")) + Copy_Suffix;
        struct stat info {};
        if (::lstat(copy.c_str(), &info) == 0) continue;
        const int fd = Take_Lock(lock, false);
        if (fd < 0) continue;
        ::unlink(lock.c_str());
        ::close(fd);
    }
    return newest;
}

} // namespace pixmoor::files
