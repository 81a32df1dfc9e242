/*
 * Wraps write, fsync and read so that interruptions and short transfers are retried, and turns
 * error numbers into the user's messages. File_Writer is the overridable layer through which
 * Write_All reaches the system, so a test writer can fail a save part-way.
 */
#include "files/system_calls.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace pixmoor::files {

std::string IO_Error_Message(int error_number) {
    switch (error_number) {
    case ENOENT:
        return "File not found";
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
        return "Access denied";
    case EBADF:
        return "Invalid file handle";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "Disk Full";
    default: {
        char text[48];
        // Any number not listed above is printed padded to three digits, so error number 5 reads
        // "Unknown Run-Time error : 005".
        std::snprintf(text, sizeof text, "Unknown Run-Time error : %3.3d", error_number);
        return text;
    }
    }
}

long File_Writer::Write(int fd, const std::uint8_t* data, std::size_t size) {
    return static_cast<long>(::write(fd, data, size));
}

int File_Writer::Flush(int fd) {
    return ::fsync(fd);
}

int Write_All(File_Writer& writer, int fd, std::span<const std::uint8_t> bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const long n = writer.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // A write that takes no bytes makes no progress, so it is reported as ENOSPC instead of
        // repeating forever.
        if (n == 0) return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

long Read_Up_To(int fd, std::uint8_t* at, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, at + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        // A read of 0 is the end of the file, so fewer than count bytes may come back without any
        // error.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

} // namespace pixmoor::files
