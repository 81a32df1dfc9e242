#pragma once
// Steps that several end-to-end tests take with the real window.

#include "e2e_layout.h"
#include "program_driver.h"

#include <gtest/gtest.h>

#include <QThread>

namespace pixmoor::e2e {

// Polls until cond holds or the time is up.
template <typename Cond> bool Poll(Cond cond, int timeout_ms = 5000) {
    for (int waited = 0; waited <= timeout_ms; waited += 50) {
        if (cond()) return true;
        QThread::msleep(50);
    }
    return false;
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
