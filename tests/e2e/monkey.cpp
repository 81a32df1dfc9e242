// A monkey at the real window: seeded random clicks, drags, bar operations,
// keys and text in the fields, play and stop, and the file dialogs (cancelled,
// or given names of files in a temporary folder, bad ones among them). Error
// boxes are answered with OK (Cancel ends the program by design). It checks
// that the program stays alive and responsive and that its memory does not
// keep growing; on a failure it prints the seed and the last actions.
//
//   e2e_monkey [--seconds N | --minutes N] [--seed S]
//
// Runs under the X server of DISPLAY (see run_under_xvfb.sh).

#include "e2e_layout.h"
#include "program_driver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace pixmoor::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Generous bounds: a busy machine with two cores may be slow, a hang is not.
constexpr int Responsive_Ms = 15000;
constexpr int Window_Change_Ms = 10000;
// Memory may rise while the first dialogs, loads and pictures are made; after
// that it must level off.
constexpr long Growth_Limit_Kb = 64 * 1024;
constexpr long Absolute_Limit_Kb = 1024 * 1024;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Point {
    int x, y;
};

struct Rect {
    int x, y, w, h;
};

// Client-area places of the controls (see the window's layout).
constexpr Point File_Buttons[] = {{60, 25}, {60, 49}, {60, 73}, {60, 97}, {60, 121}, {60, 145}};
constexpr Point Other_Buttons[] = {
    {165, 342}, {389, 342},                                     // Clear All, Clear This
    {244, 397}, {377, 397}, {312, 416}, {244, 436}, {377, 436}, // copies, moves
    {312, 456}, {244, 476}, {377, 476}, {244, 496}, {377, 496}, // move down, flips, mirrors
    {244, 516}, {377, 516}, {244, 536}, {377, 536}, {244, 586}, // mirrors, rotates, block
    {89, 454},  {89, 480},  {89, 506},  {89, 532},  {89, 558},  // play and stop
    {659, 456}, {100, 290},                                     // Set Transparent, Fixed Size
};
constexpr Point Fields[] = {
    {60, 344},                          // Last Sprite
    {267, 562}, {331, 562}, {419, 562}, // Copy from, To, at Pos
    {145, 396}, {145, 424},             // Animation Start, End
};
constexpr Rect Canvas = {Canvas_X, Canvas_Y, 320, 320};
constexpr Rect Palette = {Palette_X, Palette_Y, 257, 401};
constexpr Rect Bars[] = {
    {Number_Bar_X, Number_Bar_Y, 320, 16},
    {Wide_Bar_X, Wide_Bar_Y, 23, 23},
    {Height_Bar_X, Height_Bar_Y, 23, 23},
    {11, 592, 157, 17}, // animation speed
};
constexpr int Client_Width = 720, Client_Height = 616;

class Monkey {
  public:
    Monkey(unsigned seed, std::chrono::seconds duration)
        : seed_(seed), duration_(duration), random_(seed), check_random_(seed + 1) {}

    int Run() {
        std::printf("monkey: seed %u, %lld s\n", seed_, static_cast<long long>(duration_.count()));
        std::fflush(stdout);
        try {
            Program p;
            program_ = &p;
            Make_Files();
            main_ = p.Window_Id();
            root_ = First_Line(Shell("xdotool search --maxdepth 0 '' 2>/dev/null"));
            const auto start = Clock::now();
            auto next_check = start;
            while (Clock::now() - start < duration_) {
                Act();
                Settle();
                if (Clock::now() >= next_check) {
                    Check(Clock::now() - start);
                    next_check = Clock::now() + std::chrono::seconds(5);
                }
            }
            Check(duration_);
            Check_Memory_Levelled();
            std::printf("monkey: %d actions, %d error boxes answered, %d dialogs; memory %ld kB "
                        "after warm-up, %ld kB at the end; no finding\n",
                        actions_, boxes_, dialogs_, warm_kb_, last_kb_);
            program_ = nullptr;
            return 0;
        } catch (const std::exception& e) {
            std::printf("monkey: FAILED: %s\n", e.what());
            std::printf("monkey: seed %u; run it again with\n"
                        "  bash tests/e2e/run_monkey.sh --seed %u --seconds %lld\n",
                        seed_, seed_, static_cast<long long>(duration_.count()));
            std::printf("monkey: the last %zu of %d actions:\n", last_.size(), actions_);
            for (const std::string& a : last_)
                std::printf("  %s\n", a.c_str());
            program_ = nullptr;
            return 1;
        }
    }

