// The live link against a board that runs the firmware's receiver behind a
// loopback line paced as a serial line (8N1: ten bits a byte):
// - a whole bank of 500 different sprites, from the call to the board's
//   checksum confirming it, beside the line's own limit, the bank file's
//   bytes x 10 / baud (counter ratio: the budget is 1.1);
// - one painted cell, from the call to the board's report of the change,
//   beside the line time of its frame and its answer.
// The receiver's work a byte on the board's Cortex-M7 is counted by
// bench/link_receiver_cycles.sh.

#include "fake_board.h"

#include "files/binary_bank.h"
#include "link/live_link.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

using namespace pixmoor;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using link_test::Fake_Board;
using link_test::Line_Proxy;

std::vector<TSprite> Art() {
    std::vector<TSprite> sprites(Bank_Size);
    unsigned seed = 38;
    for (TSprite& s : sprites) {
        s.Wide = 32;
        s.Height = 32;
        for (auto& column : s.Pixels)
            for (TColor& c : column)
                c = (seed = seed * 1103515245u + 12345u) >> 8;
    }
    return sprites;
}

// A link through a paced line to a board, greeted and ready.
struct Paced_Board {
    explicit Paced_Board(int baud)
        : line({.Target_Port = board.Port_Number(), .Baud = baud}), live({line.Port(), baud, 10s}) {
        while (!live.Board())
            std::this_thread::sleep_for(1ms);
    }
    Fake_Board board;
    Line_Proxy line;
    link::Live_Link live;
};

void Whole_Bank_Over_A_Serial_Line(benchmark::State& state) {
    const int baud = static_cast<int>(state.range(0));
    const std::vector<TSprite> art = Art();
    const double limit = static_cast<double>(files::Bank_File_Bytes(Bank_Size)) * 10 / baud;
    double total = 0;
    for (auto _ : state) {
        Paced_Board paced(baud);
        const auto start = Clock::now();
        paced.live.Whole_Bank(art, Bank_Size - 1, 0, clBlack);
        if (!paced.live.Wait_In_Step(600s)) state.SkipWithError("the board was not in step");
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["line_limit_s"] = limit;
    state.counters["ratio"] = total / static_cast<double>(state.iterations()) / limit;
}

void One_Cell_Reaches_The_Board(benchmark::State& state) {
    const int baud = static_cast<int>(state.range(0));
    std::vector<TSprite> art = Art();
    art.resize(20);
    Paced_Board paced(baud);
    paced.live.Whole_Bank(art, 19, 3, clBlack);
    if (!paced.live.Wait_In_Step(600s)) state.SkipWithError("the board was not in step");
    paced.board.Take_Painted();
    bool white = false;
    for (auto _ : state) {
        white = !white;
        art[3].Pixels[7][9] = white ? clWhite : clBlack;
        const auto start = Clock::now();
        paced.live.Sprite_Changed(3, art[3]);
        while (paced.board.Take_Painted().empty())
            std::this_thread::sleep_for(50us);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    // The frame of one cell (marker, length, type, number, 8 + 2 bytes,
    // CRC) and its answer, on the line.
    state.counters["line_ms"] = (20.0 + 10.0) * 10 * 1000 / baud;
}

BENCHMARK(Whole_Bank_Over_A_Serial_Line)
    ->Arg(115200)
    ->Arg(921600)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(One_Cell_Reaches_The_Board)
    ->Arg(115200)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
