#pragma once
// Whole-file reading and writing for the loads, imports and saves. A load
// reads its file with one call and decodes the bytes afterwards; a save
// builds all the bytes first and then replaces the file in one step, so a
// failure never leaves a half-written file behind.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pixmoor::files {

// The user's message for a failed system call: "File not found",
// "Access denied", "Disk Full" and the like, else
// "Unknown Run-Time error : %3.3d" with the error number.
std::string IO_Error_Message(int error_number);

// The whole content of the file, opened for reading only (a read-only file
// loads). Throws Error with IO_Error_Message for a file that cannot be read.
std::vector<std::uint8_t> Read_File_Bytes(const std::string& path);

// The system calls that put a file's bytes on disk. Tests hand in one that
// fails part-way.
class File_Writer {
  public:
    virtual ~File_Writer() = default;
    // As write(2): the number of bytes written, or -1 with errno set.
    virtual long Write(int fd, const std::uint8_t* data, std::size_t size);
    // As fsync(2): 0, or -1 with errno set.
    virtual int Flush(int fd);
};

// Makes the file at path hold exactly bytes: they go to a new file in the
// same folder, are flushed to disk and then renamed over the target. On any
// failure the target keeps its old content, the new file is removed, and
// Error with IO_Error_Message is thrown. An existing target must be writable
// ("Access denied" otherwise) and keeps its permissions.
void Replace_File(const std::string& path, std::span<const std::uint8_t> bytes);
void Replace_File(const std::string& path, std::span<const std::uint8_t> bytes,
                  File_Writer& writer);

} // namespace pixmoor::files
