#pragma once
// The live link in the window: F5 turns it on and off (asking for the port
// the first time, and remembering it; Shift+F5 asks again), every change the
// session announces goes to the board, and a line over the window says how
// the board stands. The window never waits for the line: the link's own
// thread sends.

#include <QObject>

#include <memory>
#include <string>

class QTimer;

namespace pixmoor {
struct Session_Change;
}
namespace pixmoor::link {
class Live_Link;
}

namespace pixmoor::ui {

class TForm1;

class Form_Live_Link : public QObject {
  public:
    // Adds the keys; the link starts at the first F5. A child of the window.
    explicit Form_Live_Link(TForm1& form);
    ~Form_Live_Link() override;

    void Toggle();
    // Asks for the port (offering the one kept) and starts the link on it.
    void Choose_Port();
    // The link while it is on, else null.
    link::Live_Link* Link() const { return link_.get(); }

  private:
    void Start(const std::string& port);
    void Stop();
    void Follow(const Session_Change& change);
    void Show_State();

    TForm1& form_;
    std::unique_ptr<link::Live_Link> link_;
    int subscription_ = -1;
    QTimer* poll_ = nullptr;
};

} // namespace pixmoor::ui
