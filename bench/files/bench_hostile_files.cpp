// The worst inputs a load or import can be given, from the file on disk to
// the decoded bank or the refusal: a sparse 4 GB file (with a count of 0 and
// with a full count), /dev/zero, a text file of the largest size an import
// reads, and long lines in memory (the parse must stay linear in their
// length). Each reports the peak memory of the process so far (max_rss_mb);
// run one benchmark alone (--benchmark_filter) to see its own peak.

#include "files/binary_bank.h"
#include "files/file_io.h"
#include "files/text_import.h"

#include "core/error.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace pixmoor;
using namespace pixmoor::files;

class Scratch_Folder {
  public:
    Scratch_Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pixmoor_bench_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~Scratch_Folder() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

const Scratch_Folder& Folder() {
    static const Scratch_Folder folder;
    return folder;
}

// A sparse file of 4 GB whose first word is `count`.
std::string Sparse_File(std::uint16_t count) {
    const std::string path = Folder().File("sparse" + std::to_string(count) + ".bin");
    if (!std::filesystem::exists(path)) {
        std::ofstream(path, std::ios::binary)
            << static_cast<char>(count & 0xFF) << static_cast<char>(count >> 8);
        std::filesystem::resize_file(path, std::uintmax_t{4} << 30);
    }
    return path;
}

// Exactly Text_File_Limit bytes: 500 sprites of 32 x 32 in one part, their
// rows padded with characters past the width to fill the limit.
std::string Largest_Text_File(bool eight) {
    const std::string path = Folder().File(eight ? "largest.spr" : "largest.fnt");
    if (!std::filesystem::exists(path)) {
        std::string text = eight ? "32,499\n" : "32,32,0,499\n";
        const std::size_t rows = 500 * 32;
        const std::size_t row_length = (Text_File_Limit - text.size()) / rows - 1;
        for (std::size_t r = 0; r < rows; ++r) {
            std::string row(row_length, ' ');
            for (std::size_t k = 0; k < 32; ++k)
                row[k] = eight ? static_cast<char>('0' + (r + k) % 8) : ((r + k) % 3 ? 'X' : ' ');
            text += row + "\n";
        }
        text.insert(text.size() - 1, Text_File_Limit - text.size(), ' '); // into the last row
        std::ofstream(path, std::ios::binary) << text;
    }
    return path;
}

void Report_Memory(benchmark::State& state) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["max_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

template <typename Step> void Expect_Refusal(benchmark::State& state, Step step) {
    for (auto _ : state) {
        try {
            step();
            state.SkipWithError("not refused");
            return;
        } catch (const Error& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
    Report_Memory(state);
}

void Bank_Sparse_4GB_Count_0(benchmark::State& state) {
    const std::string path = Sparse_File(0);
    Expect_Refusal(state,
                   [&] { Decode_Bank(Read_Bank_File(path).Bytes, Pixel_Encoding::RGB565, 0); });
}

void Bank_Sparse_4GB_Count_500(benchmark::State& state) {
    const std::string path = Sparse_File(500);
    for (auto _ : state) {
        const Decoded_Bank bank =
            Decode_Bank(Read_Bank_File(path).Bytes, Pixel_Encoding::ARGB1555, 0);
        benchmark::DoNotOptimize(bank.Sprites.data());
    }
    Report_Memory(state);
}

void Bank_Dev_Zero(benchmark::State& state) {
    Expect_Refusal(state, [] { Read_Bank_File("/dev/zero"); });
}

void Text_Sparse_4GB(benchmark::State& state) {
    const std::string path = Sparse_File(0);
    Expect_Refusal(state, [&] { Read_Text_File(path); });
}

void Text_Dev_Zero(benchmark::State& state) {
    Expect_Refusal(state, [] { Read_Text_File("/dev/zero"); });
}

void Text_Largest_File(benchmark::State& state, bool eight) {
    const std::string path = Largest_Text_File(eight);
    const auto bank = std::make_unique<TBank>();
    for (auto _ : state) {
        const auto text = Read_Text_File(path);
        const Text_Import imported = eight ? Import_8_Color(text, *bank) : Import_2_Color(text);
        if (imported.Last_Sprite != 499) state.SkipWithError("not 500 sprites");
        benchmark::DoNotOptimize(imported.Sprites.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text_File_Limit));
    Report_Memory(state);
}

// A header line of n digits, refused with a short message, and a row of n
// characters, read: both in time proportional to n.
void Parse_Long_Header_Line(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    std::string text(n, '1');
    text += ",4,0,1\nX\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    for (auto _ : state) {
        try {
            Import_2_Color(bytes);
        } catch (const Error& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.SetComplexityN(state.range(0));
}

void Parse_Long_Row(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    std::string text = "1,32,0,0\n" + std::string(n, 'X') + "\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(Import_2_Color(bytes).Sprites.data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(Bank_Sparse_4GB_Count_0)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bank_Sparse_4GB_Count_500)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bank_Dev_Zero)->Unit(benchmark::kMicrosecond);
BENCHMARK(Text_Sparse_4GB)->Unit(benchmark::kMicrosecond);
BENCHMARK(Text_Dev_Zero)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Text_Largest_File, 2_colour, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Text_Largest_File, 8_colour, true)->Unit(benchmark::kMillisecond);
BENCHMARK(Parse_Long_Header_Line)
    ->RangeMultiplier(10)
    ->Range(10'000, 10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(Parse_Long_Row)
    ->RangeMultiplier(10)
    ->Range(10'000, 10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
