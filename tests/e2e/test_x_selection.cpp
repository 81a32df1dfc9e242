// The X clipboard read as the window reads it: what its owner gives comes
// whole (also when it comes in pieces), and an owner that is stopped ends
// the reading at its limit with an outcome that says so.

#include "ui/toolkit/x_selection.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>

#include <algorithm>

namespace pixmoor::ui {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Outcome = Selection_Reading::Outcome;

// Asks who holds CLIPBOARD and keeps the type list that the reader hands to the chooser. Returning
// an empty string chooses no type, so nothing is transferred. The owner's constructor uses this as
// a cheap poll.
std::vector<std::string> Offered(std::chrono::milliseconds limit = 2000ms) {
    std::vector<std::string> offered;
    Read_X_Selection(
        "CLIPBOARD", [&](const std::vector<std::string>& types) {
            offered = types;
            return std::string();
        },
        limit);
    return offered;
}

// xclip holding the clipboard in the foreground, ours to stop and to end.
class Owner {
  public:
    // Writes the bytes to a file in the owner's own temporary folder and starts xclip with -quiet
    // so it stays in the foreground holding the selection. It then polls up to 100 times, 50 ms
    // apart, until the type is offered. On timeout it only records a failure, so the test goes on
    // without a ready owner.
    Owner(const QByteArray& bytes, const QString& type) {
        QFile file(folder_.filePath("held"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        xclip_.start("xclip", {"-quiet", "-selection", "clipboard", "-t", type, "-i",
                               file.fileName()});
        EXPECT_TRUE(xclip_.waitForStarted());
        for (int i = 0; i < 100; ++i) {
            const std::vector<std::string> types = Offered();
            if (std::find(types.begin(), types.end(), type.toStdString()) != types.end()) return;
            QThread::msleep(50);
        }
        ADD_FAILURE() << "xclip did not take the clipboard";
    }
    // Resumes a process that Stop may have frozen before killing it, then waits for it to end so
    // the next owner starts after this one is gone.
    ~Owner() {
        ::kill(static_cast<pid_t>(xclip_.processId()), SIGCONT);
        xclip_.kill();
        xclip_.waitForFinished();
    }
    // SIGSTOP freezes xclip while it still owns the selection, so requests to it go unanswered
    // rather than refused.
    void Stop() { ::kill(static_cast<pid_t>(xclip_.processId()), SIGSTOP); }

  private:
    QTemporaryDir folder_;
    QProcess xclip_;
};

// The fixed seed gives the same bytes on every run, so a failing case can be repeated.
QByteArray Random_Bytes(qsizetype size) {
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(7);
    for (char& b : bytes) b = static_cast<char>(generator.bounded(256));
    return bytes;
}

TEST(X_Selection, WhatTheOwnerGivesComesWhole) {
    struct Case {
        const char* what;
        QString type;
        QByteArray bytes;
    } cases[] = {
        {"a small picture", "image/png", Random_Bytes(3000)},
        // Larger than one request: the owner hands it over in INCR pieces.
        {"a picture in pieces", "image/png", Random_Bytes(24 << 20)},
        {"text", "UTF8_STRING", QByteArray("Sprite 12: \xc3\xa9t\xc3\xa9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built inside the loop, so each case gets a fresh xclip that is killed at the end of its
        // iteration, before the next case's owner takes the clipboard.
        const Owner owner(c.bytes, c.type);
        std::vector<std::string> offered;
        // The chooser asks for the case's own type. The 10 s limit leaves room for the 24 MiB case
        // to arrive in many pieces.
        const Selection_Reading reading = Read_X_Selection(
            "CLIPBOARD",
            [&](const std::vector<std::string>& types) {
                offered = types;
                return c.type.toStdString();
            },
            10s);
        // The chooser sees the owner's raw target list, which includes TARGETS itself, not only
        // data types.
        EXPECT_NE(std::find(offered.begin(), offered.end(), "TARGETS"), offered.end());
        ASSERT_EQ(reading.Result, Outcome::Delivered);
        EXPECT_EQ(reading.Type, c.type.toStdString());
        // Size and contents go in one check so that a mismatch does not print 24 MiB of bytes.
        EXPECT_TRUE(reading.Bytes.size() == static_cast<std::size_t>(c.bytes.size()) &&
                    std::equal(reading.Bytes.begin(), reading.Bytes.end(),
                               reinterpret_cast<const unsigned char*>(c.bytes.constData())));
    }
}

// The frozen owner never answers the type request, so the chooser is never called. The reading
// must give up no sooner than the 700 ms limit and less than 500 ms after it.
TEST(X_Selection, AStoppedOwnerEndsTheReadingAtItsLimit) {
    Owner owner(Random_Bytes(100), "image/png");
    owner.Stop();
    const auto start = Clock::now();
    bool asked = false;
    const Selection_Reading reading = Read_X_Selection(
        "CLIPBOARD",
        [&](const std::vector<std::string>&) {
            asked = true;
            return std::string("image/png");
        },
        700ms);
    const auto waited = Clock::now() - start;
    EXPECT_EQ(reading.Result, Outcome::No_Answer);
    EXPECT_FALSE(asked) << "it never listed its types";
    EXPECT_GE(waited, 700ms);
    EXPECT_LT(waited, 1200ms);
}

// Two ways to read nothing. With a selection name no one owns, the chooser is never asked. With a
// real owner whose types are all refused by an empty string, the result is Nothing and the bytes
// are empty.
TEST(X_Selection, NoOwnerOrNoTypeWantedReadsNothing) {
    bool asked = false;
    const Selection_Reading nobody = Read_X_Selection(
        "PIXMOOR_NOBODY_HOLDS_THIS",
        [&](const std::vector<std::string>&) {
            asked = true;
            return std::string("image/png");
        },
        1s);
    EXPECT_EQ(nobody.Result, Outcome::Nothing);
    EXPECT_FALSE(asked);

    const Owner owner("hello", "UTF8_STRING");
    const Selection_Reading unwanted = Read_X_Selection(
        "CLIPBOARD", [](const std::vector<std::string>&) { return std::string(); }, 1s);
    EXPECT_EQ(unwanted.Result, Outcome::Nothing);
    EXPECT_TRUE(unwanted.Bytes.empty());
}

} // namespace
} // namespace pixmoor::ui
