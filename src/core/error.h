#pragma once
// The error of the program's rules. Routines throw it (or Save_Error, a
// failed save, derived from it) with the message the user is to see; in the
// window only the event dispatch point catches it. The tool has its own
// errors for its command line (Usage_Error) and its outputs (File_Failure).
// Features beyond the window's own controls (the clipboard, drops, the keys,
// the other windows) throw Notice: a plain note, never the error box that
// offers to end the program.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pixmoor {

class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

class Notice : public std::runtime_error {
  public:
    explicit Notice(const std::string& message) : std::runtime_error(message) {}
};

// Longest quoted text in a message, in shown characters (an escape counts
// with all its characters).
inline constexpr std::size_t Quote_Length = 40;

// Text taken from a file or a field as a message shows it: in double quotes,
// cut after Quote_Length characters with "...", and with NUL shown as \0 and
// other control bytes and bytes that are not UTF-8 as \xNN. Whatever the
// text, the message stays short, printable and valid UTF-8.
std::string Quote_Text(std::string_view text);

// A name or value as a one-line message shows it: whole, without quotes, with
// control bytes (line ends too) and bytes that are not UTF-8 escaped as
// Quote_Text escapes them, so that no name can forge a line or drive the
// terminal that shows it.
std::string Escape_Text(std::string_view text);

} // namespace pixmoor
