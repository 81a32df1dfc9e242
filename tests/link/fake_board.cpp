/*
 * Runs two loopback TCP peers on background threads for link tests: a fake board whose receiver is
 * the C99 link code writing into an in-memory bank, and a line proxy that joins each host
 * connection to a target port and drops, flips, repeats or paces the bytes each way. Each serves
 * one connection at a time from a loop that polls in 20 ms steps, so setting stop_ ends it within
 * a step; the destructors rely on that before joining. Test threads read the bank, painted list,
 * damage counts and overheard checksum under lock_, which the worker threads also hold while
 * changing them.
 */
#include "fake_board.h"

#include "link_c99.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pixmoor::link_test {

namespace {

using namespace std::chrono_literals;

// Size of one sprite record; a bank is a 2-byte count word followed by Capacity records.
constexpr std::size_t Record_Bytes = 2052;

// Port 0 lets the kernel pick a free port when binding.
sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    return a;
}

// Waits up to 20 ms for fd to be readable.
bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    // The 20 ms timeout lets callers' loops recheck stop_ instead of blocking forever.
    return ::poll(&p, 1, 20) > 0;
}

// Sends small frames at once instead of holding them back to coalesce; a failure is ignored.
void No_Delay(int s) {
    const int on = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Loops because send may take only part; MSG_NOSIGNAL turns a closed peer into an error return
// instead of a SIGPIPE that would end the test process.
void Send_All(int s, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = ::send(s, bytes, count, MSG_NOSIGNAL);
        if (n <= 0) return; // the other side has gone; so has what it would read
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
}

} // namespace

// Binds port 0 and reads the kernel's choice back into port; the caller owns the returned
// listening socket and must close it.
int Listen_On_Loopback(int& port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in any = Loopback(0);
    if (s < 0 || ::bind(s, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0 ||
        ::listen(s, 4) != 0)
        throw std::runtime_error("cannot listen on loopback");
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&bound), &length);
    port = ntohs(bound.sin_port);
    return s;
}

// Returns -1 with no socket left open when nothing listens, so callers can retry in a loop.
int Connect_To_Loopback(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in to = Loopback(port);
    if (s < 0) return -1;
    if (::connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        ::close(s);
        return -1;
    }
    No_Delay(s);
    return s;
}

// ---- the board ----

Fake_Board::Fake_Board(Options options) : options_(options) {
    // bank_ holds two-byte elements (its size is doubled wherever bytes are meant): with Capacity
    // 500 that is 2 + 1,026,000 bytes, 513,001 elements.
    bank_.assign((2 + options_.Capacity * Record_Bytes) / 2, 0);
    const std::size_t size = options_.Small_Payload ? c99_small_link_size() : c99_link_size();
    // Only a size comes from the library, so the memory is aligned for any type; the destructor
    // must free it with the same alignment.
    receiver_ = ::operator new (size, std::align_val_t{alignof(std::max_align_t)});
    // Must precede the thread, since Run feeds the receiver from its first read.
    Start_Receiver();
    listener_ = Listen_On_Loopback(port_);
    thread_ = std::thread([this] { Run(); });
}

Fake_Board::~Fake_Board() {
    // Set first so Run leaves its loop within one poll step; the listener is closed only after the
    // join so the thread never touches a closed socket.
    stop_ = true;
    thread_.join();
    ::close(listener_);
    ::operator delete (receiver_, std::align_val_t{alignof(std::max_align_t)});
}

std::string Fake_Board::Port() const {
    return "tcp:127.0.0.1:" + std::to_string(port_);
}

void Fake_Board::Start_Receiver() {
    const auto status =
        options_.Small_Payload
            ? c99_small_link_init(receiver_, bank_.data(), bank_.size() * 2, options_.Capacity,
                                  options_.Format, Write, this)
            : c99_link_init(static_cast<pixmoor_link*>(receiver_), bank_.data(), bank_.size() * 2,
                            options_.Capacity, options_.Format, Write, this);
    // Reinitialising also serves Restart; Write with this as context routes the receiver's replies
    // to whatever connection is open.
    if (status != PIXMOOR_OK) throw std::runtime_error("the fake board's receiver refused");
}

void Fake_Board::Write(void* context, const std::uint8_t* bytes, std::size_t count) {
    auto* board = static_cast<Fake_Board*>(context);
    // With no host connected, the receiver's output is discarded.
    if (board->connection_ >= 0) Send_All(board->connection_, bytes, count);
}

void Fake_Board::On_Change(void* context, const void* change) {
    auto* board = static_cast<Fake_Board*>(context);
    const auto* c = static_cast<const pixmoor_link_change*>(change);
    // Runs inside a feed, while Run holds lock_, so painted_ needs no lock of its own.
    if (c->event == PIXMOOR_LINK_SPRITE_CHANGED)
        board->painted_.push_back({c->sprite, c->x, c->y, c->width, c->height});
}

