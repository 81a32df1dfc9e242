// The window's live link (F5) to a board that runs the firmware's receiver
// behind a loopback line paced as a 115200-baud serial line: from the mouse
// event of a painting click (the canvas's router, as a user's press and
// release reach it) to the board's report that the sprite's cell changed in
// its RAM bank. The budget is 50 ms.

#include "bench_window.h"

#include "fake_board.h"
#include "link/live_link.h"
#include "ui/form1_live_link.h"
#include "ui/logic/remembered_text.h"

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

void Painting_Click_Reaches_The_Board(benchmark::State& state) {
    pixmoor::link_test::Fake_Board board;
    pixmoor::link_test::Line_Proxy line({.Target_Port = board.Port_Number(), .Baud = 115200});
    // The port kept from an earlier F5, so that F5 asks nothing.
    const std::string folder = qEnvironmentVariable("XDG_STATE_HOME").toStdString() + "/pixmoor";
    pixmoor::ui::Remember_Text(folder, "live-link-port", line.Port());
    const auto window = pixmoor::bench::Make_Window();
    pixmoor::ui::Form_Parts f(*window);
    f.EditLastSprite->Set_Text("19"); // twenty sprites reach the board first
    f.EditLastSprite->User_Key_Down(13);
    auto* live = window->findChild<pixmoor::ui::Form_Live_Link*>("Live link");
    live->Toggle();
    if (!live->Link() || !live->Link()->Wait_In_Step(60s)) {
        state.SkipWithError("the board was not in step");
        return;
    }
    board.Take_Painted();
    auto& router = f.ImgSprite->Router();
    bool white = false;
    for (auto _ : state) {
        white = !white;
        f.S.Act_Color = white ? 0xFFFFFF : 0x0000FF;
        const auto start = Clock::now();
        router.Move(95, 75);
        router.Press(pixmoor::mbLeft, 95, 75, false);
        router.Release(pixmoor::mbLeft, 95, 75);
        while (board.Take_Painted().empty())
            std::this_thread::sleep_for(50us);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    live->Toggle();
}
BENCHMARK(Painting_Click_Reaches_The_Board)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return pixmoor::bench::Run_Benchmarks(argc, argv);
}
