// The canvas's hot paths on a real window (Qt's offscreen platform): a full
// redraw, the cells alone, and the paint path of one mouse move. The grid
// alone is drawn by no event of its own: it is the difference of the first
// two.

#include "bench_window.h"

namespace {

using pixmoor::ui::Form_Parts;
using pixmoor::ui::TForm1;

Form_Parts& Form() {
    static Form_Parts* form = [] {
        auto* f = new Form_Parts(*pixmoor::bench::Make_Window().release());
        for (auto& column : (*f->Sprites)[0].Pixels)
            for (auto& p : column)
                p = 0x00336699;
        return f;
    }();
    return *form;
}

void Full_Canvas_Redraw(benchmark::State& state) {
    Form_Parts& f = Form();
    for (auto _ : state) {
        pixmoor::bench::Redraw_Canvas(f);
        benchmark::ClobberMemory();
    }
    pixmoor::bench::Fixed_Size_Off(f);
}
BENCHMARK(Full_Canvas_Redraw);

// The stop button draws the cells again without the grid.
void Cells_Only(benchmark::State& state) {
    Form_Parts& f = Form();
    for (auto _ : state)
        f.Butt_PlayStop->User_Click();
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
