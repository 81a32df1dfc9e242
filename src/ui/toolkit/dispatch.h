#pragma once
// The one place where errors of event handlers are caught and shown.

#include <functional>
#include <string>

namespace pixmoor::ui {

// The modal error box; tests put a scripted one in its place.
class Error_Box {
  public:
    virtual ~Error_Box() = default;
    // Shows the box text under the given title; true for OK, false for Cancel.
    virtual bool Show(const std::string& title, const std::string& text) = 0;
};

// Runs the handler of one user event or timer tick. An error it throws ends
// it and is shown in the error box; Cancel ends the program at once.
class Dispatcher {
  public:
    Dispatcher(Error_Box& box, std::function<void()> terminate);

    void Run(const std::function<void()>& handler);

    // The title of the error box and of the application.
    static constexpr const char* Application_Title = "Pixmoor";

  private:
    Error_Box& box_;
    std::function<void()> terminate_;
};

// Ends the process at once, without running any more handlers.
[[noreturn]] void Terminate_Now();

} // namespace pixmoor::ui