void Fake_Board::Run() {
    // A lambda without captures converts to the plain function pointer the C feed functions take.
    const auto on_change = [](void* context, const pixmoor_link_change* change) {
        On_Change(context, change);
    };
    std::uint8_t buffer[4096];
    while (!stop_) {
        if (connection_ < 0) {
            if (!Readable(listener_)) continue;
            const int s = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (s < 0) continue;
            No_Delay(s);
            std::lock_guard guard(lock_);
            connection_ = s;
            // drop_ stays set after a drop until the next accept clears it here.
            drop_ = false;
            continue;
        }
        if (drop_) {
            std::lock_guard guard(lock_);
            ::close(connection_);
            connection_ = -1;
            continue;
        }
        if (!Readable(connection_)) continue;
        // recv runs unlocked; the lock is taken after, so feeding and its callbacks never overlap
        // Restart or Ram_Bank.
        const ssize_t n = ::recv(connection_, buffer, sizeof buffer, 0);
        std::lock_guard guard(lock_);
        if (n <= 0) {
            ::close(connection_);
            connection_ = -1;
            continue;
        }
        // While muted, bytes are read and thrown away: the host gets no answer.
        if (mute_) continue;
        const auto count = static_cast<std::size_t>(n);
        // In refusing mode the receiver never sees the frames, so the bank is untouched; each
        // frame gets a Refuse answer with its own sequence and the configured reason and detail.
        if (options_.Refuse != 0) {
            std::vector<link::Frame> frames;
            refusing_.Feed(std::span(buffer, count), frames);
            const std::uint8_t why[] = {options_.Refuse, options_.Refuse_Detail};
            for (const link::Frame& f : frames) {
                const Bytes answer = link::Encode_Frame(link::Frame_Type::Refuse, f.Sequence, why);
                Send_All(connection_, answer.data(), answer.size());
            }
            continue;
        }
        if (options_.Small_Payload)
            c99_small_link_feed(receiver_, buffer, count, on_change);
        else
            c99_link_feed(static_cast<pixmoor_link*>(receiver_), buffer, count, on_change);
    }
    if (connection_ >= 0) ::close(connection_);
}

Bytes Fake_Board::Ram_Bank() const {
    std::lock_guard guard(lock_);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(bank_.data());
    return Bytes(bytes, bytes + bank_.size() * 2);
}

Bytes Fake_Board::Bank_File() const {
    Bytes bank = Ram_Bank();
    // The count word is little-endian and capped at Capacity: bytes 3, 0 give 3 records and a file
    // of 2 + 3 × 2052 = 6158 bytes.
    const std::size_t count = std::min<std::size_t>(bank[0] | (bank[1] << 8), options_.Capacity);
    bank.resize(2 + count * Record_Bytes);
    return bank;
}

int Fake_Board::Current() const {
    std::lock_guard guard(lock_);
    // Both builds keep the current sprite at the same place: the fields
    // before the receive buffer do not depend on its size.
    return static_cast<const pixmoor_link*>(receiver_)->current;
}

std::vector<Fake_Board::Painted> Fake_Board::Take_Painted() {
    std::lock_guard guard(lock_);
    // Leaves the list empty, so each painting is reported once.
    return std::exchange(painted_, {});
}

void Fake_Board::Restart(bool clear_bank) {
    // Held throughout so Run cannot feed a half-initialised receiver; the hello goes out through
    // Write to any connected host.
    std::lock_guard guard(lock_);
    if (clear_bank) std::fill(bank_.begin(), bank_.end(), 0);
    Start_Receiver();
    if (options_.Small_Payload)
        c99_small_link_hello(receiver_);
    else
        c99_link_hello(static_cast<pixmoor_link*>(receiver_));
}

// Waits in 1 ms steps until Run has closed the connection; returns at once if none is open.
void Fake_Board::Drop_Connection() {
    drop_ = true;
    while (drop_ && !stop_) {
        {
            std::lock_guard guard(lock_);
            if (connection_ < 0) return;
        }
        std::this_thread::sleep_for(1ms);
    }
}

// ---- the line ----

Line_Proxy::Line_Proxy(Options options) : options_(options) {
    listener_ = Listen_On_Loopback(port_);
    thread_ = std::thread([this] { Run(); });
}

Line_Proxy::~Line_Proxy() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::string Line_Proxy::Port() const {
    return "tcp:127.0.0.1:" + std::to_string(port_);
}

Line_Proxy::Counts Line_Proxy::Damage() const {
    std::lock_guard guard(lock_);
    return counts_;
}