  private:
    // ---- random choices ----

    int Any(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    template <typename T, std::size_t N> const T& One_Of(const T (&items)[N]) {
        return items[static_cast<std::size_t>(Any(0, static_cast<int>(N) - 1))];
    }
    Point In(const Rect& r) { return {Any(r.x, r.x + r.w - 1), Any(r.y, r.y + r.h - 1)}; }

    void Note(const std::string& action) {
        ++actions_;
        last_.push_back(std::to_string(actions_) + ": " + action);
        if (last_.size() > 40) last_.pop_front();
    }

    // ---- the program's windows ----

    std::string Pid() const { return std::to_string(program_->Pid()); }

    struct Window {
        std::string Id, Type, Name;
    };

    // The program's visible windows beside the main one, with their kind
    // (_NET_WM_WINDOW_TYPE_DIALOG, _POPUP_MENU, ...): the completer and the
    // menus of fields carry the application's name as their title too.
    std::vector<Window> Visible_Windows() const {
        std::vector<Window> windows;
        std::istringstream ids(
            Shell("xdotool search --onlyvisible --pid " + Pid() + " '' 2>/dev/null"));
        std::string id;
        while (ids >> id) {
            if (id == main_ || id == root_) continue;
            std::istringstream fields(
                Shell("xprop -id " + id +
                      " _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //; s/,.*//; s/ //g'; "
                      "xdotool getwindowname " +
                      id + " 2>/dev/null"));
            Window w{id, "", ""};
            std::getline(fields, w.Type);
            std::getline(fields, w.Name);
            windows.push_back(w);
        }
        return windows;
    }

    static std::string First_Line(const std::string& text) {
        return text.substr(0, text.find('\n'));
    }

    std::string Focus() const { return First_Line(Shell("xdotool getwindowfocus 2>/dev/null")); }

    void Expect_Alive() const {
        // The program is not reaped while the monkey runs: a dead one is a
        // zombie or gone.
        std::ifstream stat("/proc/" + Pid() + "/stat");
        std::string pid, name, state;
        stat >> pid >> name >> state;
        if (!stat || state == "Z") throw Failure("the program has ended");
    }

    long Resident_Kb() const {
        std::ifstream status("/proc/" + Pid() + "/status");
        std::string key;
        while (status >> key) {
            if (key == "VmRSS:") {
                long kb = 0;
                status >> kb;
                return kb;
            }
            status.ignore(1 << 16, '\n');
        }
        throw Failure("the program has ended");
    }

    template <typename Cond> static bool Poll(Cond cond, int timeout_ms) {
        for (int waited = 0;; waited += 50) {
            if (cond()) return true;
            if (waited >= timeout_ms) return false;
            QThread::msleep(50);
        }
    }

    // ---- the pointer and the keyboard ----

    // Moves the pointer; true when the window under it is the main window,
    // so a click there cannot hit a box or a dialog.
    bool Move(Point at) {
        if (at.x == pointer_.x && at.y == pointer_.y) ++at.x;
        pointer_ = at;
        const std::string where =
            Shell("xdotool mousemove --sync " + std::to_string(program_->Left() + at.x) + " " +
                  std::to_string(program_->Top() + at.y) + " getmouselocation --shell");
        return where.find("WINDOW=" + main_ + "\n") != std::string::npos;
    }

    void Click(Point at, int button = 1) {
        if (!Move(at)) return;
        Shell("xdotool click " + std::to_string(button));
    }

    void Drag(Point from, int button, int steps, const Rect& area) {
        if (!Move(from)) return;
        Shell("xdotool mousedown " + std::to_string(button));
        for (int i = 0; i < steps; ++i) {
            Point to = In(area);
            if (Chance(0.15)) to = {Any(-30, Client_Width + 30), Any(-30, Client_Height + 30)};
            Move(to);
        }
        Shell("xdotool mouseup " + std::to_string(button));
    }

    // Keys go to the window that holds the focus, as a keyboard's would; only
    // while that is the main window, so no stray key answers a box.
    bool Keys(const std::string& keys) {
        // Until a click gives it the focus, the window has none of its own.
        if (Focus() != main_ && Visible_Windows().empty())
            Shell("xdotool windowfocus --sync " + main_ + " 2>/dev/null");
        if (Focus() != main_) return false;
        Shell("xdotool key --delay 5 " + keys);
        return true;
    }

    std::string Random_Text() {
        static const char* const texts[] = {"0",   "1",   "9",      "42",         "499",
                                            "500", "-1",  "-32768", "2147483648", "abc",
                                            "",    " 7 ", "+3",     "1e3",        "0x10"};
        if (Chance(0.7)) return texts[Any(0, 14)];
        std::string text;
        const int length = Any(1, 60);
        static const std::string alphabet = "0123456789-+ abcxyz,.";
        for (int i = 0; i < length; ++i)
            text +=
                alphabet[static_cast<std::size_t>(Any(0, static_cast<int>(alphabet.size()) - 1))];
        return text;
    }

    // ---- actions ----

    void Act() {
        const int kind = Any(0, 99);
        // Painting, picking colours and the bars raise no box and open no
        // dialog; after anything else the monkey waits a moment for one.
        may_open_ = kind < 18 || kind >= 58;
        if (kind < 18) {
            const Point at = {Any(0, Client_Width - 1), Any(0, Client_Height - 1)};
            const int button = Chance(0.8) ? 1 : Any(2, 3);
            Note("click " + std::to_string(button) + " at " + Text(at));
            Click(at, button);
        } else if (kind < 36) {
            const int button = Chance(0.7) ? 1 : Any(2, 3);
            const Point from = In(Canvas);
            const int steps = Any(1, 8);
            Note("drag " + std::to_string(button) + " on the canvas from " + Text(from) + ", " +
                 std::to_string(steps) + " moves");
            Drag(from, button, steps, Canvas);
        } else if (kind < 44) {
            const Point at = In(Palette);
            Note("palette: move to and click " + Text(at));
            Move(In(Palette));
            Click(at);
        } else if (kind < 58) {
            const Rect& bar = One_Of(Bars);
            const Point at = In(bar);
            const int how = Any(0, 3);
            if (how == 0) {
                Note("bar drag from " + Text(at));
                Drag(at, 1, Any(1, 4), bar);
            } else if (how == 1) {
                Note("bar wheel at " + Text(at));
                Click(at, Chance(0.5) ? 4 : 5);
            } else {
                Note("bar click at " + Text(at));
                Click(at);
            }
        } else if (kind < 74) {
            const Point field = One_Of(Fields);
            const std::string text = Random_Text();
            const bool enter = Chance(0.7);
            Note("field at " + Text(field) + ": \"" + text + "\"" + (enter ? " and Enter" : ""));
            Click(field);
            QThread::msleep(20);
            std::string keys = "ctrl+a BackSpace";
            for (const char c : text)
                keys += " " + Key_Name(c);
            if (enter) keys += " Return";
            Keys(keys);
        } else if (kind < 80) {
            static const char* const keys[] = {"Tab",    "shift+Tab", "Up",   "Down", "Left",
                                               "Right",  "Page_Up",   "Home", "End",  "space",
                                               "Return", "Page_Down", "1",    "x"};
            const char* key = keys[Any(0, 13)];
            Note(std::string("key ") + key);
            Keys(key);
        } else if (kind < 92) {
            const Point at = One_Of(Other_Buttons);
            Note("button at " + Text(at));
            Click(at);
        } else {
            const int k = Any(0, 5);
            Note("file button " + std::to_string(k));
            Click(File_Buttons[k]);
        }
    }

    static std::string Text(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

    static std::string Key_Name(char c) {
        switch (c) {
        case ' ':
            return "space";
        case '-':
            return "minus";
        case '+':
            return "plus";
        case ',':
            return "comma";
        case '.':
            return "period";
        default:
            return std::string(1, c);
        }
    }

    // ---- what an action may have opened ----

    // Answers what the last action opened until only the main window is left.
    void Settle() {
        Expect_Alive();
        for (int round = 0;; ++round) {
            if (round == 20) throw Failure("a box or dialog does not go away");
            // An error box or a dialog may take a moment to appear after a
            // click on a busy machine.
            std::vector<Window> windows;
            Poll([&] { return !(windows = Visible_Windows()).empty(); },
                 round == 0 && may_open_ ? 150 : 0);
            if (windows.empty()) return;
            const Window* box = nullptr;
            const Window* dialog = nullptr;
            for (const Window& w : windows) {
                if (w.Name == "Pixmoor" && w.Type == "_NET_WM_WINDOW_TYPE_DIALOG") box = &w;
                if (w.Name.rfind("Load a ", 0) == 0 || w.Name.rfind("Save a ", 0) == 0) dialog = &w;
            }
            if (box)
                Answer_Box(*box);
            else if (dialog)
                Answer_Dialog(*dialog);
            else {
                // A menu of a field or a bar: it holds the keyboard, and
                // Escape closes it (and means nothing to the main window).
                Note("popup: Escape");
                Shell("xdotool key Escape");
                QThread::msleep(100);
            }
            Expect_Alive();
        }
    }

    bool Wait_Focus(const std::string& id) const {
        return Poll([&] { return Focus() == id; }, Window_Change_Ms);
    }

    bool Gone(const std::string& id) const {
        return Poll(
            [&] {
                for (const Window& w : Visible_Windows())
                    if (w.Id == id) return false;
                return true;
            },
            Window_Change_Ms);
    }

    // OK holds the focus of a new box; Return presses it.
    void Answer_Box(const Window& box) {
        ++boxes_;
        if (!Wait_Focus(box.Id)) Shell("xdotool windowfocus --sync " + box.Id);
        if (!Wait_Focus(box.Id)) throw Failure("the error box does not take the keyboard");
        Note("error box: OK");
        Shell("xdotool key Return");
        if (!Gone(box.Id)) throw Failure("the error box stays after OK");
    }

    void Answer_Dialog(const Window& dialog) {
        ++dialogs_;
        if (!Wait_Focus(dialog.Id))
            throw Failure("the dialog \"" + dialog.Name + "\" has no focus");
        const bool save = dialog.Name.rfind("Save a ", 0) == 0;
        if (Chance(0.4)) {
            Note("dialog \"" + dialog.Name + "\": cancel");
            Shell("xdotool key Escape");
        } else {
            const std::string name = save ? One_Of(Save_Names) : One_Of(Open_Names);
            const std::string path = program_->Folder().toStdString() + "/" + name;
            Note("dialog \"" + dialog.Name + "\": " + name);
            Shell("xdotool type --delay 5 '" + path + "'");
            Shell("xdotool key Return");
            // The first Return may only close the name completer; a folder's
            // name opens the folder and leaves the dialog open.
            for (int i = 0; i < 2; ++i)
                if (!Poll([&] { return !Still_Open(dialog.Id); }, 1500) && Focus() == dialog.Id)
                    Shell(i == 0 ? "xdotool key Return" : "xdotool key Escape");
        }
        // Still open (a popup took the key): the next round answers it again.
        Poll([&] { return !Still_Open(dialog.Id) || Focus() != dialog.Id; }, Window_Change_Ms);
    }

    bool Still_Open(const std::string& id) const {
        for (const Window& w : Visible_Windows())
            if (w.Id == id) return true;
        return false;
    }

    // Files the dialogs are given: good ones, bad ones and ones that are no
    // file at all. Saves only write plain names.
    static constexpr const char* Open_Names[] = {
        "saved_a.bin", "saved_b.bin", "missing.bin", "font.fnt", "sprites.spr", "nul.fnt",
        "big.fnt",     "folder",      "fifo",        "zero.bin", "saved_a.bin", "digits.fnt",
    };
    static constexpr const char* Save_Names[] = {"saved_a.bin", "saved_b.bin", "saved c.bin"};

    void Make_Files() const {
        const std::string folder = program_->Folder().toStdString();
        auto write = [&](const char* name, const std::string& content) {
            std::ofstream(folder + "/" + name, std::ios::binary) << content;
        };
        write("font.fnt", "font\n3,4,0,1\nX  X\n XXX\nX  X\nXXXX\nX\nX X X\n");
        write("sprites.spr", "2,0\n12\n 7\n4x\n0\n");
        write("nul.fnt", std::string("3\0,4,0,1\nX\nX\nX\n", 15));
        write("big.fnt", std::string(5 << 20, 'X'));
        write("digits.fnt", std::string(1 << 20, '9') + ",4,0,1\nX\n");
        QDir(program_->Folder()).mkdir(QStringLiteral("folder"));
        ::mkfifo((folder + "/fifo").c_str(), 0644);
        ::symlink("/dev/zero", (folder + "/zero.bin").c_str());
    }

    // ---- checks ----

    // The program answers: the swatch shows a hovered palette colour.
    void Check(Clock::duration elapsed) {
        Settle();
        const long kb = Resident_Kb();
        if (kb > Absolute_Limit_Kb)
            throw Failure("the program holds " + std::to_string(kb) + " kB of memory");
        last_kb_ = kb;
        if (elapsed < duration_ / 3) warm_kb_ = std::max(warm_kb_, kb);

        const QImage shot = program_->Shot();
        const unsigned swatch = program_->Rgb_At(shot, Swatch_X + 50, Swatch_Y + 25);
        Point at{};
        unsigned colour = swatch;
        for (int i = 0; i < 50 && colour == swatch; ++i) {
            at = {std::uniform_int_distribution<int>(Palette.x + 2,
                                                     Palette.x + Palette.w - 3)(check_random_),
                  std::uniform_int_distribution<int>(Palette.y + 2,
                                                     Palette.y + Palette.h - 3)(check_random_)};
            colour = program_->Rgb_At(shot, at.x, at.y);
        }
        Note("check: hover the palette at " + Text(at) + "; memory " + std::to_string(kb) + " kB");
        if (!Move(at)) return; // something else opened meanwhile; checked next time
        const bool answered = Poll(
            [&] {
                return program_->Rgb_At(program_->Shot(), Swatch_X + 50, Swatch_Y + 25) == colour;
            },
            Responsive_Ms);
        if (!answered) {
            Expect_Alive();
            throw Failure("the program does not answer: the swatch does not show the hovered "
                          "colour within " +
                          std::to_string(Responsive_Ms / 1000) + " s");
        }
        Move({Palette.x + Palette.w + 20, Palette.y + 100}); // off the palette again
    }

    void Check_Memory_Levelled() const {
        if (last_kb_ > warm_kb_ + Growth_Limit_Kb)
            throw Failure("memory keeps growing: " + std::to_string(warm_kb_) +
                          " kB after warm-up, " + std::to_string(last_kb_) + " kB at the end");
    }

    unsigned seed_;
    std::chrono::seconds duration_;
    std::mt19937 random_;
    // The checks come by the clock; their own numbers keep the actions of a
    // seed the same however fast the machine is.
    std::mt19937 check_random_;
    Program* program_ = nullptr;
    std::string main_;
    std::string root_;
    Point pointer_{-1, -1};
    bool may_open_ = true;
    std::deque<std::string> last_;
    int actions_ = 0, boxes_ = 0, dialogs_ = 0;
    long warm_kb_ = 0, last_kb_ = 0;
};

} // namespace
} // namespace pixmoor::e2e

int main(int argc, char** argv) {
    long seconds = 60;
    unsigned seed = static_cast<unsigned>(std::random_device{}());
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (option == "--seconds")
            seconds = value;
        else if (option == "--minutes")
            seconds = 60 * value;
        else if (option == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else {
            std::fprintf(stderr, "usage: e2e_monkey [--seconds N | --minutes N] [--seed S]\n");
            return 2;
        }
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "DISPLAY is not set: run the monkey under run_under_xvfb.sh\n");
        return 2;
    }
    return pixmoor::e2e::Monkey(seed, std::chrono::seconds(seconds)).Run();
}
