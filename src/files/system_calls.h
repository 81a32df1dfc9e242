#pragma once
// The system calls under the reads and the saves of files, each again after
// an interruption, and the user's messages for their failures.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace pixmoor::files {

// The user's message for a failed system call: "File not found",
// "Access denied", "Disk Full" and the like, else
// "Unknown Run-Time error : %3.3d" with the error number.
std::string IO_Error_Message(int error_number);

// The system calls that put a file's bytes on disk. Tests hand in one that
// fails part-way.
class File_Writer {
  public:
    virtual ~File_Writer() = default;
    // As write(2): the number of bytes written, or -1 with errno set.
    virtual long Write(int fd, const std::uint8_t* data, std::size_t size);
    // As fsync(2): 0, or -1 with errno set.
    virtual int Flush(int fd);
    // Once the complete file has its hidden name, just before the rename; tests kill here.
    virtual void Before_Rename() {}
};

// Reads up to count bytes from fd to at, again after an interruption or a
// short read, until the end of the file: how many, or -1 with errno set.
long Read_Up_To(int fd, std::uint8_t* at, std::size_t count);

// Writes all the bytes to fd through writer, again after an interruption or
// a short write: 0, or the error number (ENOSPC when nothing more goes in).
int Write_All(File_Writer& writer, int fd, std::span<const std::uint8_t> bytes);

} // namespace pixmoor::files
