// Undo and redo on a real window (Qt's offscreen platform), each with the
// redraw it causes: a stroke on one sprite, a transform, and a load of a
// full bank. The memory one step keeps is reported as a counter.

#include "bench_window.h"
#include "files/binary_bank.h"
#include "files/file_io.h"
#include "files/recovery.h"

#include <QTemporaryDir>

#include <random>

namespace {

using pixmoor::ui::Form_Parts;
using pixmoor::ui::TForm1;

struct Window {
    explicit Window(std::unique_ptr<pixmoor::ui::File_Dialog> open = {})
        : form(pixmoor::bench::Make_Window(std::move(open))) {}
    std::unique_ptr<TForm1> form;
    Form_Parts parts{*form};
    Form_Parts& F() { return parts; }
};

// A left drag over one row of the current sprite: one step.
void Stroke(Form_Parts& f, pixmoor::TColor colour) {
    f.S.Act_Color = colour;
    auto& router = f.ImgSprite->Router();
    router.Move(5, 5);
    router.Press(pixmoor::mbLeft, 5, 5, false);
    for (int x = 5; x < 320; x += 10)
        router.Move(x, 5);
    router.Release(pixmoor::mbLeft, 315, 5);
}

// Undo then redo of the newest step; the counters give the memory it keeps.
void Undo_Redo(benchmark::State& state, Form_Parts& f, std::size_t bytes_before) {
    state.counters["step_bytes"] = static_cast<double>(f.Steps().Bytes() - bytes_before);
    for (auto _ : state) {
        f.Undo_Step();
        f.Redo_Step();
        benchmark::ClobberMemory();
    }
    // Each iteration is two operations.
    state.SetItemsProcessed(state.iterations() * 2);
}

void Undo_Redo_Stroke(benchmark::State& state) {
    Window w;
    const std::size_t before = w.F().Steps().Bytes();
    Stroke(w.F(), 0x00336699);
    Undo_Redo(state, w.F(), before);
}
BENCHMARK(Undo_Redo_Stroke);

void Undo_Redo_Transform(benchmark::State& state) {
    Window w;
    Stroke(w.F(), 0x00336699);
    const std::size_t before = w.F().Steps().Bytes();
    w.F().Butt_RotateR->User_Click();
    Undo_Redo(state, w.F(), before);
}
BENCHMARK(Undo_Redo_Transform);

// A load that changes all 500 sprites: the largest step there is.
void Undo_Redo_Full_Bank_Load(benchmark::State& state) {
    QTemporaryDir folder;
    auto bank = std::make_unique<pixmoor::TBank>();
    std::mt19937 random(1);
    for (auto& sprite : *bank) {
        sprite.Wide = sprite.Height = 32;
        for (auto& column : sprite.Pixels)
            for (auto& p : column)
                p = random() & 0xFFFFFF;
    }
    const std::string path = folder.filePath(QStringLiteral("full.bin")).toStdString();
    pixmoor::files::Replace_File(
        path,
        pixmoor::files::Encode_Bank(*bank, 0, 499, pixmoor::files::Pixel_Encoding::RGB565, 0));
    Window w(std::make_unique<pixmoor::bench::Chosen_File>(path));
    const std::size_t before = w.F().Steps().Bytes();
    w.F().ButtLoad565->User_Click();
    if (w.F().Steps().Size() == 0) state.SkipWithError("the load was not recorded");
    Undo_Redo(state, w.F(), before);
}
BENCHMARK(Undo_Redo_Full_Bank_Load)->Unit(benchmark::kMillisecond);

// What ending a stroke costs: the press and the release that record it.
void Record_A_Stroke(benchmark::State& state) {
    Window w;
    auto& router = w.F().ImgSprite->Router();
    pixmoor::TColor colour = 1;
    for (auto _ : state) {
        w.F().S.Act_Color = colour++;
        router.Move(15, 15);
        router.Press(pixmoor::mbLeft, 15, 15, false);
        router.Move(25, 15);
        router.Release(pixmoor::mbLeft, 25, 15);
    }
}
BENCHMARK(Record_A_Stroke);

// The recovery copy of a full bank, written as the window writes it a moment
// after a change: encoded, written beside its place, flushed, renamed.
void Write_Recovery_Copy(benchmark::State& state) {
    QTemporaryDir folder;
    pixmoor::files::Recovery_Slot slot(folder.path().toStdString());
    pixmoor::files::Recovery_Copy copy;
    for (auto& sprite : *copy.Sprites)
        sprite.Wide = sprite.Height = 32;
    for (auto _ : state)
        slot.Write(copy);
}
BENCHMARK(Write_Recovery_Copy)->Unit(benchmark::kMillisecond);

void Encode_Recovery_Copy(benchmark::State& state) {
    pixmoor::files::Recovery_Copy copy;
    for (auto _ : state)
        benchmark::DoNotOptimize(pixmoor::files::Encode_Recovery(copy));
}
BENCHMARK(Encode_Recovery_Copy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return pixmoor::bench::Run_Benchmarks(argc, argv);
}
