/*
 * Starts the program as a child process in a temporary folder, with HOME and XDG_STATE_HOME
 * pointed at temporary folders, then finds its main window by title through xdotool and records
 * the window's screen position. The pointer and key methods add that position to client-area
 * coordinates, and Move remembers the last pointer place so it can skip a repeated move. Pixels
 * are read back from a screenshot of the whole root window saved into the folder, so Rgb_At and
 * Wait_For depend on the left_ and top_ that the constructor sets. The destructor kills the
 * process, while Close asks the window to close and then waits.
 */
#include "program_driver.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <X11/Xlib.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace pixmoor::e2e {

// Runs the command through popen and collects all of its standard output in pieces of up to 4096
// bytes; the exit status from pclose is discarded.
std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        out += buffer.data();
    pclose(pipe);
    return out;
}

Program::Program(bool with_palette, const QString& state_folder, const QStringList& arguments) {
    if (with_palette)
        QFile::copy(QStringLiteral(PIXMOOR_SOURCE_DIR "/assets/palette.bmp"),
                    folder_.filePath(QStringLiteral("palette.bmp")));
    process_.setWorkingDirectory(folder_.path());
    // Never the user's own folders.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"),
               state_folder.isEmpty() ? own_state_.path() : state_folder);
    env.insert(QStringLiteral("HOME"), folder_.path());
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(PIXMOOR_PROGRAM), arguments);
    if (!process_.waitForStarted(10000)) throw std::runtime_error("the program did not start");
    pid_ = process_.processId();
    const std::string pid = std::to_string(pid_);
    // Without the palette picture, a box titled exactly "Pixmoor" comes up first. It is polled
    // every 100 ms for up to about 10 s and answered with Return once, after a 300 ms pause so it
    // can take the keyboard.
    if (!with_palette) {
        for (int i = 0; i < 100 && !saw_error_box_; ++i) {
            const std::string box = Shell("xdotool search --all --pid " + pid +
                                          " --name '^Pixmoor$' 2>/dev/null | head -n 1");
            if (box.empty()) {
                QThread::msleep(100);
                continue;
            }
            saw_error_box_ = true;
            QThread::msleep(300);
            Shell("xdotool key --window " + box.substr(0, box.find('\n')) + " Return");
        }
    }
    // The main window is looked up by its full title in the same way, up to 100 tries 100 ms
    // apart, and only the first id xdotool prints is kept.
    for (int i = 0; i < 100 && window_.empty(); ++i) {
        const std::string found = Shell("xdotool search --all --pid " + pid +
                                        " --name 'Pixmoor for STM32F7' 2>/dev/null | head -n 1");
        if (!found.empty())
            window_ = found.substr(0, found.find('\n'));
        else
            QThread::msleep(100);
    }
    if (window_.empty()) throw std::runtime_error("the program's window did not appear");
    const std::string geometry = Shell("xdotool getwindowgeometry --shell " + window_);
    // Reads one KEY=number line from xdotool's shell output, so "X=100" gives 100 because stoi
    // stops at the newline; a missing key gives -1.
    auto value = [&](const std::string& key) {
        const auto at = geometry.find(key + "=");
        return at == std::string::npos ? -1 : std::stoi(geometry.substr(at + key.size() + 1));
    };
    left_ = value("X");
    top_ = value("Y");
    QThread::msleep(300); // let the first paint reach the screen
}

Program::~Program() {
    process_.kill();
    process_.waitForFinished(5000);
}

// Sends WM_DELETE_WINDOW on a display connection of its own, so the program goes through its
// normal close path. Returns whether the process ended within 10 s, and false when no display
// opens.
bool Program::Close() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const auto window = static_cast<Window>(std::stoul(window_));
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return process_.waitForFinished(10000);
}

bool Program::Answer_Box(const std::string& key) {
    // Uses the live process id and searches only visible windows, up to 100 tries 100 ms apart.
    const std::string pid = std::to_string(process_.processId());
    for (int i = 0; i < 100; ++i) {
        const std::string box = Shell("xdotool search --all --onlyvisible --pid " + pid +
                                      " --name '^Pixmoor$' 2>/dev/null | head -n 1");
        if (!box.empty()) {
            QThread::msleep(300);
            // xdotool types into the focused box through the server's own
            // keyboard; when the box closes on the press, the release is never
            // sent and the key would stay down (and repeat into the next box).
            Shell("xdotool key --window " + box.substr(0, box.find('\n')) + " " + key +
                  " 2>/dev/null; xdotool keyup " + key);
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

void Program::Move(int x, int y) {
    // A move to where the pointer already is makes no event, and xdotool's
    // --sync would wait for one in vain.
    if (x == pointer_x_ && y == pointer_y_) return;
    pointer_x_ = x;
    pointer_y_ = y;
    Shell("xdotool mousemove --sync " + std::to_string(left_ + x) + " " + std::to_string(top_ + y));
}

void Program::Click(int x, int y, int button) {
    Move(x, y);
    Shell("xdotool click " + std::to_string(button));
}

void Program::Press(int x, int y, int button) {
    Move(x, y);
    Shell("xdotool mousedown " + std::to_string(button));
}

void Program::Release(int button) {
    Shell("xdotool mouseup " + std::to_string(button));
}

void Program::Key(const std::string& keys) {
    // The window's own shortcuts need it to be the active window, which a
    // box that was in front may have left it not to be.
    Shell("xdotool windowfocus --sync " + window_ + " 2>/dev/null");
    Shell("xdotool key --window " + window_ + " " + keys);
}

void Program::Type(const std::string& text) {
    Shell("xdotool type --window " + window_ + " '" + text + "'");
}

QImage Program::Shot() const {
    const std::string file = folder_.filePath(QStringLiteral("shot.png")).toStdString();
    Shell("import -window root " + file);
    return QImage(QString::fromStdString(file));
}

// Masks off the alpha byte; x and y here are screen coordinates, not client ones.
unsigned Program::Rgb(const QImage& shot, int x, int y) {
    return static_cast<unsigned>(shot.pixel(x, y)) & 0xFFFFFFu;
}

bool Program::Wait_For(int x, int y, unsigned rgb, int timeout_ms) const {
    // Every try takes a fresh screenshot, so the real wait can exceed timeout_ms; with the default
    // of 3000 it makes up to 31 tries.
    for (int waited = 0; waited <= timeout_ms; waited += 100) {
        if (Rgb_At(Shot(), x, y) == rgb) return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace pixmoor::e2e
