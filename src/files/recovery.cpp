#include "files/recovery.h"

#include "core/error.h"
#include "files/byte_order.h"
#include "files/file_io.h"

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
constexpr std::size_t Total_Bytes = Header_Bytes + Bank_Size * Sprite_Bytes + 8;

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
// running program holds it or it cannot be opened.
int Take_Lock(const std::string& lock_path) {
    const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::vector<std::uint8_t> Encode_Recovery(const Recovery_Copy& copy) {
    std::vector<std::uint8_t> out(Total_Bytes);
    std::memcpy(out.data(), Tag, sizeof Tag);
    Writer w(out.data() + sizeof Tag);
    w.U32(static_cast<std::uint32_t>(copy.Act_Sprite));
    w.U16(static_cast<std::uint16_t>(copy.Last_Sprite));
    w.U32(static_cast<std::uint32_t>(copy.Bar_Max));
    w.U32(copy.Transp_Color);
    w.U16(copy.Transp_565);
    for (const TSprite& s : *copy.Sprites) {
        w.U16(s.Wide);
        w.U16(s.Height);
        for (const auto& column : s.Pixels)
            for (const TColor c : column)
                w.U32(c);
    }
    const std::uint64_t sum = Checksum(std::span(out).first(Total_Bytes - 8));
    w.U32(static_cast<std::uint32_t>(sum));
    w.U32(static_cast<std::uint32_t>(sum >> 32));
    return out;
}

Recovery_Copy Decode_Recovery(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != Total_Bytes) Damaged("wrong length");
    if (std::memcmp(bytes.data(), Tag, sizeof Tag) != 0) Damaged("not a recovery copy");
    Reader r(bytes);
    r.Skip(Total_Bytes - 8);
    const std::uint64_t stored = r.U32();
    if ((stored | (std::uint64_t{r.U32()} << 32)) != Checksum(bytes.first(Total_Bytes - 8)))
        Damaged("checksum");

    Recovery_Copy copy;
    Reader in(bytes);
    in.Skip(sizeof Tag);
    copy.Act_Sprite = static_cast<std::int32_t>(in.U32());
    copy.Last_Sprite = static_cast<std::int16_t>(in.U16());
    copy.Bar_Max = static_cast<std::int32_t>(in.U32());
    copy.Transp_Color = in.U32();
    copy.Transp_565 = static_cast<std::uint16_t>(in.U16());
    if (copy.Act_Sprite < 0 || copy.Act_Sprite >= Bank_Size || copy.Last_Sprite < 0 ||
        copy.Last_Sprite >= Bank_Size || copy.Bar_Max < 0 || copy.Bar_Max > 999)
        Damaged("sprite numbers");
    for (TSprite& s : *copy.Sprites) {
        s.Wide = static_cast<std::uint16_t>(in.U16());
        s.Height = static_cast<std::uint16_t>(in.U16());
        if (s.Wide < 1 || s.Wide > Sprite_Edge || s.Height < 1 || s.Height > Sprite_Edge)
            Damaged("sprite size");
        for (auto& column : s.Pixels)
            for (TColor& c : column)
                c = in.U32();
    }
    return copy;
}

std::string Recovery_Folder(const char* xdg_state_home, const char* home) {
    // A relative XDG path is to be ignored, as the convention says.
    if (xdg_state_home && xdg_state_home[0] == '/') return std::string(xdg_state_home) + "/pixmoor";
    if (home && home[0] == '/') return std::string(home) + "/.local/state/pixmoor";
    return {};
}

Recovery_Slot::Recovery_Slot(std::string folder) : folder_(std::move(folder)) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto stamp = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    const std::string stem =
        folder_ + "/unsaved-" + std::to_string(::getpid()) + "-" + std::to_string(stamp);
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
    if (folder_.empty()) return;
    if (lock_fd_ < 0) {
        std::error_code failed;
        std::filesystem::create_directories(folder_, failed);
        if (failed) throw Error("Cannot make the folder " + folder_ + ": " + failed.message());
        ::chmod(folder_.c_str(), 0700);
        lock_fd_ = Take_Lock(lock_path_);
        if (lock_fd_ < 0) throw Error("Cannot lock " + lock_path_ + ": " + std::strerror(errno));
    }
    Replace_File(path_, encoded);
}

Recovery_Writer::Recovery_Writer(std::string folder)
    : slot_(std::move(folder)), thread_([this] { Run(); }) {}

Recovery_Writer::~Recovery_Writer() {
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
            if (!failing_)
                std::fprintf(stderr, "pixmoor: cannot keep the recovery copy: %s\n", e.what());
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
    return Decode_Recovery(Read_File_Bytes(path_, Total_Bytes, "recovery copies"));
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

std::optional<Orphaned_Copy> Claim_Orphaned_Copy(const std::string& folder) {
    std::optional<Orphaned_Copy> newest;
    std::error_code failed;
    std::filesystem::directory_iterator it(folder, failed);
    if (failed) return newest;
    for (const auto& entry : it) {
        const std::string path = entry.path().string();
        if (!Ends_With(path, Copy_Suffix)) continue;
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (newest && info.st_mtime <= newest->Changed()) continue;
        const int fd = Take_Lock(Lock_Path_Of(path));
        if (fd < 0) continue; // its program still runs
        newest.reset();
        newest.emplace(path, fd, info.st_mtime);
    }
    return newest;
}

} // namespace pixmoor::files
