// The worst pictures from-png can be given, from the bytes in memory to the
// refusal: headers of 16384 x 16384 (a decompression bomb's) and 46000 x
// 46000 pixels, text chunks whose length claims 2 GB, and beside them a real
// sheet of 500 cells read whole. Each reports the peak memory of the process
// so far (max_rss_mb); run one benchmark alone (--benchmark_filter) to see
// its own peak.

#include "../../tests/png_forge.h"

#include "core/error.h"
#include "pictures/png_codec.h"
#include "pictures/sprite_sheet.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <sys/resource.h>

namespace {

using namespace pixmoor;
using namespace pixmoor::pictures;
using namespace pixmoor::testing::png;

void Report_Peak(benchmark::State& state) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["max_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Decoding must refuse the bytes; anything else ends the benchmark program.
void Refuse(benchmark::State& state, const Bytes& bytes) {
    const auto codec = Make_Png_Codec();
    for (auto _ : state) {
        try {
            codec->Decode_Picture(bytes);
            std::abort();
        } catch (const Error&) {
        }
    }
    Report_Peak(state);
}

void BM_Header_16384(benchmark::State& state) {
    Refuse(state, Forged_Png(16384, 16384));
}
BENCHMARK(BM_Header_16384);

void BM_Header_46000(benchmark::State& state) {
    Refuse(state, Forged_Png(46000, 46000));
}
BENCHMARK(BM_Header_46000);

void BM_Text_Claiming_2_GB(benchmark::State& state) {
    Refuse(state, Forged_Png(8, 8, "tEXt", 0x7FFFFFF0));
}
BENCHMARK(BM_Text_Claiming_2_GB);

void BM_Itxt_Claiming_2_GB(benchmark::State& state) {
    Refuse(state, Forged_Png(8, 8, "iTXt", 0x80000000));
}
BENCHMARK(BM_Itxt_Claiming_2_GB);

// What a sheet to-png draws of a full bank costs to read: 500 cells of
// 32 x 32, 16 a row.
void BM_Full_Sheet(benchmark::State& state) {
    const auto codec = Make_Png_Codec();
    std::vector<TSprite> sprites(Bank_Size);
    for (std::size_t k = 0; k < sprites.size(); ++k)
        for (int x = 0; x < Sprite_Edge; ++x)
            for (int y = 0; y < Sprite_Edge; ++y)
                sprites[k].Pixels[x][y] =
                    static_cast<TColor>((k * 7919 + x * 31 + y) * 2654435761u);
    const Sheet_Layout layout = Plan_Sheet(sprites, 16, 1, false);
    const Bytes png = codec->Encode_Png(
        Bank_To_Sheet(sprites, std::nullopt, layout, files::Pixel_Encoding::RGB565));
    for (auto _ : state)
        benchmark::DoNotOptimize(codec->Decode_Picture(png));
    Report_Peak(state);
}
BENCHMARK(BM_Full_Sheet)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
