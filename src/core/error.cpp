#include "core/error.h"

namespace pixmoor {

std::string Error_Box_Text(const std::string& message) {
    std::string text = message;
    if (text.empty() || text.back() != '.') text += '.';
    text += "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";
    return text;
}

} // namespace pixmoor
