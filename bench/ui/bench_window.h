#pragma once
// A real window for the benchmarks, on Qt's offscreen platform, and the
// program body that runs them.

#include "form_parts.h"
#include "ui/form1.h"
#include "ui/toolkit/controls.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace pixmoor::bench {

// An open dialog that chooses the file the benchmark names.
struct Chosen_File : ui::File_Dialog {
    explicit Chosen_File(std::string path) : Path(std::move(path)) {}
    bool Execute() override {
        FileName = Path;
        return true;
    }
    std::string Path;
};

// Started as the program starts it; errors are dropped, a benchmark has no
// one to answer them.
inline std::unique_ptr<ui::TForm1> Make_Window(std::unique_ptr<ui::File_Dialog> open = {}) {
    struct Quiet_Box : ui::Error_Box {
        bool Show(const std::string&, const std::string&) override { return true; }
        void Show_Note(const std::string&, const std::string&) override {}
    };
    static Quiet_Box box;
    ui::Form_Services services;
    services.Box = &box;
    services.Open = std::move(open);
    auto form = std::make_unique<ui::TForm1>(std::move(services));
    ui::TForm1* f = form.get();
    f->Events().Run([f] { f->FormCreate(); });
    return form;
}

// A full redraw of the canvas, grid and cells, as a click on Fixed Size runs
// it; Fixed_Size_Off after the runs turns it off again.
inline void Redraw_Canvas(ui::Form_Parts& f) {
    f.Check_FixedSize->User_Toggle();
}
inline void Fixed_Size_Off(ui::Form_Parts& f) {
    if (f.Check_FixedSize->Checked()) f.Check_FixedSize->User_Toggle();
}

// A left-button drag over the canvas, one move per iteration: pressed at
// (5, 5), then along row 155, `step` pixels on each time. `each` runs after
// every move, `before_release` once before the button comes up.
inline void Drag_On_Canvas(benchmark::State& state, ui::Form_Parts& f, int step,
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
    // Recovery copies, if any, and settings go to a folder of the run's own.
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", state.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    ui::Setup_Look();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace pixmoor::bench
