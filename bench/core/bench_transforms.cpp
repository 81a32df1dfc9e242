// Each transform on a full 32 x 32 sprite: one snapshot and up to 1024 cells.

#include "core/transforms.h"

#include <benchmark/benchmark.h>

namespace pixmoor {
namespace {

void Bench_Transform(benchmark::State& state) {
    const auto op = static_cast<Sprite_Transform>(state.range(0));
    state.SetLabel(Transform_Caption(op));
    TSprite sprite;
    for (int x = 0; x < Sprite_Edge; ++x)
        for (int y = 0; y < Sprite_Edge; ++y)
            sprite.Pixels[x][y] = static_cast<TColor>(x * 97 + y);
    for (auto _ : state) {
        Apply_Transform(op, sprite, Sprite_Edge, Sprite_Edge);
        benchmark::DoNotOptimize(sprite);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Bench_Transform)->DenseRange(0, Transform_Count - 1);

} // namespace
} // namespace pixmoor

BENCHMARK_MAIN();
