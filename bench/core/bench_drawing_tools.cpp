// The tools' pixel rules: a fill of a whole 32 x 32 area (budget 50 us), and
// the cells of the longest line and the largest rectangle.

#include "core/drawing_tools.h"

#include <benchmark/benchmark.h>

namespace pixmoor {
namespace {

void Fill_Whole_Sprite(benchmark::State& state) {
    TSprite sprite;
    TColor colour = 1;
    for (auto _ : state) {
        // Alternating colours: every round fills all 1024 cells.
        colour ^= 0x00FFFFFF;
        benchmark::DoNotOptimize(Flood_Fill(sprite, {16, 16}, Sprite_Edge, Sprite_Edge, colour));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Fill_Whole_Sprite);

void Longest_Line(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Line_Cells({0, 0}, {31, 17}));
}
BENCHMARK(Longest_Line);

void Largest_Filled_Rectangle(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Rectangle_Cells({0, 0}, {31, 31}, true));
}
BENCHMARK(Largest_Filled_Rectangle);

} // namespace
} // namespace pixmoor

BENCHMARK_MAIN();
