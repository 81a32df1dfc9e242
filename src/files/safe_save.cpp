#include "files/safe_save.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pixmoor::files {

namespace {

[[noreturn]] void Fail(int error_number) {
    throw Save_Error(IO_Error_Message(error_number), error_number);
}

std::string Folder_Of(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string Name_Of(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The system's protected-links rule: a link in a sticky folder that every
// user may write (such as /tmp) is followed only by its owner, or when the
// folder's owner owns it too. Anyone else following it could be led to a
// file the link's owner chose.
void Check_Link_May_Be_Followed(const std::string& link, const struct stat& info) {
    struct stat folder {};
    if (::stat(Folder_Of(link).c_str(), &folder) != 0) return; // the walk fails on it anyway
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    if (shared && info.st_uid != ::geteuid() && info.st_uid != folder.st_uid)
        throw Save_Error("The name is a link of another user in a shared folder; it is not "
                         "followed",
                         EACCES);
}

// The name a save replaces: the path with every symbolic link of its last
// part followed, as the system would follow them, so that the link itself
// stays. A dangling link gives the name of the file it means.
std::string Follow_Links(std::string path, struct stat& info, bool& exists) {
    for (int hops = 0;; ++hops) {
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) Fail(errno);
            exists = false;
            return path;
        }
        exists = true;
        if (!S_ISLNK(info.st_mode)) return path;
        if (hops == 40) Fail(ELOOP);
        Check_Link_May_Be_Followed(path, info);
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) Fail(errno);
        if (static_cast<std::size_t>(n) >= target.size()) Fail(ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : Folder_Of(path) + "/" + target;
    }
}

// Whether an unnamed file can be given a name: through /proc for anyone
// (asked at each save: a sandbox may hide /proc).
bool Can_Name_Unnamed_Files() {
    return ::access("/proc/self/fd", X_OK) == 0;
}

std::string Proc_Path(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// A name beside the target for a file on its way into place; unique per
// process and call, and short enough whatever the target's name length.
std::string Temporary_Name(const std::string& name) {
    static std::atomic<unsigned> counter{0};
    return "." + name.substr(0, 200) + ".pixmoor-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter++);
}

// A kill between giving a replacement its own name and renaming it over the
// target leaves that name behind. The next replacement of the same target
// removes such names of processes that are gone: only regular files of this
// user, never through a link.
void Remove_Stale_Names(int folder_fd, const std::string& name) {
    const std::string prefix = "." + name.substr(0, 200) + ".pixmoor-";
    const int fd = ::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view entry_name = entry->d_name;
        if (!entry_name.starts_with(prefix)) continue;
        const std::string_view rest = entry_name.substr(prefix.size());
        long long pid = 0;
        const auto [end, failed] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (failed != std::errc() || end == rest.data() || *end != '-' || pid <= 0 ||
            pid == ::getpid() || pid > INT_MAX)
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        struct stat info {};
        if (::fstatat(folder_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        ::unlinkat(folder_fd, entry->d_name, 0);
    }
    ::closedir(folder);
}

// Opens a device or FIFO to write into it. A FIFO is opened without waiting:
// with no program reading it, the save is refused instead of hanging.
int Open_Stream(const std::string& path, mode_t mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENXIO && S_ISFIFO(mode))
            throw Save_Error("No program reads from this pipe (FIFO)", ENXIO);
        Fail(errno);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

Prepared_Save::Prepared_Save(const std::string& path, std::span<const std::uint8_t> bytes,
                             File_Writer& writer, Save_Settings settings)
    : writer_(writer), bytes_(bytes) {
    // A name with a NUL in it would name another file than the one asked for.
    if (path.empty() || path.find('\0') != std::string::npos)
        throw Save_Error("Invalid filename", 0);
    try {
        struct stat info {};
        bool exists = false;
        std::string target = path;
        if (settings.Private) {
            exists = ::lstat(path.c_str(), &info) == 0;
            if (!exists && errno != ENOENT) Fail(errno);
        } else {
            // A device or FIFO is reached through its links by the system
            // (/dev/stdout is a link to a link that only the system reads).
            struct stat followed {};
            if (::stat(path.c_str(), &followed) == 0 &&
                (S_ISCHR(followed.st_mode) || S_ISFIFO(followed.st_mode))) {
                if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
                    Check_Link_May_Be_Followed(path, info);
                file_fd_ = Open_Stream(path, followed.st_mode);
                stream_ = true;
                return;
            }
            target = Follow_Links(path, info, exists);
        }
        if (exists) {
            if (S_ISDIR(info.st_mode)) Fail(EISDIR);
            if (S_ISBLK(info.st_mode))
                throw Save_Error("This is a disk (a block device); it is not written over", 0);
            if (S_ISSOCK(info.st_mode))
                throw Save_Error("This is a socket; a file cannot be written into it", 0);
            // Renaming would replace a file we may not write, so ask first.
            if (S_ISREG(info.st_mode) && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS))
                Fail(errno);
        }
        name_ = Name_Of(target);
        if (name_.empty() || name_ == "." || name_ == "..") Fail(EISDIR);
        folder_fd_ = ::open(Folder_Of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder_fd_ < 0) Fail(errno);

        const mode_t mode = settings.Private ? 0600 : 0666; // less the umask
        if (Can_Name_Unnamed_Files())
            file_fd_ = ::openat(folder_fd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (file_fd_ < 0) {
            // No unnamed files here (or no /proc): a named one, removed on failure.
            for (int attempt = 0; attempt < 100 && file_fd_ < 0; ++attempt) {
                temp_name_ = Temporary_Name(name_);
                file_fd_ = ::openat(folder_fd_, temp_name_.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
                if (file_fd_ < 0 && errno != EEXIST) break;
            }
            if (file_fd_ < 0) {
                temp_name_.clear();
                Fail(errno);
            }
        }
        if (settings.Private)
            ::fchmod(file_fd_, 0600);
        else if (exists && S_ISREG(info.st_mode)) {
            // The file keeps what it was: owner and group where this process
            // may give them (the group alone for a member of it), then the
            // bits, which a change of owner may clear.
            const bool same = info.st_uid == ::geteuid() && info.st_gid == ::getegid();
            if (!same && ::fchown(file_fd_, info.st_uid, info.st_gid) != 0 &&
                ::fchown(file_fd_, static_cast<uid_t>(-1), info.st_gid) != 0) {
                // Neither: the file is this user's, in this user's group.
            }
            ::fchmod(file_fd_, info.st_mode & 07777);
        }
        Write_All(file_fd_);
        if (writer_.Flush(file_fd_) != 0) Fail(errno);
        if (!temp_name_.empty()) {
            // A named file can be closed first, which reports a delayed write error.
            const int fd = std::exchange(file_fd_, -1);
            if (::close(fd) != 0) Fail(errno);
        }
    } catch (...) {
        Discard();
        throw;
    }
}

Prepared_Save::~Prepared_Save() {
    Discard();
}

void Prepared_Save::Discard() {
    if (file_fd_ >= 0) ::close(file_fd_);
    file_fd_ = -1;
    if (!temp_name_.empty() && !placed_) ::unlinkat(folder_fd_, temp_name_.c_str(), 0);
    temp_name_.clear();
    if (folder_fd_ >= 0) ::close(folder_fd_);
    folder_fd_ = -1;
}

void Prepared_Save::Write_All(int fd) {
    if (const int error_number = files::Write_All(writer_, fd, bytes_)) Fail(error_number);
}

// Gives the unnamed file a name in the folder; with replace, only a name of
// its own (the target exists, and a link cannot replace it).
void Prepared_Save::Link_Into(const std::string& name, bool replace) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string link_name = replace ? Temporary_Name(name) : name;
        if (::linkat(AT_FDCWD, Proc_Path(file_fd_).c_str(), folder_fd_, link_name.c_str(),
                     AT_SYMLINK_FOLLOW) == 0) {
            if (replace) temp_name_ = link_name;
            return;
        }
        if (errno != EEXIST || !replace) Fail(errno);
    }
    Fail(EEXIST);
}

void Prepared_Save::Place() {
    if (placed_) return;
    try {
        if (stream_) {
            Write_All(file_fd_);
            placed_ = true;
            Discard();
            return;
        }
        if (temp_name_.empty()) {
            // A new name gets the finished file in one step, with no other
            // name ever made; an existing one is replaced through a short-lived
            // name of its own.
            bool linked = false;
            try {
                Link_Into(name_, false);
                linked = true;
            } catch (const Save_Error& e) {
                if (e.Number != EEXIST) throw;
            }
            if (linked) {
                placed_ = true;
                writer_.Flush(folder_fd_); // the name is in place; this only makes it last
                Discard();
                return;
            }
            Link_Into(name_, true);
        }
        writer_.Before_Rename();
        if (::renameat(folder_fd_, temp_name_.c_str(), folder_fd_, name_.c_str()) != 0) Fail(errno);
        placed_ = true;
        writer_.Flush(folder_fd_);
        Remove_Stale_Names(folder_fd_, name_);
        Discard();
    } catch (...) {
        Discard();
        throw;
    }
}

void Save_File(const std::string& path, std::span<const std::uint8_t> bytes, File_Writer& writer,
               Save_Settings settings) {
    Prepared_Save save(path, bytes, writer, settings);
    save.Place();
}

} // namespace pixmoor::files
