#pragma once
// The one exception type of the program. Routines throw it with the message
// the user is to see; only the event dispatch point catches it.

#include <stdexcept>
#include <string>

namespace pixmoor {

class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The text of the error box for a message: the message with a full stop when
// it lacks one, a blank line, and the two lines that explain OK and Cancel.
std::string Error_Box_Text(const std::string& message);

} // namespace pixmoor
