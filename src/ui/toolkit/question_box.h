#pragma once
// Questions with a few answers, and short notes, for what a drop, a paste or
// a save needs to ask or tell. Tests put a scripted one in its place.

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace pixmoor::ui {

class Question_Box {
  public:
    virtual ~Question_Box() = default;
    // Asks the question with one button per answer and a Cancel button; the
    // index of the answer chosen, or -1 for Cancel (also Escape and closing
    // the box).
    virtual int Ask(const std::string& text, const std::vector<std::string>& answers) = 0;
    // Asks what Yes or No answers, as the platform asks before a file is
    // replaced (No is the default, as is Escape); true for Yes.
    virtual bool Ask_Yes_No(const std::string& text) = 0;
    // Tells something that needs no answer.
    virtual void Note(const std::string& text) = 0;
    // Asks for a whole number in min..max, offering value; none for Cancel.
    virtual std::optional<int> Ask_Number(const std::string& text, int min, int max,
                                          int value) = 0;
    // Asks for a line of text, offering value; none for Cancel.
    virtual std::optional<std::string> Ask_Text(const std::string& text,
                                                const std::string& value) = 0;
};

// Qt's message boxes, in front of parent.
std::unique_ptr<Question_Box> Make_Qt_Question_Box(QWidget* parent);

} // namespace pixmoor::ui
