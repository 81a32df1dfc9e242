// The canvas's hot paths on a real window (Qt's offscreen platform): a full
// redraw, and the paint path of one mouse move.

#include "ui/form1.h"
#include "ui/toolkit/controls.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using pixmoor::ui::TForm1;

struct Quiet_Box : pixmoor::ui::Error_Box {
    bool Show(const std::string&, const std::string&) override { return true; }
};

TForm1& Form() {
    static Quiet_Box box;
    static TForm1* form = [] {
        pixmoor::ui::Form_Services services;
        services.Box = &box;
        auto* f = new TForm1(std::move(services));
        f->Events().Run([f] { f->FormCreate(); });
        for (auto& column : (*f->Sprites)[0].Pixels)
            for (auto& p : column)
                p = 0x00336699;
        return f;
    }();
    return *form;
}

void Full_Canvas_Redraw(benchmark::State& state) {
    TForm1& f = Form();
    for (auto _ : state) {
        f.Redraw_Grid();
        f.Redraw_Actual_Sprite(f.S.Act_Sprite);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Full_Canvas_Redraw);

void Grid_Only(benchmark::State& state) {
    TForm1& f = Form();
    for (auto _ : state)
        f.Redraw_Grid();
}
BENCHMARK(Grid_Only);

void Cells_Only(benchmark::State& state) {
    TForm1& f = Form();
    for (auto _ : state)
        f.Redraw_Actual_Sprite(f.S.Act_Sprite);
}
BENCHMARK(Cells_Only);

void Painting_Mouse_Move(benchmark::State& state) {
    TForm1& f = Form();
    auto& router = f.ImgSprite->Router();
    router.Move(5, 5);
    router.Press(pixmoor::mbLeft, 5, 5, false);
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % 320;
        router.Move(x, 155);
        benchmark::ClobberMemory();
    }
    router.Release(pixmoor::mbLeft, x, 155);
}
BENCHMARK(Painting_Mouse_Move);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pixmoor::ui::Setup_Look();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
