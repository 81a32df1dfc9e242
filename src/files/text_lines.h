#pragma once
// Lines of a text file one after the other, for the readers of text formats.
// A line ends at CR LF, LF or a lone CR.

#include <cstddef>
#include <string_view>

namespace pixmoor::files {

class Line_Reader {
  public:
    explicit Line_Reader(std::string_view text) : text_(text) {}

    bool At_End() const { return pos_ >= text_.size(); }

    // The next line without its ending; the empty text once the file is
    // exhausted, as reading past the last line gives.
    std::string_view Next() {
        ++line_;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n')
            ++pos_;
        const std::string_view line = text_.substr(start, pos_ - start);
        if (pos_ < text_.size()) {
            const char ending = text_[pos_++];
            if (ending == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        }
        return line;
    }

    // Number of the line Next returned last, from 1.
    int Line() const { return line_; }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 0;
};

} // namespace pixmoor::files
