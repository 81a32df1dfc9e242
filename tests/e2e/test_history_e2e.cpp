// Undo and redo keys, and unsaved work that comes back after the window was
// closed or the program was killed.

#include "e2e_layout.h"
#include "program_driver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

namespace pixmoor::e2e {
namespace {

unsigned Pick_Colour(Program& p) {
    p.Click(Palette_X + 90, Palette_Y + 150);
    p.Move(Palette_X + 300, Palette_Y + 150);
    return p.Rgb_At(p.Shot(), Palette_X + 90, Palette_Y + 150);
}

// A left drag over cells (2, 2) to (6, 2).
void Paint_Row(Program& p) {
    p.Press(Cell_X(2), Cell_Y(2));
    for (int x = 2; x <= 6; ++x)
        p.Move(Cell_X(x) + (x == 2 ? 2 : 0), Cell_Y(2));
    p.Release();
}

int Copies_In(const QString& state) {
    return static_cast<int>(QDir(state + QStringLiteral("/pixmoor"))
                                .entryList({QStringLiteral("*.pixmoor-recovery")}, QDir::Files)
                                .size());
}

TEST(History_E2E, CtrlZTakesAStrokeBackAndCtrlYDoesItAgain) {
    Program p;
    const unsigned colour = Pick_Colour(p);
    ASSERT_NE(colour, Black);
    Paint_Row(p);
    ASSERT_TRUE(p.Wait_For(Cell_X(6), Cell_Y(2), colour));
    p.Key("ctrl+z");
    ASSERT_TRUE(p.Wait_For(Cell_X(6), Cell_Y(2), Black));
    EXPECT_EQ(p.Rgb_At(p.Shot(), Cell_X(2), Cell_Y(2)), Black) << "the whole stroke";
    p.Key("ctrl+y");
    ASSERT_TRUE(p.Wait_For(Cell_X(6), Cell_Y(2), colour));
    EXPECT_EQ(p.Rgb_At(p.Shot(), Cell_X(2), Cell_Y(2)), colour);
}

TEST(History_E2E, UnsavedWorkComesBackAfterCloseAndAfterAKill) {
    QTemporaryDir state;
    unsigned colour = 0;
    {
        Program first(true, state.path());
        colour = Pick_Colour(first);
        Paint_Row(first);
        ASSERT_TRUE(first.Wait_For(Cell_X(6), Cell_Y(2), colour));
        // Closing asks nothing; the work is kept aside.
        ASSERT_TRUE(first.Close());
    }
    ASSERT_EQ(Copies_In(state.path()), 1);
    {
        Program second(true, state.path());
        ASSERT_TRUE(second.Answer_Box("Return")) << "no offer to restore";
        ASSERT_TRUE(second.Wait_For(Cell_X(6), Cell_Y(2), colour));
        // Killed without a chance to write anything: the copy written a
        // moment after the last change is what remains.
        ASSERT_EQ(Pick_Colour(second), colour);
        second.Click(Cell_X(9), Cell_Y(9));
        ASSERT_TRUE(second.Wait_For(Cell_X(9), Cell_Y(9), colour));
        QThread::msleep(3500);
        ASSERT_EQ(Copies_In(state.path()), 1);
    } // killed
    ASSERT_EQ(Copies_In(state.path()), 1);
    {
        Program third(true, state.path());
        ASSERT_TRUE(third.Answer_Box("Return"));
        ASSERT_TRUE(third.Wait_For(Cell_X(9), Cell_Y(9), colour));
        EXPECT_EQ(third.Rgb_At(third.Shot(), Cell_X(2), Cell_Y(2)), colour);
        // Undo takes the restore back.
        third.Key("ctrl+z");
        EXPECT_TRUE(third.Wait_For(Cell_X(9), Cell_Y(9), Black));
    }
}

} // namespace
} // namespace pixmoor::e2e
