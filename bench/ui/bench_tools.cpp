// The tools on a real window (Qt's offscreen platform): a mouse move that
// drags a rectangle (its band redrawn with the canvas, budget 2 ms), a canvas
// redraw with the onion skin on (budget 2 ms), and the real-size preview
// drawn for a painted cell (to be done within the frame of the canvas).

#include "bench_window.h"
#include "ui/form1_tools.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>

namespace {

using pixmoor::ui::Form_Parts;

Form_Parts& Form() {
    static Form_Parts* form = [] {
        auto* f = new Form_Parts(*pixmoor::bench::Make_Window().release());
        // Half the cells transparent (black), so the skin has work to do.
        for (int s = 0; s < 2; ++s)
            for (int x = 0; x < 32; ++x)
                for (int y = 0; y < 32; ++y)
                    (*f->Sprites)[s].Pixels[x][y] = (x + y) % 2 ? 0x00336699 : 0;
        f->Window.show();
        f->Window.activateWindow();
        // The keys are the window's shortcuts: they need it active.
        if (!QTest::qWaitForWindowActive(&f->Window)) std::abort();
        return f;
    }();
    return *form;
}

void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(&Form().Window, key, mods);
}

void Rubber_Band_Move(benchmark::State& state) {
    Key(Qt::Key_U, Qt::ShiftModifier);
    // A new cell every move: the band changes and the canvas is redrawn.
    pixmoor::bench::Drag_On_Canvas(state, Form(), 10, {}, [] { Key(Qt::Key_Escape); });
    Key(Qt::Key_Escape);
}
BENCHMARK(Rubber_Band_Move);

void Onion_Skin_Redraw(benchmark::State& state) {
    Form_Parts& f = Form();
    f.ScrollSpriteNum->User_Drag_To(1);
    Key(Qt::Key_O);
    for (auto _ : state) {
        pixmoor::bench::Redraw_Canvas(f);
        benchmark::ClobberMemory();
    }
    pixmoor::bench::Fixed_Size_Off(f);
    Key(Qt::Key_O);
    f.ScrollSpriteNum->User_Drag_To(0);
}
BENCHMARK(Onion_Skin_Redraw);

void Preview_Of_A_Painted_Cell(benchmark::State& state) {
    Form_Parts& f = Form();
    Key(Qt::Key_P);
    // The paint of one move, then what the next frame draws of the preview.
    pixmoor::bench::Drag_On_Canvas(state, f, 7, [&f] { f.Tools->Refresh_Preview(); });
    Key(Qt::Key_P);
}
BENCHMARK(Preview_Of_A_Painted_Cell);

} // namespace

int main(int argc, char** argv) {
    return pixmoor::bench::Run_Benchmarks(argc, argv);
}
