#pragma once
// What the clipboard holds, and which files a drop names, read so that a
// program that holds them and does not answer cannot hold up the window. On
// X they are read through a connection of our own with a limit of a second
// in all: the clipboard on a thread of its own while the window goes on, a
// drop (whose data must be read before the drop ends) in one bounded wait.
// Elsewhere, and when the data is this program's own, through Qt.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QDropEvent;
class QObject;

namespace pixmoor::ui {

struct Clipboard_Content {
    enum class Kind { Nothing, Picture, Text, No_Answer, Too_Large };
    Kind What = Kind::Nothing;
    // A picture: a PNG as stored when one is offered, else any other picture.
    QByteArray Png;
    QImage Image;
    QString Text;
};

// Reads the clipboard and hands what it holds to `use` on the window's
// thread: at once where reading cannot wait on anyone, else once the owner
// has answered or the limit has passed, the window answering meanwhile. One
// reading at a time for each context; false, and nothing read, while one is
// under way. Nothing is handed over once context is gone.
bool Read_Clipboard_Then(QObject* context, std::function<void(const Clipboard_Content&)> use);

struct Dropped_Files {
    std::vector<std::string> Paths;
    // Something other than local files was dropped too (or instead).
    bool Others = false;
    // The program the drop came from did not hand over what it dropped.
    bool No_Answer = false;
};

// Only while the drop event is being handled.
Dropped_Files Read_Drop(const QDropEvent& event);

// Starts what a drop's reading needs before the first drop arrives.
void Prepare_Drops();

} // namespace pixmoor::ui
