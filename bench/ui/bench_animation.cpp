// The animation on a real window (Qt's offscreen platform): the cost of one
// tick with its redraws, and how many ticks the event loop delivers in one
// second at the fastest setting.

#include "bench_window.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

using pixmoor::ui::Form_Parts;
using pixmoor::ui::TForm1;

constexpr int Frames = 8;

// A shown window whose sprites 0..7 have different sizes and colours, with
// the range 0..7 typed into the animation fields.
Form_Parts& Form() {
    static Form_Parts* form = [] {
        auto* f = new Form_Parts(*pixmoor::bench::Make_Window().release());
        const int sizes[Frames][2] = {{32, 32}, {16, 16}, {8, 24},  {24, 8},
                                      {1, 1},   {32, 16}, {12, 30}, {30, 12}};
        for (int n = 0; n < Frames; ++n) {
            auto& sprite = (*f->Sprites)[static_cast<std::size_t>(n)];
            sprite.Wide = static_cast<std::uint16_t>(sizes[n][0]);
            sprite.Height = static_cast<std::uint16_t>(sizes[n][1]);
            for (int x = 0; x < 32; ++x)
                for (int y = 0; y < 32; ++y)
                    sprite.Pixels[x][y] =
                        static_cast<pixmoor::TColor>(0x00102030 * (n + 1) + x + y);
        }
        f->Txt_Anim_Start->Set_Text("0");
        f->Txt_Anim_End->Set_Text(std::to_string(Frames - 1));
        f->Window.show();
        QApplication::processEvents();
        return f;
    }();
    return *form;
}

// One tick of a loop over sprites of different sizes: the frame drawn by the
// tick, then the selection of the next one with a fresh grid.
void Loop_Tick(benchmark::State& state) {
    Form_Parts& f = Form();
    f.Butt_PlayLoop->User_Click(); // enables the timer; its ticks are ours here
    for (auto _ : state) {
        f.Tmr_Speed->Tick();
        benchmark::ClobberMemory();
    }
    f.Butt_PlayStop->User_Click();
    QApplication::processEvents();
}
BENCHMARK(Loop_Tick);

// Ticks delivered by the real timer at the 1 ms interval in one second of the
// event loop, repaints included. Argument 0 counts the bare timer (a handler
// that only counts), for comparison with the player's own ticks (1).
void Ticks_In_One_Second(benchmark::State& state) {
    Form_Parts& f = Form();
    const bool play = state.range(0) != 0;
    int ticks = 0;
    const auto tick = f.Tmr_Speed->OnTimer;
    f.Tmr_Speed->OnTimer = [&] {
        if (play) tick();
        ++ticks;
    };
    f.Scroll_Speed->User_Drag_To(f.Scroll_Speed->Max()); // interval 1 ms
    for (auto _ : state) {
        ticks = 0;
        QEventLoop loop;
        f.Butt_PlayLoop->User_Click();
        QTimer::singleShot(1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        f.Butt_PlayStop->User_Click();
    }
    f.Tmr_Speed->OnTimer = tick;
    state.counters["ticks"] = ticks;
    std::printf("Ticks in one second at %d ms (%s): %d\n", f.Tmr_Speed->Interval(),
                play ? "playing" : "bare timer", ticks);
}
BENCHMARK(Ticks_In_One_Second)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return pixmoor::bench::Run_Benchmarks(argc, argv);
}
