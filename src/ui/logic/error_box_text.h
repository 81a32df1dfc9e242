#pragma once
// The text the error box shows for a message.

#include <cstddef>
#include <string>

namespace pixmoor {

// Longest word of the error box text; longer ones are broken, so the box,
// which wraps lines at their spaces, never grows wider than the screen.
inline constexpr std::size_t Box_Line_Length = 80;

// The text of a note for a message: the message with a full stop when it
// lacks one, its overlong words broken.
std::string Note_Box_Text(const std::string& message);

// The text of the error box for a message: the note's text, a blank line,
// and the two lines that explain OK and Cancel.
std::string Error_Box_Text(const std::string& message);

} // namespace pixmoor
