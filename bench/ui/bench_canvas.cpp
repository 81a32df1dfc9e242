// The canvas's hot paths on a real window (Qt's offscreen platform): a full
// redraw, and the paint path of one mouse move.

#include "bench_window.h"

namespace {

using pixmoor::ui::Form_Test_Access;
using pixmoor::ui::TForm1;

Form_Test_Access& Form() {
    static Form_Test_Access* form = [] {
        auto* f = new Form_Test_Access(*pixmoor::bench::Make_Window().release());
        for (auto& column : (*f->Sprites)[0].Pixels)
            for (auto& p : column)
                p = 0x00336699;
        return f;
    }();
    return *form;
}

void Full_Canvas_Redraw(benchmark::State& state) {
    Form_Test_Access& f = Form();
    for (auto _ : state) {
        f.Redraw_Grid();
        f.Redraw_Actual_Sprite(f.S.Act_Sprite);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Full_Canvas_Redraw);

void Grid_Only(benchmark::State& state) {
    Form_Test_Access& f = Form();
    for (auto _ : state)
        f.Redraw_Grid();
}
BENCHMARK(Grid_Only);

void Cells_Only(benchmark::State& state) {
    Form_Test_Access& f = Form();
    for (auto _ : state)
        f.Redraw_Actual_Sprite(f.S.Act_Sprite);
}
BENCHMARK(Cells_Only);

void Painting_Mouse_Move(benchmark::State& state) {
    pixmoor::bench::Drag_On_Canvas(state, Form(), 7);
}
BENCHMARK(Painting_Mouse_Move);

} // namespace

int main(int argc, char** argv) {
    return pixmoor::bench::Run_Benchmarks(argc, argv);
}
