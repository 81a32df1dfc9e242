#pragma once
// The command line of pixmoor-tool: seven commands over sprite banks, each a
// chain of the window program's own loads, conversions and saves.

#include "files/system_calls.h"
#include "pictures/sheet_codec.h"

#include <functional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>

namespace pixmoor::tool {

inline constexpr int Exit_Done = 0;
inline constexpr int Exit_Bad_Input = 1; // a file that cannot be read, used or written
inline constexpr int Exit_Bad_Usage = 2; // a command line that makes no sense

// A failure that belongs to a file, reported as "pixmoor-tool: FILE: PROBLEM".
class File_Failure : public std::runtime_error {
  public:
    File_Failure(std::string file, const std::string& problem)
        : std::runtime_error(problem), File(std::move(file)) {}
    std::string File;
    // The exit status: commands that answer with 1 (such as diff) fail with 2.
    int Status = Exit_Bad_Input;
};

struct Tool_Services {
    // The picture codec, loaded on first use. Throws File_Failure naming what
    // could not be loaded.
    std::function<pictures::Sheet_Codec&()> Codec;
    // Puts output files on disk; nullptr for the system calls without a flush.
    files::File_Writer* Writer = nullptr;
};

// Runs one command line, the program's name left out. Reports and help go
// to out; a failure is one line on err and writes no file. Returns the exit
// status.
int Run_Tool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
             const Tool_Services& services);

} // namespace pixmoor::tool
