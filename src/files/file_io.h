#pragma once
// File reading and writing for the loads, imports and saves. A load reads
// what it needs of its file in one go and decodes the bytes afterwards; a save
// builds all the bytes first and then replaces the file in one step, so a
// failure never leaves a half-written file behind.

#include "core/large_page.h"
#include "files/system_calls.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <optional>
#include <string>
#include <vector>

namespace pixmoor::files {

// Loads and imports read regular files only, and no more of one than its
// format can use. A file is looked at before it is opened and again once it
// is open (without blocking, so a FIFO without a writer cannot hang the
// caller): a folder, a device, a FIFO or a socket is refused at once with
// Error("This is a folder, not a file"), "This is a device, not a regular
// file" and the like. A file that cannot be opened or read throws Error with
// IO_Error_Message.

// The content of a regular file of at most `limit` bytes, opened for reading
// only (a read-only file loads). A larger file is refused before any of it is
// read: "The file is larger than 4 MiB, the limit for <kind>".
std::vector<std::uint8_t> Read_File_Bytes(const std::string& path, std::size_t limit,
                                          const std::string& kind);

// Largest text sprite file an import reads. 500 sprites of 32 x 32 take
// 16,000 rows, about 550 kB with their line ends; the limit leaves room for
// rows of some 250 characters (comments, padding).
inline constexpr std::size_t Text_File_Limit = 4 * 1024 * 1024;

// Largest picture (a PNG sheet) a command or a drop reads. A sheet of 500
// cells of 32 x 32 is a picture of half a million pixels; the limit leaves
// room for any sensible way to store one.
inline constexpr std::size_t Picture_File_Limit = 64 * 1024 * 1024;

// A text sprite file for an import: Read_File_Bytes with Text_File_Limit.
std::vector<std::uint8_t> Read_Text_File(const std::string& path);

// What a bank load reads of a file: the count word and, when the count fits
// the bank and the file is long enough for it, the records it announces;
// bytes after the last record are not read. A count or length that rules
// the file out leaves Bytes at the count word alone (or shorter), so that
// Decode_Bank refuses it without more of the file having been read; such a
// file that is a picture or a text sprite file, told from its first 256
// bytes, is refused with Error naming it (Not_A_Bank_Message).
struct Bank_File_Read {
    std::vector<std::uint8_t> Bytes;
    std::uint64_t File_Size = 0; // the file's length as the system reports it
};
Bank_File_Read Read_Bank_File(const std::string& path);

// What Read_Bank_File reads, read into a large page (core/large_page.h):
// converting a full bank in it then touches one page instead of 250.
class Bank_Buffer {
  public:
    explicit Bank_Buffer(const std::string& path);

    std::span<std::uint8_t> Bytes() const { return {data_, size_}; }
    std::uint64_t File_Size() const { return file_size_; }
    // Keeps only the first `size` bytes.
    void Cut(std::size_t size) { size_ = std::min(size, size_); }

  private:
    Large_Page page_;
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::uint64_t file_size_ = 0;
};

// What tells one state of a file from another: the file itself (device and
// inode: a save that renames a new file in place makes another), its size
// and the time of its last change.
struct File_Identity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    std::int64_t Modified_Seconds = 0;
    std::int64_t Modified_Nanoseconds = 0;
    bool operator==(const File_Identity&) const = default;
};
// The identity of the file path names (a link is followed), or none when
// there is none.
std::optional<File_Identity> Identify_File(const std::string& path);

// Makes the file at path hold exactly bytes, as safe_save.h describes: they
// go to a new file in the same folder, are flushed to disk and then put in
// place of the target. On any failure the target keeps its old content, the
// new file is gone, and Error with IO_Error_Message (or a refusal such as
// "This is a socket; ...") is thrown. An existing target must be writable
// ("Access denied" otherwise, and for a folder) and keeps its permissions,
// owner and group.
void Replace_File(const std::string& path, std::span<const std::uint8_t> bytes);
void Replace_File(const std::string& path, std::span<const std::uint8_t> bytes,
                  File_Writer& writer);

} // namespace pixmoor::files