void Line_Proxy::Run() {
    // One connection at a time, each joined to one of the target's.
    std::mt19937 to_board(options_.Seed), to_host(options_.Seed * 7919u + 1u);
    while (!stop_) {
        if (!Readable(listener_)) continue;
        const int host = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (host < 0) continue;
        No_Delay(host);
        const int board = Connect_To_Loopback(options_.Target_Port);
        // With no target to join, the host is dropped at once.
        if (board < 0) {
            ::close(host);
            continue;
        }
        // Either pump sets done when its side closes, and the other then stops at its next step;
        // both sockets are closed only after both have returned.
        std::atomic<bool> done{false};
        // Captures locals by reference, so it must be joined before they go out of scope.
        std::thread back([&] { Pump(board, host, to_host, done, true); });
        Pump(host, board, to_board, done, false);
        back.join();
        ::close(host);
        ::close(board);
    }
}

std::optional<link::Board_Checksum> Line_Proxy::Board_Bank() const {
    std::lock_guard guard(lock_);
    return board_bank_;
}

// Called with bytes before any damage, so board_bank_ reflects what the board said, not what the
// host received.
void Line_Proxy::Overhear(std::span<const std::uint8_t> bytes) {
    std::vector<link::Frame> frames;
    std::lock_guard guard(lock_);
    board_frames_.Feed(bytes, frames);
    // The board's hello (its own, or the answer to the host's) and the
    // answer to a checksum query tell of its bank; other answers are bare.
    constexpr std::size_t Checksum_Answer_Bytes = 6;
    for (const link::Frame& f : frames) {
        // An Ack whose payload has a board hello's size is taken as the board's answer to the
        // host's hello.
        const bool hello =
            f.Type == link::Frame_Type::Hello ||
            (f.Type == link::Frame_Type::Ack && f.Payload.size() == link::Board_Hello_Bytes);
        if (hello) {
            if (const auto said = link::Read_Board_Hello(f.Payload))
                board_bank_ = link::Board_Checksum{said->Count, said->Checksum};
        } else if (f.Type == link::Frame_Type::Ack && f.Payload.size() == Checksum_Answer_Bytes) {
            board_bank_ = link::Read_Board_Checksum(f.Payload);
        }
    }
}

void Line_Proxy::Pump(int from, int to, std::mt19937& random, std::atomic<bool>& done,
                      bool from_board) {
    using Clock = std::chrono::steady_clock;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // The time the paced line finishes sending the bytes already given to it.
    Clock::time_point line_free = Clock::now();
    Clock::time_point last_empty = line_free; // when nothing was there to read
    // Small pieces, so a paced line delivers bytes as a serial one does.
    std::uint8_t in[64];
    Bytes out;
    while (!stop_ && !done) {
        // Bytes that were waiting already came after the line was last seen
        // empty: while it was busy with those before them, they follow
        // those at once, whenever this thread got round to them.
        pollfd ready{from, POLLIN, 0};
        // A zero timeout only asks whether bytes are already waiting.
        const bool waiting = ::poll(&ready, 1, 0) > 0;
        if (!waiting) {
            last_empty = Clock::now();
            if (!Readable(from)) continue;
        }
        const Clock::time_point arrival = waiting ? last_empty : Clock::now();
        const ssize_t n = ::recv(from, in, sizeof in, 0);
        // The peer closed or failed; this direction ends and done stops the other.
        if (n <= 0) break;
        if (from_board) Overhear(std::span(in, static_cast<std::size_t>(n)));
        out.clear();
        Counts c;
        // Per byte: maybe dropped, else maybe one random bit flipped, then maybe sent twice; Drop,
        // Flip and Repeat are probabilities compared with uniform draws in 0 to 1.
        for (ssize_t k = 0; k < n; ++k) {
            std::uint8_t b = in[k];
            ++c.Bytes;
            if (chance(random) < options_.Drop) {
                ++c.Dropped;
                continue;
            }
            if (chance(random) < options_.Flip) {
                b ^= static_cast<std::uint8_t>(1u << (random() % 8));
                ++c.Flipped;
            }
            out.push_back(b);
            if (chance(random) < options_.Repeat) {
                out.push_back(b);
                ++c.Repeated;
            }
        }
        {
            // Merged once per chunk to keep lock_ held briefly.
            std::lock_guard guard(lock_);
            counts_.Bytes += c.Bytes;
            counts_.Flipped += c.Flipped;
            counts_.Dropped += c.Dropped;
            counts_.Repeated += c.Repeated;
        }
        if (options_.Baud > 0) {
            // Ten bits a byte: a start bit, eight data bits, a stop bit.
            line_free = std::max(line_free, arrival) +
                        std::chrono::microseconds(static_cast<long long>(out.size()) * 10 *
                                                  1'000'000 / options_.Baud);
            std::this_thread::sleep_until(line_free);
        }
        Send_All(to, out.data(), out.size());
    }
    // Tells the pump running the other way to stop.
    done = true;
}

} // namespace pixmoor::link_test
