#pragma once
// The one place where errors of event handlers are caught and shown, and
// where it is decided how: in the window's error box, whose Cancel ends the
// program, for the window's own controls; as a plain note for the features
// beyond them, and for every Notice.

#include <functional>
#include <string>

namespace pixmoor::ui {

// The modal error box; tests put a scripted one in its place.
class Error_Box {
  public:
    virtual ~Error_Box() = default;
    // Shows the box text under the given title; true for OK, false for Cancel.
    virtual bool Show(const std::string& title, const std::string& text) = 0;
    // Shows a note with OK alone; Escape closes it too.
    virtual void Show_Note(const std::string& title, const std::string& text) = 0;
};

// Runs the handler of one user event or timer tick. An error it throws ends
// it and is shown in the error box; Cancel ends the program at once.
class Dispatcher {
  public:
    Dispatcher(Error_Box& box, std::function<void()> terminate);

    // A handler of the window's own controls.
    void Run(const std::function<void()>& handler);
    // A handler of a feature beyond them (a key, a drop, the clipboard,
    // another window): whatever it throws is shown as a plain note.
    void Run_Feature(const std::function<void()>& handler);

    // The title of the error box and of the application.
    static constexpr const char* Application_Title = "Pixmoor";

  private:
    void Run(const std::function<void()>& handler, bool feature);

    Error_Box& box_;
    std::function<void()> terminate_;
};

// Ends the process at once, without running any more handlers.
[[noreturn]] void Terminate_Now();

} // namespace pixmoor::ui
