#pragma once
// Starts the real program under the X server of DISPLAY, finds its window,
// drives it with xdotool and reads it back through screenshots.

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace pixmoor::e2e {

class Program {
  public:
    // Starts the program in a fresh folder (holding the palette picture when
    // asked), with the given command-line arguments, and waits until its
    // window is up. Its state folder (XDG_STATE_HOME, where unsaved work is
    // kept) is a fresh one of its own unless one is given, so that two starts
    // can share it.
    explicit Program(bool with_palette = true, const QString& state_folder = {},
                     const QStringList& arguments = {});
    ~Program();

    // Closes the window as a window manager's close button does, and waits
    // until the program has ended.
    bool Close();
    // Answers the box titled "Pixmoor" in front of the window with a key;
    // false when no such box came up.
    bool Answer_Box(const std::string& key);

    // The window's client origin on the screen.
    int Left() const { return left_; }
    int Top() const { return top_; }

    // Screen positions relative to the client area.
    void Move(int x, int y);
    void Click(int x, int y, int button = 1);
    void Press(int x, int y, int button = 1);
    void Release(int button = 1);
    void Key(const std::string& keys);
    void Type(const std::string& text);

    QImage Shot() const;
    // The colour of a pixel of the client area as 0xRRGGBB.
    static unsigned Rgb(const QImage& shot, int x, int y);
    unsigned Rgb_At(const QImage& shot, int x, int y) const {
        return Rgb(shot, left_ + x, top_ + y);
    }

    // Waits until the window's pixel at (x, y) shows the colour, or gives up.
    bool Wait_For(int x, int y, unsigned rgb, int timeout_ms = 3000) const;

    std::string Window_Id() const { return window_; }
    QString Folder() const { return folder_.path(); }
    bool Running() const { return process_.state() == QProcess::Running; }
    qint64 Pid() const { return pid_; }
    // Without a palette picture the start-up shows an error box first; the
    // driver answers it with OK and remembers that it was there.
    bool Saw_Error_Box() const { return saw_error_box_; }

  private:
    QTemporaryDir folder_;
    QTemporaryDir own_state_;
    QProcess process_;
    std::string window_;
    qint64 pid_ = 0;
    int left_ = 0;
    int top_ = 0;
    bool saw_error_box_ = false;
    int pointer_x_ = -1;
    int pointer_y_ = -1;
};

// Runs a command line through the shell; its standard output.
std::string Shell(const std::string& command);

} // namespace pixmoor::e2e
