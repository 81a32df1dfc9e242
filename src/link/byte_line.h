#pragma once
// The line to the board: a serial device (libserialport, raw 8N1) or a TCP
// socket ("tcp:HOST:PORT", as the emulator offers its serial line). The
// port text goes to the system's calls as it is, never to a shell.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pixmoor::link {

// The line cannot be opened, or failed: closed, unplugged. The text says why.
class Line_Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Byte_Line {
  public:
    virtual ~Byte_Line() = default;
    // What has arrived, waiting up to wait for it; 0 when nothing came.
    virtual std::size_t Read(std::span<std::uint8_t> into, std::chrono::milliseconds wait) = 0;
    // Writes as much as the line takes within wait; how much that was.
    virtual std::size_t Write(std::span<const std::uint8_t> bytes,
                              std::chrono::milliseconds wait) = 0;
};

// A port text taken apart: a TCP address, or else a device name.
struct Port_Address {
    bool Tcp = false;
    std::string Host;    // for tcp: the host, without brackets
    std::string Service; // for tcp: the port number; otherwise the device
};
// Throws Line_Error naming the problem for a text that is no port.
Port_Address Parse_Port(std::string_view port);

// Opens the port. A TCP connection is given up to wait, in short steps that
// end early once stop is set. Throws Line_Error with the reason.
std::unique_ptr<Byte_Line> Open_Line(std::string_view port, int baud,
                                     std::chrono::milliseconds wait, const std::atomic<bool>& stop);

} // namespace pixmoor::link
