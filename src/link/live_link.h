#pragma once
// The live link to the board: keeps a board's RAM bank (firmware/pixmoor_link.h)
// equal to the bank being edited, over a serial port or the emulator's TCP
// serial line. The window and `pixmoor-tool push` both drive it.
//
// The caller tells it what changed, as the session holds it (sprites as
// colours, Last Sprite, the current sprite, the transparent colour); each
// call only copies and marks, under a lock, and returns at once. One thread
// of the link's own does the rest: it converts sprites into the words the
// board's format takes (as a save in that format writes them, with the
// transparent colour as an ARGB1555 save's key), finds the rectangle of each
// sprite that differs from what it knows the board holds, sends it, and
// confirms the board's bank with the board's checksum. Edits made while the
// line is slow or gone are merged into what is still to send, never lost;
// when the board answers again it gets everything it may lack.
//
// Names differ from the first sketch of this interface in one point only:
// Link_Options's fields are capitalised (Port, Baud, Timeout), as every
// struct's fields are in this program. Added beyond it: Transparent_Changed
// (an ARGB1555 board's words depend on the transparent colour), Port_Problem
// (to check a typed port before use) and Board (what the board last said).

#include "colour/colour.h"
#include "core/sprite.h"
#include "files/binary_bank.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pixmoor::link {

enum class Link_State {
    Connecting, // opening the port, or waiting for the board's first hello
    In_Step,    // the board's checksum equals the bank's; nothing to send
    Sending,    // changes are on their way and the board answers
    Retrying,   // frames went unanswered or were refused and are sent again
    Gone,       // no answer (or no port) for Timeout; the link keeps trying
};

struct Link_Options {
    // "tcp:HOST:PORT" (the emulator's serial line, a plain socket) or a
    // serial device such as /dev/ttyACM0 (raw 8N1, no flow control). The
    // text is never handed to a shell.
    std::string Port;
    int Baud = 115200; // serial devices only
    // The board counts as gone when it has not answered for this long.
    std::chrono::milliseconds Timeout{5000};
};

// Why a port text cannot be used ("tcp:HOST:PORT needs a port number in
// 1..65535"), or an empty text when it can. Opening it may still fail.
std::string Port_Problem(std::string_view port);

// What the board said of itself, and the last checksum it answered.
struct Board_Report {
    int Version = 0;     // protocol version
    int Capacity = 0;    // sprites its RAM bank holds
    int Max_Payload = 0; // the largest frame payload it takes
    files::Pixel_Encoding Format = files::Pixel_Encoding::RGB565;
    int Count = 0;              // its bank's count word (Last Sprite + 1)
    std::uint32_t Checksum = 0; // CRC-32 of its bank file: the count word and Count records
};

class Live_Link {
  public:
    // Starts the link's thread, which opens the port and greets the board;
    // nothing is sent to it before the first Whole_Bank. Throws Error when
    // options.Port is not usable (Port_Problem).
    explicit Live_Link(Link_Options options);
    // Stops the thread and closes the port within a few milliseconds; what
    // is not yet sent is dropped.
    ~Live_Link();
    Live_Link(const Live_Link&) = delete;
    Live_Link& operator=(const Live_Link&) = delete;

    // Every call below is thread-safe and quick.

    // Sprite index (0..499; others are ignored) now holds this: its size and
    // all 32 x 32 cells. The link finds which rectangle changed itself.
    void Sprite_Changed(int index, const TSprite& sprite);
    // Last Sprite (0..499): the board's bank holds sprites 0..last.
    void Last_Sprite_Changed(int last);
    // The sprite being edited, which the board may show apart.
    void Current_Sprite_Changed(int current);
    // The transparent colour (Transp_Color): an ARGB1555 board's words mark
    // the cells of this colour transparent, as an ARGB1555 save does.
    void Transparent_Changed(TColor transparent);
    // A new bank (a load, a new or restored bank): sprites from 0 on, those
    // after the span as a reset leaves them (black, 32 x 32).
    void Whole_Bank(std::span<const TSprite> sprites, int last, int current, TColor transparent);

    // For the window's timer and for push.
    Link_State State() const;
    // "connecting", "waiting for the board", "sending 12 sprites", "in step",
    // "retrying: no answer", "board gone: no answer for 5 s", "board gone:
    // cannot open the port: No such file or directory"; " (the board holds
    // 100 sprites)" follows when Last Sprite lies beyond its bank.
    std::string Status_Text() const;
    // What the board last told, once it has answered a hello.
    std::optional<Board_Report> Board() const;
    // Waits until the link is In_Step (true) or limit has passed (false).
    bool Wait_In_Step(std::chrono::milliseconds limit);

  private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

} // namespace pixmoor::link
