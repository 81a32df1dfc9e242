#pragma once
// A real window for the benchmarks, on Qt's offscreen platform, and the
// program body that runs them.

#include "form_test_access.h"
#include "ui/form1.h"
#include "ui/toolkit/controls.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
