// The colours in use, counted again after each change while the Colours
// window is open: a whole bank of art (many colours, runs of a few cells)
// and a plain bank (one colour), and a sprite.

#include "core/colours_in_use.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace pixmoor {
namespace {

// Art of some 200 colours, in runs of one to four cells.
std::unique_ptr<TBank> Art_Bank() {
    auto bank = std::make_unique<TBank>();
    std::uint32_t seed = 1;
    for (TSprite& s : *bank) {
        s.Wide = s.Height = Sprite_Edge;
        for (int y = 0; y < Sprite_Edge; ++y)
            for (int x = 0; x < Sprite_Edge; ++x) {
                if (x % 4 == 0) seed = seed * 1103515245u + 12345u;
                s.Pixels[x][y] = (seed >> 16) % 200 * 0x010203u;
            }
    }
    return bank;
}

void Bank_Of_Art(benchmark::State& state) {
    const auto bank = Art_Bank();
    for (auto _ : state)
        benchmark::DoNotOptimize(Colours_In_Use(*bank, 0, Bank_Size - 1));
}
BENCHMARK(Bank_Of_Art)->Unit(benchmark::kMillisecond);

void Plain_Bank(benchmark::State& state) {
    const auto bank = std::make_unique<TBank>();
    for (TSprite& s : *bank)
        s.Wide = s.Height = Sprite_Edge;
    for (auto _ : state)
        benchmark::DoNotOptimize(Colours_In_Use(*bank, 0, Bank_Size - 1));
}
BENCHMARK(Plain_Bank)->Unit(benchmark::kMillisecond);

void Sprite_Of_Art(benchmark::State& state) {
    const auto bank = Art_Bank();
    for (auto _ : state)
        benchmark::DoNotOptimize(Colours_In_Use((*bank)[0], Sprite_Edge, Sprite_Edge));
}
BENCHMARK(Sprite_Of_Art);

} // namespace
} // namespace pixmoor

BENCHMARK_MAIN();
