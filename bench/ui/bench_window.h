#pragma once
// A real window for the benchmarks, on Qt's offscreen platform, and the
// program body that runs them.

#include "form_test_access.h"
#include "ui/form1.h"
#include "ui/toolkit/controls.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace pixmoor::bench {

// Started as the program starts it; errors are dropped, a benchmark has no
// one to answer them.
inline std::unique_ptr<ui::TForm1> Make_Window() {
    struct Quiet_Box : ui::Error_Box {
        bool Show(const std::string&, const std::string&) override { return true; }
    };
    static Quiet_Box box;
    ui::Form_Services services;
    services.Box = &box;
    auto form = std::make_unique<ui::TForm1>(std::move(services));
    ui::TForm1* f = form.get();
    f->Events().Run([f] { f->FormCreate(); });
    return form;
}

// A left-button drag over the canvas, one move per iteration: pressed at
// (5, 5), then along row 155, `step` pixels on each time. `each` runs after
// every move, `before_release` once before the button comes up.
inline void Drag_On_Canvas(benchmark::State& state, ui::Form_Test_Access& f, int step,
                           const std::function<void()>& each = {},
                           const std::function<void()>& before_release = {}) {
    auto& router = f.ImgSprite->Router();
    router.Move(5, 5);
    router.Press(mbLeft, 5, 5, false);
    int x = 0;
    for (auto _ : state) {
        x = (x + step) % 320;
        router.Move(x, 155);
        if (each) each();
        benchmark::ClobberMemory();
    }
    if (before_release) before_release();
    router.Release(mbLeft, x, 155);
}

inline int Run_Benchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Recovery copies, if any, go to a folder of the run's own.
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    QApplication app(argc, argv);
    ui::Setup_Look();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace pixmoor::bench
