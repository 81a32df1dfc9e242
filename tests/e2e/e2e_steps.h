#pragma once
// Steps that several end-to-end tests take with the real window.

#include "e2e_layout.h"
#include "program_driver.h"

#include <gtest/gtest.h>

#include <QThread>

#include <string>

namespace pixmoor::e2e {

// Polls until cond holds or the time is up.
template <typename Cond> bool Poll(Cond cond, int timeout_ms = 5000) {
    for (int waited = 0; waited <= timeout_ms; waited += 50) {
        if (cond()) return true;
        QThread::msleep(50);
    }
    return false;
}

inline std::string Visible_Window(const std::string& title) {
    const std::string found =
        Shell("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null | head -n 1");
    return found.substr(0, found.find('\n'));
}

// The dialog once it is shown and holds the keyboard focus, so that keys
// sent to it reach its widgets.
inline std::string Wait_For_Dialog(const std::string& title) {
    std::string id;
    const bool ready = Poll([&] {
        id = Visible_Window(title);
        if (id.empty()) return false;
        const std::string focus = Shell("xdotool getwindowfocus 2>/dev/null");
        return focus.substr(0, focus.find('\n')) == id;
    });
    return ready ? id : std::string();
}

inline bool Wait_Closed(const std::string& title) {
    return Poll([&] { return Visible_Window(title).empty(); });
}

// Keys go through the X server's test extension to the window holding the
// focus, as a keyboard's would; keys sent to a window directly reach Qt as
// synthetic events, which it may deliver a second time to the next dialog.
inline void Keys(const std::string& keys) {
    Shell("xdotool key " + keys);
}
inline void Text(const std::string& text) {
    Shell("xdotool type --delay 5 '" + text + "'");
}

// Types a full path into the dialog's file name field and confirms it. A
// second Return is sent only if the first went to the name completer.
inline void Choose(const std::string& title, const std::string& path) {
    ASSERT_FALSE(Wait_For_Dialog(title).empty()) << "no dialog \"" << title << "\"";
    Text(path);
    Keys("Return");
    if (!Poll([&] { return Visible_Window(title).empty(); }, 1500)) Keys("Return");
    ASSERT_TRUE(Wait_Closed(title)) << "the dialog \"" << title << "\" stayed open";
}

// A picked palette colour painted into a cell, as the screen shows it.
inline unsigned Paint_Cell(Program& p, int x, int y) {
    p.Click(Palette_X + 90, Palette_Y + 150);
    p.Move(Palette_X + 300, Palette_Y + 150);
    const unsigned colour = p.Rgb_At(p.Shot(), Palette_X + 90, Palette_Y + 150);
    p.Click(Cell_X(x), Cell_Y(y));
    EXPECT_TRUE(p.Wait_For(Cell_X(x), Cell_Y(y), colour));
    return colour;
}

} // namespace pixmoor::e2e
