/*
 * Opens the line to the board, either as a non-blocking TCP socket or as a libserialport port,
 * behind the common Byte_Line interface of Read and Write with a wait. Parse_Port decides which
 * from the port text. Open_Line then calls either Open_Tcp, which tries each resolved address in
 * turn through Connect_To, or Open_Serial, which opens and configures the device. Each line object
 * owns its handle and releases it in its destructor, and a failure at any step is thrown as
 * Line_Error carrying the system's or the library's text.
 */
#include "link/byte_line.h"

#include <libserialport.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pixmoor::link {

namespace {

using std::chrono::milliseconds;

// Negative waits become 0, so poll returns at once instead of blocking without limit, which is
// what a negative timeout means to poll.
int Poll_Ms(milliseconds wait) {
    return static_cast<int>(std::max<milliseconds::rep>(0, wait.count()));
}

std::string Errno_Text(int error) {
    return std::strerror(error);
}

class Tcp_Line final : public Byte_Line {
  public:
    explicit Tcp_Line(int socket) : socket_(socket) {}
    ~Tcp_Line() override { ::close(socket_); }
    Tcp_Line(const Tcp_Line&) = delete;
    Tcp_Line& operator=(const Tcp_Line&) = delete;

    // Waits for readability first. A recv of 0 on a readable socket means the peer closed, which
    // is a failure of the line, not "nothing came". EAGAIN or EINTR counts as nothing arrived.
    std::size_t Read(std::span<std::uint8_t> into, milliseconds wait) override {
        if (!Wait_For(POLLIN, wait)) return 0;
        const ssize_t n = ::recv(socket_, into.data(), into.size(), 0);
        if (n > 0) return static_cast<std::size_t>(n);
        if (n == 0) throw Line_Error("the connection was closed");
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
        throw Line_Error(Errno_Text(errno));
    }

    std::size_t Write(std::span<const std::uint8_t> bytes, milliseconds wait) override {
        if (bytes.empty() || !Wait_For(POLLOUT, wait)) return 0;
        // MSG_NOSIGNAL makes a write to a closed peer fail with an errno, which is thrown as
        // Line_Error, instead of raising SIGPIPE.
        const ssize_t n = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
        throw Line_Error(Errno_Text(errno));
    }

  private:
    bool Wait_For(short events, milliseconds wait) {
        pollfd p{socket_, events, 0};
        const int ready = ::poll(&p, 1, Poll_Ms(wait));
        // An interrupted poll counts as nothing ready, so the caller sees 0 bytes and may try
        // again.
        if (ready < 0 && errno != EINTR) throw Line_Error(Errno_Text(errno));
        if (ready > 0 && (p.revents & (POLLERR | POLLNVAL)) != 0)
            throw Line_Error("the connection failed");
        // POLLHUP with bytes still to read: recv gives them, then 0.
        return ready > 0;
    }

    int socket_;
};

// One address of getaddrinfo's answer, connected without blocking longer
// than wait; -1 and the reason in error when it fails.
int Connect_To(const addrinfo& a, milliseconds wait, const std::atomic<bool>& stop, int& error) {
    const int s =
        ::socket(a.ai_family, a.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a.ai_protocol);
    if (s < 0) {
        error = errno;
        return -1;
    }
    if (::connect(s, a.ai_addr, a.ai_addrlen) != 0 && errno != EINPROGRESS) {
        error = errno;
        ::close(s);
        return -1;
    }
    // The connect goes on in the background. Polling in 20 ms steps lets stop end the attempt
    // early, while the deadline bounds it as a whole.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        pollfd p{s, POLLOUT, 0};
        const int ready = ::poll(&p, 1, 20);
        if (ready > 0) break;
        // A set stop and a passed deadline both report ETIMEDOUT.
        if ((ready < 0 && errno != EINTR) || stop || std::chrono::steady_clock::now() > deadline) {
            error = ready < 0 ? errno : ETIMEDOUT;
            ::close(s);
            return -1;
        }
    }
    int so_error = 0;
    socklen_t length = sizeof so_error;
    // Writability only says that the connect finished; SO_ERROR tells whether it succeeded, for
    // example ECONNREFUSED.
    if (::getsockopt(s, SOL_SOCKET, SO_ERROR, &so_error, &length) != 0 || so_error != 0) {
        error = so_error != 0 ? so_error : errno;
        ::close(s);
        return -1;
    }
    // Answers are a few bytes each: none waits for more to join it.
    const int on = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return s;
}

std::unique_ptr<Byte_Line> Open_Tcp(const Port_Address& address, milliseconds wait,
                                    const std::atomic<bool>& stop) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int status = ::getaddrinfo(address.Host.c_str(), address.Service.c_str(), &hints, &found);
    if (status != 0) throw Line_Error(address.Host + ": " + ::gai_strerror(status));
    int error = 0;
    int s = -1;
    // Addresses are tried in getaddrinfo's order until one connects, and each gets its own full
    // wait. Error keeps the reason of the last failure, which is the reason thrown below.
    for (const addrinfo* a = found; a && s < 0; a = a->ai_next)
        s = Connect_To(*a, wait, stop, error);
    ::freeaddrinfo(found);
    if (s < 0) throw Line_Error(Errno_Text(error));
    return std::make_unique<Tcp_Line>(s);
}

