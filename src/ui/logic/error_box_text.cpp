#include "ui/logic/error_box_text.h"

#include <string_view>

namespace pixmoor {

namespace {

// Byte length of the first n characters of a UTF-8 line (all of it if shorter).
std::size_t Bytes_Of_Chars(std::string_view line, std::size_t n) {
    std::size_t at = 0;
    for (std::size_t chars = 0; at < line.size(); ++at) {
        const bool continuation = (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80;
        if (!continuation && chars++ == n) break;
    }
    return at;
}

// A word longer than Box_Line_Length characters broken into pieces of that
// length; the box wraps lines at their spaces itself.
std::string Break_Word(std::string_view word) {
    std::string out;
    for (;;) {
        const std::size_t end = Bytes_Of_Chars(word, Box_Line_Length);
        out += word.substr(0, end);
        word.remove_prefix(end);
        if (word.empty()) return out;
        out += '\n';
    }
}

} // namespace

std::string Note_Box_Text(const std::string& message) {
    std::string text;
    std::string_view rest = message;
    for (;;) {
        const std::size_t end = rest.find_first_of(" \n");
        text += Break_Word(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        text += rest[end];
        rest.remove_prefix(end + 1);
    }
    if (text.empty() || text.back() != '.') text += '.';
    return text;
}

std::string Error_Box_Text(const std::string& message) {
    return Note_Box_Text(message) +
           "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";
}

} // namespace pixmoor
