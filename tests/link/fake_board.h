#pragma once
// Boards and lines for the live link's tests and benchmarks, on loopback
// only: a board that runs the firmware's receiver (built as C99) behind a
// TCP port, as the emulator offers its UART, and a line between two ports
// that runs at a serial line's pace and damages bytes at seeded rates.

#include "link/link_frames.h"

#include "link/link_frames.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace pixmoor::link_test {

using Bytes = std::vector<std::uint8_t>;

// A listening socket on 127.0.0.1 at a port the system picks.
int Listen_On_Loopback(int& port);
// A connection to 127.0.0.1:port, or -1.
int Connect_To_Loopback(int port);

class Fake_Board {
  public:
    struct Options {
        unsigned Capacity = 500;
        int Format = 2; // PIXMOOR_FORMAT_RGB565
        // A receiver built for the smallest payload (one row of 32 pixels).
        bool Small_Payload = false;
        // No receiver: every frame is refused with this reason and detail.
        std::uint8_t Refuse = 0, Refuse_Detail = 0;
    };
    explicit Fake_Board(Options options);
    Fake_Board() : Fake_Board(Options{}) {}
    ~Fake_Board();
    Fake_Board(const Fake_Board&) = delete;
    Fake_Board& operator=(const Fake_Board&) = delete;

    // "tcp:127.0.0.1:PORT".
    std::string Port() const;
    int Port_Number() const { return port_; }

    // The bank file the RAM bank holds: its count word and the records it
    // counts (within the capacity).
    Bytes Bank_File() const;
    // The whole RAM bank.
    Bytes Ram_Bank() const;
    int Current() const;
    // Sprite changes reported since the last call: their rectangles' cells.
    struct Painted {
        int Sprite = 0, X = 0, Y = 0, W = 0, H = 0;
    };
    std::vector<Painted> Take_Painted();

    // As a board that is reset: the receiver starts again (with its RAM bank
    // cleared, or kept) and says hello.
    void Restart(bool clear_bank);
    // A board that hangs: bytes are read and dropped, nothing is answered.
    void Mute(bool on) { mute_ = on; }
    // Closes the connection of the moment, as an unplugged cable would.
    void Drop_Connection();

  private:
    void Run();
    void Start_Receiver();
    static void Write(void* context, const std::uint8_t* bytes, std::size_t count);
    static void On_Change(void* context, const void* change);

    Options options_;
    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex lock_;
    std::vector<std::uint16_t> bank_; // 2-byte aligned, as a firmware's
    void* receiver_ = nullptr;        // the C99 build's pixmoor_link
    int connection_ = -1;
    std::vector<Painted> painted_;
    link::Frame_Reader refusing_;
    std::atomic<bool> mute_{false};
    std::atomic<bool> drop_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A line from a port of its own to target_port: each connection made to it
// is joined to a new connection to the target, and bytes go both ways as a
// serial line of `baud` carries them (no pace for 0), with bits flipped,
// bytes dropped and bytes repeated at the given rates (per byte), from a
// seeded generator, so a run can be repeated.
class Line_Proxy {
  public:
    struct Options {
        int Target_Port = 0;
        int Baud = 0;
        double Flip = 0, Drop = 0, Repeat = 0;
        unsigned Seed = 1;
    };
    explicit Line_Proxy(Options options);
    ~Line_Proxy();
    Line_Proxy(const Line_Proxy&) = delete;
    Line_Proxy& operator=(const Line_Proxy&) = delete;

    std::string Port() const;
    struct Counts {
        std::uint64_t Bytes = 0, Flipped = 0, Dropped = 0, Repeated = 0;
    };
    Counts Damage() const;
    // What the board last said of its bank, as it sent it: the count and
    // CRC-32 of its answer to a checksum query or of its hello; none before.
    std::optional<link::Board_Checksum> Board_Bank() const;

  private:
    void Run();
    void Pump(int from, int to, std::mt19937& random, std::atomic<bool>& done, bool from_board);
    void Overhear(std::span<const std::uint8_t> bytes);

    Options options_;
    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex lock_;
    Counts counts_;
    link::Frame_Reader board_frames_;
    std::optional<link::Board_Checksum> board_bank_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace pixmoor::link_test