std::string Serial_Error_Text() {
    char* text = sp_last_error_message();
    std::string out = text ? text : "unknown error";
    sp_free_error_message(text);
    // A trailing line break from the library is dropped, so the text reads as one line.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

class Serial_Line final : public Byte_Line {
  public:
    explicit Serial_Line(sp_port* port) : port_(port) {}
    ~Serial_Line() override {
        sp_close(port_);
        sp_free_port(port_);
    }
    Serial_Line(const Serial_Line&) = delete;
    Serial_Line& operator=(const Serial_Line&) = delete;

    std::size_t Read(std::span<std::uint8_t> into, milliseconds wait) override {
        // libserialport waits no time at all for a timeout of 0 only in its
        // non-blocking call.
        const sp_return n = wait.count() <= 0
                                ? sp_nonblocking_read(port_, into.data(), into.size())
                                : sp_blocking_read_next(port_, into.data(), into.size(),
                                                        static_cast<unsigned>(wait.count()));
        // A negative sp_return is an error code; any other value is the number of bytes moved.
        if (n < 0) throw Line_Error(Serial_Error_Text());
        return static_cast<std::size_t>(n);
    }

    std::size_t Write(std::span<const std::uint8_t> bytes, milliseconds wait) override {
        if (bytes.empty()) return 0;
        // As with reading, a wait of 0 or less uses the non-blocking call, so it returns at once.
        const sp_return n = wait.count() <= 0
                                ? sp_nonblocking_write(port_, bytes.data(), bytes.size())
                                : sp_blocking_write(port_, bytes.data(), bytes.size(),
                                                    static_cast<unsigned>(wait.count()));
        if (n < 0) throw Line_Error(Serial_Error_Text());
        return static_cast<std::size_t>(n);
    }

  private:
    sp_port* port_;
};

std::unique_ptr<Byte_Line> Open_Serial(const std::string& device, int baud) {
    sp_port* port = nullptr;
    // When the lookup fails, access tells a missing device (its errno text) from one that exists
    // but is not listed as serial.
    if (sp_get_port_by_name(device.c_str(), &port) != SP_OK) {
        // libserialport knows only the ports the system lists as serial.
        if (::access(device.c_str(), F_OK) != 0) throw Line_Error(Errno_Text(errno));
        throw Line_Error("not a serial port");
    }
    // Raw 8N1 without flow control: what the board's UART and the ST-LINK's
    // virtual COM port speak.
    const auto check = [&](sp_return status) {
        // No Serial_Line owns the port yet, so on failure it is closed and freed here. The message
        // is taken before the port is closed.
        if (status == SP_OK) return;
        const std::string why = Serial_Error_Text();
        sp_close(port);
        sp_free_port(port);
        throw Line_Error(why);
    };
    // A failed open leaves nothing to close, so only the port is freed.
    if (sp_open(port, SP_MODE_READ_WRITE) != SP_OK) {
        const std::string why = Serial_Error_Text();
        sp_free_port(port);
        throw Line_Error(why);
    }
    check(sp_set_baudrate(port, baud));
    check(sp_set_bits(port, 8));
    check(sp_set_parity(port, SP_PARITY_NONE));
    check(sp_set_stopbits(port, 1));
    check(sp_set_flowcontrol(port, SP_FLOWCONTROL_NONE));
    return std::make_unique<Serial_Line>(port);
}

bool All_Digits(std::string_view text) {
    // The empty text is not all digits, so both "tcp:host:" and "tcp:host" fail the port-number
    // check.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

Port_Address Parse_Port(std::string_view port) {
    if (port.empty()) throw Line_Error("no port given");
    if (port.find('\0') != std::string_view::npos) throw Line_Error("the port holds a NUL byte");
    // Any text without the prefix is taken unchanged as a device path.
    if (!port.starts_with("tcp:")) return {false, "", std::string(port)};
    const std::string_view rest = port.substr(4);
    // The last colon splits off the port number, so an IPv6 host keeps its own colons:
    // "tcp:[::1]:5000" gives rest "[::1]:5000", number "5000", and after the brackets are
    // stripped, host "::1".
    const std::size_t colon = rest.rfind(':');
    const std::string_view number = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
    std::string_view host = colon == std::string_view::npos ? rest : rest.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (host.empty()) throw Line_Error("tcp:HOST:PORT needs a host");
    // The digit and length tests come before stoi, so stoi only sees at most five digits. "99999"
    // passes them and is then refused by the range test.
    if (!All_Digits(number) || number.size() > 5 || std::stoi(std::string(number)) < 1 ||
        std::stoi(std::string(number)) > 65535)
        throw Line_Error("tcp:HOST:PORT needs a port number in 1..65535");
    return {true, std::string(host), std::string(number)};
}

std::unique_ptr<Byte_Line> Open_Line(std::string_view port, int baud, milliseconds wait,
                                     const std::atomic<bool>& stop) {
    const Port_Address address = Parse_Port(port);
    // For a device, Service holds its path. Baud matters only for serial; wait and stop matter
    // only for TCP.
    return address.Tcp ? Open_Tcp(address, wait, stop) : Open_Serial(address.Service, baud);
}

} // namespace pixmoor::link
