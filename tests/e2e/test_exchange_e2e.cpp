// The X clipboard between the real program and others: xclip reads what
// Ctrl+C puts there and hands in pictures for Ctrl+V, and one Pixmoor pastes
// what another copied.

#include "e2e_steps.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <signal.h>

#include <chrono>
#include <cstdio>

namespace pixmoor::e2e {
namespace {

// A colour of 5, 6 and 5 bits as a picture outside the window has it: each
// channel's top bits repeated below them.
unsigned Widened(unsigned rgb) {
    auto channel = [](unsigned v, int bits) {
        const unsigned top = v >> (8 - bits);
        return (top << (8 - bits)) | (top >> (2 * bits - 8));
    };
    return (channel(rgb >> 16 & 0xFF, 5) << 16) | (channel(rgb >> 8 & 0xFF, 6) << 8) |
           channel(rgb & 0xFF, 5);
}

std::string Caption(const Program& p) {
    const std::string name = Shell("xdotool getwindowname " + p.Window_Id());
    return name.substr(0, name.find('\n'));
}

// xclip holding a file on the clipboard as `type` (UTF8_STRING and the other
// text types when none), in the foreground so that it is ours to stop and end.
class Xclip_Owner {
  public:
    Xclip_Owner(const QString& file, const QString& type = {}) {
        QStringList arguments{"-quiet", "-selection", "clipboard", "-i", file};
        if (!type.isEmpty()) arguments << "-t" << type;
        xclip_.start("xclip", arguments);
        const std::string offered = type.isEmpty() ? "UTF8_STRING" : type.toStdString();
        Held = xclip_.waitForStarted() && Poll([&] {
                   return Shell("xclip -selection clipboard -t TARGETS -o 2>/dev/null")
                              .find(offered) != std::string::npos;
               });
    }
    ~Xclip_Owner() {
        Signal(SIGCONT);
        xclip_.kill();
        xclip_.waitForFinished();
    }
    void Signal(int signal) { ::kill(static_cast<pid_t>(xclip_.processId()), signal); }
    bool Held = false;

  private:
    QProcess xclip_;
};

TEST(Exchange_E2E, CtrlCHandsOtherProgramsAPng) {
    Program p;
    const unsigned colour = Paint_Cell(p, 3, 4);
    ASSERT_NE(colour, Black);
    p.Key("ctrl+c");
    const QString file = p.Folder() + "/copied.png";
    QImage copied;
    ASSERT_TRUE(Poll([&] {
        Shell("xclip -selection clipboard -t image/png -o > '" + file.toStdString() +
              "' 2>/dev/null");
        return copied.load(file, "PNG");
    })) << "no PNG on the clipboard";
    copied = copied.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(copied.size(), QSize(32, 32));
    EXPECT_EQ(copied.pixel(3, 4), 0xFF000000u | Widened(colour));
    // Black is the transparent colour of a fresh window.
    EXPECT_EQ(copied.pixel(0, 0), 0x00000000u);
    EXPECT_EQ(Caption(p), "Pixmoor for STM32F7 Discovery Orlanto implementation version 2.2 *");
}

TEST(Exchange_E2E, CtrlVTakesAPictureFromXclipAndFromAnotherPixmoor) {
    Program p;
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgb(200, 30, 40));
    picture.setPixel(1, 0, qRgb(10, 220, 30));
    picture.setPixel(2, 1, qRgba(90, 90, 90, 0));
    const QString file = p.Folder() + "/in.png";
    ASSERT_TRUE(picture.save(file, "PNG"));
    {
        const Xclip_Owner xclip(file, "image/png");
        ASSERT_TRUE(xclip.Held);
        p.Key("ctrl+v");
        EXPECT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), 0xC81E28));
        const QImage shot = p.Shot();
        EXPECT_EQ(p.Rgb_At(shot, Cell_X(1), Cell_Y(0)), 0x0ADC1Eu);
        EXPECT_EQ(p.Rgb_At(shot, Cell_X(2), Cell_Y(1)), Black) << "clear: the transparent colour";
    }

    // Copied in another Pixmoor (its window in front), pasted in this one.
    unsigned colour = 0;
    {
        Program other;
        colour = Paint_Cell(other, 5, 6);
        other.Key("ctrl+c");
        QThread::msleep(300);
        p.Key("ctrl+v");
        QThread::msleep(500);
    }
    EXPECT_TRUE(p.Wait_For(Cell_X(5), Cell_Y(6), Widened(colour)));
    EXPECT_EQ(p.Rgb_At(p.Shot(), Cell_X(0), Cell_Y(0)), Black) << "the whole sprite";
}

// Text on the clipboard is no picture: a plain note says so, and Escape on
// it (which on the error box would end the program) only closes it.
TEST(Exchange_E2E, EscapeOnTheNoteOfAPasteOfTextLeavesTheProgramAndTheSprite) {
    Program p;
    const unsigned colour = Paint_Cell(p, 3, 4);
    const QString file = p.Folder() + "/text.txt";
    {
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("hello\n") == 6);
    }
    const Xclip_Owner xclip(file);
    ASSERT_TRUE(xclip.Held);
    p.Key("ctrl+v");
    EXPECT_TRUE(p.Answer_Box("Escape")) << "no note";
    QThread::msleep(500);
    EXPECT_TRUE(p.Running()) << "Escape ended the program";
    const QImage shot = p.Shot();
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(3), Cell_Y(4)), colour);
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(0), Cell_Y(0)), Black);
}

// A program that holds the clipboard and is stopped (xclip after SIGSTOP)
// never answers: the window goes on answering keys while Ctrl+V waits, then
// says so, and the sprite stays as it was.
TEST(Exchange_E2E, APasteFromAStoppedOwnerLeavesTheWindowAnsweringAndTheSpriteAsItWas) {
    Program p;
    const unsigned colour = Paint_Cell(p, 3, 4);
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(qRgb(200, 30, 40));
    const QString file = p.Folder() + "/in.png";
    ASSERT_TRUE(picture.save(file, "PNG"));
    Xclip_Owner xclip(file, "image/png");
    ASSERT_TRUE(xclip.Held);
    xclip.Signal(SIGSTOP);

    const auto pressed = std::chrono::steady_clock::now();
    p.Key("ctrl+v");
    p.Key("period"); // the next sprite, which is empty
    EXPECT_TRUE(p.Wait_For(Cell_X(3), Cell_Y(4), Black, 1000)) << "no answer to a key";
    const auto answered = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - pressed);
    std::printf("A key after Ctrl+V was answered %lld ms after Ctrl+V\n",
                static_cast<long long>(answered.count()));
    p.Key("comma");
    EXPECT_TRUE(p.Wait_For(Cell_X(3), Cell_Y(4), colour, 1000));
    // The note, dark over the window's bottom, once the reading gave up.
    EXPECT_TRUE(Poll(
        [&] {
            const unsigned shade = p.Rgb_At(p.Shot(), 20, 600);
            return (shade >> 16 & 0xFF) < 0x60 && (shade & 0xFF) < 0x60;
        },
        3000))
        << "no note";
    // Woken, its late answer finds no one waiting.
    xclip.Signal(SIGCONT);
    QThread::msleep(300);
    const QImage shot = p.Shot();
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(3), Cell_Y(4)), colour);
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(0), Cell_Y(0)), Black) << "nothing was pasted";
}

} // namespace
} // namespace pixmoor::e2e
