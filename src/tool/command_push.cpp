// pixmoor-tool push: a bank sent to a board's RAM bank over the live link.

#include "tool/tool_cli.h"

#include "core/error.h"
#include "link/live_link.h"
#include "session/bank_file_rules.h"

namespace pixmoor::tool {

namespace {

using namespace std::chrono_literals;

// Loads a bank file, opens a live link to the board named by --port, queues the whole bank and
// then polls the link until the transfer ends. The port text is checked by Port_Problem before the
// file is read, so a malformed port is a usage error rather than a file failure. The loop waits in
// steps of 20 ms. It fails as soon as the link is gone or the board reports a capacity below the
// bank's count, and it returns success once Wait_In_Step returns true.
int Run(const Parsed& p, const Context& c) {
    const Pixel_Encoding encoding = Encoding_Option(p, "format");
    const std::string& path = p.Operands[0];
    const std::string& port = p.Required("port");
    if (const std::string problem = link::Port_Problem(port); !problem.empty())
        throw Usage_Error("--port " + Escape_Text(port) + ": " + problem);
    const Loaded_Bank loaded = Load_Bank_File(c, path, encoding);
    const std::vector<TSprite>& sprites = loaded.Bank.Sprites;
    const int count = loaded.Bank.Count();

    // Defaults of 115200 baud and 5 seconds apply when the options are absent. The timeout option
    // is taken as whole seconds.
    link::Live_Link live({port, Optional_Integer(p, "baud").value_or(115200),
                          std::chrono::seconds(Optional_Integer(p, "timeout").value_or(5))});
    // The bank as the window holds it after loading the file: the board gets
    // what a save in its own format writes.
    live.Whole_Bank(sprites, count - 1, 0, Transp_Color_After_Load(loaded.Bank.Transp_565));
    while (!live.Wait_In_Step(20ms)) {
        if (live.State() == link::Link_State::Gone) throw File_Failure(port, live.Status_Text());
        const std::optional<link::Board_Report> board = live.Board();
        // The board's report may be absent in early steps, so the capacity check is repeated on
        // every step until a report is there.
        if (board && board->Capacity < count)
            throw File_Failure(port, "the board holds " + std::to_string(board->Capacity) +
                                         " sprites; " + Base_Name(path) + " holds " +
                                         std::to_string(count));
    }
    return Exit_Done;
}

} // namespace

const Command Push_Command = {
    "push",
    {"BANK"},
    {Format_Option("format", "how the pixel words of BANK are read: {}"),
     {.Name = "port",
      .Value = "PORT",
      .Help = "the board's serial port (such as /dev/ttyACM0) or tcp:HOST:PORT (an emulator's "
              "serial line)",
      .Required = true},
     {.Name = "baud",
      .Value = "B",
      .Help = "the serial port's speed in baud, {} (default 115200)",
      .Kind = Value_Kind::Integer,
      .Low = 50,
      .High = 4000000},
     {.Name = "timeout",
      .Value = "SECONDS",
      .Help = "how long the board may stay silent, {} (default 5)",
      .Kind = Value_Kind::Integer,
      .Low = 1,
      .High = 3600}},
    R"(Sends BANK to a board's RAM bank over the live link, as the window's live view
does, and ends once the board has acknowledged every frame and its bank's
checksum equals the bank's. The board receives BANK as the window holds it
after loading it, written in the board's own format (which the board names
when it answers), so the board's RAM bank is the file a save in that format
writes. A serial port is used raw, 8 data bits, no parity, one stop bit, no
flow control. Fails when the board does not answer within the timeout, when
it refuses a frame, or when its bank holds fewer sprites than BANK.
)",
    "Exit status: 0 the board holds BANK, 1 it does not (the reason on standard\n"
    "error), 2 a wrong call.\n",
    Run};

} // namespace pixmoor::tool
