#pragma once
// How a save puts its bytes in place without harming what the name stands
// for. A regular file is replaced whole, keeping its permission bits, owner
// and group; a symbolic link is followed and kept, as editors do, except
// where the system's protected-links rule would refuse to follow it; a
// character device or a FIFO is written into; a folder, a block device and
// a socket are refused. The new content goes to an unnamed file that gets a
// hidden name (.NAME.pixmoor-PID-N) once complete and is then renamed over
// the target: a kill between the two leaves that one hidden copy, which the
// next save over the target removes.

#include "core/error.h"
#include "files/system_calls.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pixmoor::files {

// A save that failed: the message a user sees and, for a failed system
// call, its error number (0 for refusals of our own).
class Save_Error : public Error {
  public:
    Save_Error(const std::string& message, int number) : Error(message), Number(number) {}
    int Number;
};

struct Save_Settings {
    // For files no one else may read or plant (the recovery copy): the file
    // is always 0600, and a link in its place is replaced, never followed.
    bool Private = false;
};

// The new content of one file, written completely (and flushed as the
// writer flushes) but not yet in place. Two of them placed one after the
// other keep the window in which only one is new as short as two renames.
class Prepared_Save {
  public:
    // Writes the bytes; throws Save_Error and leaves nothing behind on failure.
    Prepared_Save(const std::string& path, std::span<const std::uint8_t> bytes, File_Writer& writer,
                  Save_Settings settings = {});
    // Drops the new content unless it was placed.
    ~Prepared_Save();
    Prepared_Save(const Prepared_Save&) = delete;
    Prepared_Save& operator=(const Prepared_Save&) = delete;

    // Puts the content in place of the target (or writes it into a device or
    // a FIFO); throws Save_Error and leaves the target as it was on failure.
    void Place();

  private:
    void Discard();
    void Write_All(int fd);
    void Link_Into(const std::string& name, bool replace);

    File_Writer& writer_;
    std::span<const std::uint8_t> bytes_;
    int folder_fd_ = -1;
    int file_fd_ = -1;
    bool stream_ = false;   // a device or FIFO: written into when placed
    std::string name_;      // the target's name in its folder
    std::string temp_name_; // a named temporary file, when unnamed ones fail
    bool placed_ = false;
};

// Prepares and places one file.
void Save_File(const std::string& path, std::span<const std::uint8_t> bytes, File_Writer& writer,
               Save_Settings settings = {});

} // namespace pixmoor::files
