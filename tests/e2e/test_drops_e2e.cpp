// Files dragged onto the real window by another program, over the X drag and
// drop protocol as file managers speak it: the files open when the program
// hands them over, and a program that never does holds the window up for a
// second at most.

#include "e2e_steps.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QUrl>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace pixmoor::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// The dragging side of the protocol, on a connection and window of its own.
class Drag_Source {
  public:
    Drag_Source() : d_(XOpenDisplay(nullptr)) {
        window_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(d_, window_, PropertyChangeMask);
    }
    ~Drag_Source() {
        XDestroyWindow(d_, window_);
        XCloseDisplay(d_);
    }
    Drag_Source(const Drag_Source&) = delete;
    Drag_Source& operator=(const Drag_Source&) = delete;

    // Drags `uri_list` onto target at the screen position and drops it.
    // Requests for the data are answered when `hand_over`, else left
    // unanswered, as by a program that has stopped. The time until the
    // window said it is finished with the drop; none when it did not.
    std::optional<std::chrono::milliseconds> Drop(const std::string& target_id, int x, int y,
                                                  const std::string& uri_list, bool hand_over) {
        const Window target = std::stoul(target_id);
        const Time time = Server_Time();
        XSetSelectionOwner(d_, Atom_("XdndSelection"), window_, time);
        Send(target, "XdndEnter", {window_, 5ul << 24, Atom_("text/uri-list"), 0, 0});
        Send(target, "XdndPosition",
             {window_, 0, static_cast<unsigned long>(x) << 16 | static_cast<unsigned long>(y),
              time, Atom_("XdndActionCopy")});
        bool accepted = false;
        if (!Wait_For_Message("XdndStatus", 3000, [&](const XClientMessageEvent& status) {
                accepted = status.data.l[1] & 1;
            }) ||
            !accepted)
            return std::nullopt;
        const auto dropped = Clock::now();
        Send(target, "XdndDrop", {window_, 0, time, 0, 0});
        const auto answer = [&](const XEvent& event) {
            if (hand_over && event.type == SelectionRequest) Hand_Over(event.xselectionrequest, uri_list);
        };
        if (!Wait_For_Message("XdndFinished", 8000, [](const XClientMessageEvent&) {}, answer))
            return std::nullopt;
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - dropped);
    }

  private:
    Atom Atom_(const char* name) { return XInternAtom(d_, name, False); }

    // A timestamp of the server's, as a program takes from an event.
    Time Server_Time() {
        const unsigned char none = 0;
        XChangeProperty(d_, window_, Atom_("PIXMOOR_TIME"), XA_STRING, 8, PropModeReplace, &none, 0);
        XEvent event;
        do XNextEvent(d_, &event);
        while (event.type != PropertyNotify);
        return event.xproperty.time;
    }

    void Send(Window target, const char* type, std::initializer_list<unsigned long> words) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = Atom_(type);
        event.xclient.format = 32;
        int i = 0;
        for (unsigned long word : words) event.xclient.data.l[i++] = static_cast<long>(word);
        XSendEvent(d_, target, False, NoEventMask, &event);
        XFlush(d_);
    }

    template <typename On_Message, typename On_Other = void (*)(const XEvent&)>
    bool Wait_For_Message(const char* type, int timeout_ms, On_Message on_message,
                          On_Other on_other = [](const XEvent&) {}) {
        const Atom wanted = Atom_(type);
        const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
        while (Clock::now() < end) {
            while (XPending(d_)) {
                XEvent event;
                XNextEvent(d_, &event);
                if (event.type == ClientMessage && event.xclient.message_type == wanted) {
                    on_message(event.xclient);
                    return true;
                }
                on_other(event);
            }
            QThread::msleep(5);
        }
        return false;
    }

    void Hand_Over(const XSelectionRequestEvent& request, const std::string& uri_list) {
        XEvent notify{};
        notify.xselection.type = SelectionNotify;
        notify.xselection.requestor = request.requestor;
        notify.xselection.selection = request.selection;
        notify.xselection.target = request.target;
        notify.xselection.time = request.time;
        notify.xselection.property = None;
        if (request.target == Atom_("text/uri-list")) {
            XChangeProperty(d_, request.requestor, request.property, request.target, 8,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(uri_list.data()),
                            static_cast<int>(uri_list.size()));
            notify.xselection.property = request.property;
        }
        XSendEvent(d_, request.requestor, False, NoEventMask, &notify);
        XFlush(d_);
    }

    Display* d_;
    Window window_;
};

std::string Uri_List(const QString& path) {
    return QUrl::fromLocalFile(path).toEncoded().toStdString() + "\r\n";
}

// A sheet of one 32 x 32 cell: a red pixel at (2, 3) on black.
QString Red_Dot_Sheet(const Program& p) {
    QImage sheet(32, 32, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    sheet.setPixel(2, 3, qRgb(255, 0, 0));
    const QString path = p.Folder() + "/dot.png";
    EXPECT_TRUE(sheet.save(path, "PNG"));
    return path;
}

TEST(Drops_E2E, AFileDraggedFromAnotherProgramOpens) {
    Program p;
    const QString sheet = Red_Dot_Sheet(p);
    Drag_Source source;
    const auto finished = source.Drop(p.Window_Id(), p.Left() + Cell_X(10), p.Top() + Cell_Y(10),
                                      Uri_List(sheet), true);
    ASSERT_TRUE(finished) << "the window did not take the drop";
    EXPECT_TRUE(p.Wait_For(Cell_X(2), Cell_Y(3), 0xFF0000));
}

TEST(Drops_E2E, ADropWhoseProgramNeverHandsOverHoldsTheWindowASecondAtMost) {
    Program p;
    const QString sheet = Red_Dot_Sheet(p);
    const unsigned colour = Paint_Cell(p, 5, 5);
    Drag_Source source;
    const auto finished = source.Drop(p.Window_Id(), p.Left() + Cell_X(10), p.Top() + Cell_Y(10),
                                      Uri_List(sheet), false);
    ASSERT_TRUE(finished) << "the window never finished the drop";
    std::printf("The window finished a drop that was never handed over after %lld ms\n",
                static_cast<long long>(finished->count()));
    EXPECT_LT(finished->count(), 1500);
    p.Key("period");
    EXPECT_TRUE(p.Wait_For(Cell_X(5), Cell_Y(5), Black, 1000)) << "no answer to a key";
    p.Key("comma");
    EXPECT_TRUE(p.Wait_For(Cell_X(5), Cell_Y(5), colour, 1000));
    EXPECT_EQ(p.Rgb_At(p.Shot(), Cell_X(2), Cell_Y(3)), Black) << "nothing was opened";
}

} // namespace
} // namespace pixmoor::e2e
