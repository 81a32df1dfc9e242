// Decoding and encoding a full bank (500 sprites, 1,026,002 bytes), each set
// beside a plain copy of the same number of bytes in the same run: the ratio
// printed at the end says how far the conversion is from the cost of merely
// moving the file's bytes.

#include "files/binary_bank.h"

#include "colour/colour.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace pixmoor;
using namespace pixmoor::files;

// Built once, on the first call, and kept for the program's life; every sprite is 32 x 32 and
// every pixel takes the next value of one linear congruential sequence, shifted right by 8.
const TBank& Full_Bank() {
    static const auto bank = [] {
        auto b = std::make_unique<TBank>();
        unsigned seed = 12345;
        for (TSprite& s : *b) {
            s.Wide = 32;
            s.Height = 32;
            for (auto& column : s.Pixels)
                for (TColor& c : column)
                    c = (seed = seed * 1103515245u + 12345u) >> 8;
        }
        return b;
    }();
    return *bank;
}

// Both files are encoded once, on the first call, from the same bank; only the last argument
// differs: the RGB565 word of 0x00FF00FF for ARGB1555, and 0 for RGB565.
const Bytes& Full_File(Pixel_Encoding encoding) {
    static const Bytes argb = Encode_Bank(Full_Bank(), 0, Bank_Size - 1, Pixel_Encoding::ARGB1555,
                                          Color_To_RGB565(0x00FF00FF));
    static const Bytes rgb = Encode_Bank(Full_Bank(), 0, Bank_Size - 1, Pixel_Encoding::RGB565, 0);
    return encoding == Pixel_Encoding::ARGB1555 ? argb : rgb;
}

// This is the baseline for every ratio. The target buffer is allocated outside the loop, so each
// round costs only the copy, and ClobberMemory keeps the copy from being dropped.
void Memcpy(benchmark::State& state) {
    const Bytes& from = Full_File(Pixel_Encoding::RGB565);
    Bytes to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * from.size()));
}

void Decode(benchmark::State& state, Pixel_Encoding encoding) {
    const Bytes& file = Full_File(encoding);
    for (auto _ : state) {
        Decoded_Bank bank = Decode_Bank(file, encoding, 0);
        benchmark::DoNotOptimize(bank.Sprites.data());
    }
    // Bytes processed are the file's own size, as for Memcpy, so the throughputs compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void Encode(benchmark::State& state, Pixel_Encoding encoding) {
    const TBank& bank = Full_Bank();
    for (auto _ : state) {
        Bytes file = Encode_Bank(bank, 0, Bank_Size - 1, encoding, 0xF81F);
        benchmark::DoNotOptimize(file.data());
    }
    // Counted as Bank_File_Bytes(Bank_Size), the size each produced file has, rather than read
    // from the result.
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * Bank_File_Bytes(Bank_Size)));
}

// A whole-file conversion, word by word, beside the load and save it stands
// for (with its fresh 2 MB of sprites).
void Recode(benchmark::State& state) {
    const Bytes& file = Full_File(Pixel_Encoding::RGB565);
    for (auto _ : state) {
        // The cached file is copied each round because the copy is what gets recoded, and the cost
        // of copying counts in the time.
        Bytes copy = file;
        Recode_Bank(copy, Pixel_Encoding::RGB565, Pixel_Encoding::ARGB1555, 0);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void Load_And_Save(benchmark::State& state) {
    const Bytes& file = Full_File(Pixel_Encoding::RGB565);
    for (auto _ : state) {
        // Decodes to sprites, then encodes them as ARGB1555: the load and save that Recode is set
        // beside.
        Bytes out = Encode_Sprites(Decode_Bank(file, Pixel_Encoding::RGB565, 0).Sprites,
                                   Pixel_Encoding::ARGB1555, 0);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

BENCHMARK(Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(Recode)->Unit(benchmark::kMicrosecond);
BENCHMARK(Load_And_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Decode, ARGB1555, Pixel_Encoding::ARGB1555)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Decode, RGB565, Pixel_Encoding::RGB565)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Encode, ARGB1555, Pixel_Encoding::ARGB1555)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Encode, RGB565, Pixel_Encoding::RGB565)->Unit(benchmark::kMicrosecond);

// Keeps the fastest real time of every benchmark (over repetitions) so the
// ratios can be printed once all have run.
class Ratio_Reporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregate rows and failed runs are skipped, so only single repetitions compete for
            // the fastest time.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // Converted to microseconds from the run's own unit: 1.5 in milliseconds gives 1.5 x
            // 1e6 / 1e3 = 1500 us.
            const double us = run.GetAdjustedRealTime() *
                              benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            // A new name is inserted with its time; a repeated one keeps the smaller of the two
            // times.
            auto [it, fresh] = best_us.emplace(run.benchmark_name(), us);
            if (!fresh && us < it->second) it->second = us;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> best_us;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Ratio_Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // If Memcpy did not run, as when a filter leaves it out, no ratios are printed.
    const auto copy = reporter.best_us.find("Memcpy");
    if (copy == reporter.best_us.end()) return 0;
    std::printf("\nmemcpy of %zu bytes: %.1f us\n", Bank_File_Bytes(Bank_Size), copy->second);
    // Lines follow the map's name order; a best time of 900 us against a 300 us copy prints 3.0 x
    // memcpy.
    for (const auto& [name, us] : reporter.best_us)
        if (name != "Memcpy")
            std::printf("%-18s %8.1f us = %5.1f x memcpy\n", name.c_str(), us, us / copy->second);
    benchmark::Shutdown();
    return 0;
}
