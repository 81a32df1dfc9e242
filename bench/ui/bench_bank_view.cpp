// The bank view on a real window (Qt's offscreen platform) with a full bank
// of 500 different sprites: opening it to its first paint (and the memory it
// takes, as a counter), a stroke's move with the redraw it causes with the
// view open and closed, and a whole-bank undo and redo with the view's redraw.

#include "bench_window.h"
#include "ui/bank_view.h"

#include <QCoreApplication>

#include <malloc.h>
#include <random>

namespace {

using pixmoor::ui::Bank_View;
using pixmoor::ui::Form_Parts;
using pixmoor::ui::TForm1;

struct Window {
    Window() {
        std::mt19937 random(1);
        for (auto& sprite : *parts.Sprites) {
            sprite.Wide = static_cast<std::uint16_t>(8 + random() % 25);
            sprite.Height = static_cast<std::uint16_t>(8 + random() % 25);
            for (auto& column : sprite.Pixels)
                for (auto& p : column)
                    p = random() % 4 == 0 ? 0 : random() & 0xFFFFFF; // some transparent
        }
    }
    std::unique_ptr<TForm1> form = pixmoor::bench::Make_Window();
    Form_Parts parts{*form};
    Bank_View* View() {
        if (!parts.Bank->View()) parts.Bank->Toggle();
        return parts.Bank->View();
    }
};

// What the window system does before the next frame: the redraws.
void Next_Frame() {
    QCoreApplication::processEvents();
}

// A new view shown, up to the end of its first paint; the number of
// thumbnails it drew (none when the paint never came).
std::size_t Open_And_Paint(Window& w, Bank_View*& view) {
    view = new Bank_View(&*w.form, w.parts.Session,
                         {.Go_To = [](int) {},
                          .Drop = [](int, int, bool) {},
                          .Other_Key = [](QKeyCombination) { return false; }});
    view->show();
    for (int i = 0; i < 10000; ++i) {
        Next_Frame();
        if (const std::size_t drawn = view->Take_Drawn().size()) return drawn;
    }
    return 0;
}

void Open_To_First_Paint(benchmark::State& state) {
    Window w;
    {
        // The heap the view takes, its window's picture included.
        const std::size_t before = mallinfo2().uordblks;
        Bank_View* view = nullptr;
        const std::size_t drawn = Open_And_Paint(w, view);
        state.counters["view_bytes"] = static_cast<double>(mallinfo2().uordblks - before);
        state.counters["thumbnails"] = static_cast<double>(drawn);
        if (drawn == 0) state.SkipWithError("the view was never painted");
        delete view;
    }
    for (auto _ : state) {
        Bank_View* view = nullptr;
        Open_And_Paint(w, view);
        state.PauseTiming();
        delete view;
        Next_Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(Open_To_First_Paint)->Unit(benchmark::kMillisecond);

// A stroke's move over the current sprite with the next frame's redraws:
// the difference between the two is the view's share.
void Stroke_Move(benchmark::State& state, bool view_open) {
    Window w;
    if (view_open) w.View();
    Next_Frame();
    pixmoor::bench::Drag_On_Canvas(state, w.parts, 10, Next_Frame);
}
void Stroke_Move_View_Closed(benchmark::State& state) {
    Stroke_Move(state, false);
}
void Stroke_Move_View_Open(benchmark::State& state) {
    Stroke_Move(state, true);
}
BENCHMARK(Stroke_Move_View_Closed)->Unit(benchmark::kMicrosecond);
BENCHMARK(Stroke_Move_View_Open)->Unit(benchmark::kMicrosecond);

// Clear All on a full bank changes every sprite: its undo and its redo each
// redraw every thumbnail the view shows.
void Whole_Bank_Undo_Redo_View_Open(benchmark::State& state) {
    Window w;
    w.View();
    w.parts.Butt_ClearAll->User_Click();
    Next_Frame();
    for (auto _ : state) {
        w.parts.Undo_Step();
        Next_Frame();
        w.parts.Redo_Step();
        Next_Frame();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(Whole_Bank_Undo_Redo_View_Open)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return pixmoor::bench::Run_Benchmarks(argc, argv);
}
