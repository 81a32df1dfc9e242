#include "link/live_link.h"

#include "core/error.h"
#include "files/byte_order.h"
#include "link/byte_line.h"
#include "link/link_frames.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace pixmoor::link {

std::string Port_Problem(std::string_view port) {
    try {
        Parse_Port(port);
        return "";
    } catch (const Line_Error& e) {
        return e.what();
    }
}

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Frames on their way at once: enough to keep the line busy while the
// answers come back, few enough that a retry resends little.
constexpr std::size_t Window_Frames = 8;
constexpr std::size_t Window_Bytes = 8 * 1024;
// How often a port that cannot be opened, or a board that has gone, is
// tried again.
constexpr auto Try_Again_Every = 1000ms;
// The longest the thread waits for the line before it looks at the caller's
// changes again: the delay an edit may wait for the thread.
constexpr auto Idle_Wait = 5ms;
// The board's checksum is asked once the bank has been still this long: a
// board computes it over its whole bank.
constexpr auto Checksum_Quiet = 100ms;
constexpr int Checksum_Tries = 3;

using Record = std::array<std::uint8_t, files::Record_Bytes>;

// Which parts of a record are known: bit y for row y, Size_Bit for the size.
constexpr std::uint64_t Size_Bit = std::uint64_t{1} << 32;

constexpr std::uint64_t Rows_Bits(int top, int height) {
    return ((std::uint64_t{1} << height) - 1) << top;
}

// What a board holds, as far as it is known.
struct Board_Mirror {
    std::vector<Record> Records = std::vector<Record>(Bank_Size);
    std::vector<std::uint64_t> Known = std::vector<std::uint64_t>(Bank_Size, 0);
    std::optional<int> Count; // the count word: Last Sprite + 1
    std::optional<int> Current;

    void Forget() {
        std::fill(Known.begin(), Known.end(), 0);
        Count.reset();
        Current.reset();
    }
};

struct Pixels_Fields {
    int Sprite;
    Rectangle R;
};

Pixels_Fields Read_Pixels_Fields(std::span<const std::uint8_t> payload) {
    return {files::Read_U16_Le(&payload[0]), {payload[4], payload[5], payload[6], payload[7]}};
}

// A pixels frame's payload, as the board applies it.
void Apply_Pixels(Board_Mirror& m, std::span<const std::uint8_t> payload) {
    const auto [sprite, r] = Read_Pixels_Fields(payload);
    Record& record = m.Records[static_cast<std::size_t>(sprite)];
    files::Write_U16_Le(&record[0], payload[2]);
    files::Write_U16_Le(&record[2], payload[3]);
    const std::size_t row_bytes = 2 * static_cast<std::size_t>(r.W);
    for (int y = 0; y < r.H; ++y)
        std::memcpy(&record[4 + 2 * static_cast<std::size_t>((r.Y + y) * Sprite_Edge + r.X)],
                    &payload[Pixels_Head + row_bytes * static_cast<std::size_t>(y)], row_bytes);
    std::uint64_t& known = m.Known[static_cast<std::size_t>(sprite)];
    known |= Size_Bit;
    if (r.W == Sprite_Edge) known |= Rows_Bits(r.Y, r.H);
}

// A frame of Last Sprite, the current sprite or pixels, as the board applies it.
void Apply_Frame(Board_Mirror& m, Frame_Type type, std::span<const std::uint8_t> payload) {
    switch (type) {
    case Frame_Type::Pixels:
        Apply_Pixels(m, payload);
        break;
    case Frame_Type::Last_Sprite:
        m.Count = files::Read_U16_Le(payload.data()) + 1;
        break;
    case Frame_Type::Current_Sprite:
        m.Current = files::Read_U16_Le(payload.data());
        break;
    default:
        break;
    }
}

// The CRC-32 of a bank file of count_word and records 0..records-1.
std::uint32_t Bank_Crc(int count_word, const std::vector<Record>& records, int count) {
    std::uint8_t head[2];
    files::Write_U16_Le(head, static_cast<std::uint16_t>(count_word));
    std::uint32_t crc = Crc_32(head);
    for (int k = 0; k < count; ++k)
        crc = Crc_32(records[static_cast<std::size_t>(k)], crc);
    return crc;
}

struct Flight {
    std::uint8_t Sequence = 0;
    Frame_Type Type = Frame_Type::Pixels;
    Bytes Payload;
    Bytes Wire;
    Clock::time_point Sent_At;
    bool Sent_Again = false;
    std::uint64_t Version = 0; // the bank's version when it was sent
};

struct Pending_Frame {
    Frame_Type Type;
    Bytes Payload;
};

std::string Seconds_Text(milliseconds t) {
    const auto tenths = (t.count() + 50) / 100;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "") +
           " s";
}

} // namespace

struct Live_Link::Engine {
    explicit Engine(Link_Options o);
    ~Engine();

    void Run();

    const Link_Options options;

    // ---- shared with the callers, under lock ----
    mutable std::mutex lock;
    std::condition_variable published;
    std::vector<TSprite> host = std::vector<TSprite>(Bank_Size, TSprite{32, 32, {}});
    std::bitset<Bank_Size> host_dirty;
    int host_last = 0;
    int host_current = 0;
    TColor host_transparent = clBlack;
    bool host_given = false;        // the first Whole_Bank has come
    std::uint64_t host_version = 0; // one more for every change told
    Link_State state = Link_State::Connecting;
    std::uint64_t state_version = 0; // the version the state was worked out for
    std::string status;
    std::optional<Board_Report> report;

    std::atomic<bool> stop{false};
    std::thread thread;

    // ---- the thread's own ----
    std::unique_ptr<Byte_Line> line;
    std::string line_problem; // why the port is not open
    Clock::time_point next_open{};
    Frame_Reader reader;
    std::deque<Bytes> outgoing;
    std::size_t outgoing_done = 0; // bytes of outgoing.front() written

    std::optional<Board_Hello> board;
    bool session = false;
    bool had_session = false;
    std::optional<std::uint8_t> hello_sequence; // a hello waits for its answer
    Clock::time_point hello_at{};
    Clock::time_point next_hello{}; // after a failure
    std::string failure;            // why the board counts as gone
    Clock::time_point waiting_since{};

    std::uint8_t next_sequence = 0;
    std::deque<Flight> flight;
    std::size_t flight_bytes = 0;
    Clock::time_point last_send{};
    bool retrying = false;
    std::string retry_reason;
    std::uint8_t gone_back_to = 0; // the frame the last go-back started from
    Clock::time_point gone_back_at{};
    // The time an answer may take before its frame is sent again, measured
    // as TCP measures its round trips, from the later of the frame's sending
    // and the answer before: on a busy line, the time between answers.
    Clock::time_point last_answer{};
    bool wait_measured = false;
    std::chrono::microseconds smoothed_wait{0};
    std::chrono::microseconds wait_spread{0};

    // The largest payload sent: halved when frames are lost, as a noisy
    // line lets small frames through where large ones rarely pass; doubled
    // again, up to the board's, after answers without a loss.
    int payload_limit = static_cast<int>(Max_Payload);
    // The same for the bytes on their way at once: after a loss, a go-back
    // sends them again behind those still in the line.
    std::size_t window_limit = Window_Bytes;
    int clean_answers = 0;

    Board_Mirror acked; // what the board has acknowledged
    Board_Mirror sent;  // the same with every frame on its way applied
    std::vector<Record> wanted = std::vector<Record>(Bank_Size);
    bool wanted_given = false;
    std::optional<files::Pixel_Encoding> wanted_format;
    TColor wanted_transparent = clBlack;
    std::bitset<Bank_Size> maybe_differs; // wanted may differ from sent
    int wanted_last = 0;
    int wanted_current = 0;
    std::uint64_t version = 0;
    std::optional<std::uint64_t> confirmed; // the version the board's checksum matched
    int checksum_misses = 0;

  private:
    void Open(Clock::time_point now);
    void Lost_Line(const std::string& why);
    void Send_Hello(Clock::time_point now);
    void Enqueue(const Bytes& wire);
    void Drop_Outgoing();
    void Write_Out(milliseconds wait);
    void Read_Answers(milliseconds wait);
    void Handle(const Frame& frame, Clock::time_point now);
    void Heard(Clock::time_point now);
    void Start_Session(const Board_Hello& hello, Clock::time_point now);
    bool Host_Given();
    void Abandon_Flight();
    void Restart_Greeting(Clock::time_point now);
    void Fail(const std::string& why, Clock::time_point now);
    void Acknowledge_Front(std::span<const std::uint8_t> answer);
    void Measure_Wait(const Flight& f, Clock::time_point answer_before, Clock::time_point now);
    void Acknowledge_Up_To(std::uint8_t sequence, std::span<const std::uint8_t> answer,
                           Clock::time_point answer_before, Clock::time_point now);
    void Acknowledge_Before(std::uint8_t expected);
    void Go_Back(Clock::time_point now, const std::string& why, bool flush);
    void Flush_Receiver();
    void Checksum_Answer(const Flight& f, std::span<const std::uint8_t> answer);
    void Keep_Time(Clock::time_point now);
    milliseconds Retry_After() const;
    void Take_Host_Changes();
    void Fill_Window(Clock::time_point now);
    std::optional<Pending_Frame> Next_Frame(Clock::time_point now);
    std::optional<Pending_Frame> Pixels_For(int k);
    void Send(Pending_Frame frame, Clock::time_point now);
    int Target_Last() const;
    void Publish();
};

Live_Link::Engine::Engine(Link_Options o) : options(std::move(o)) {}

Live_Link::Engine::~Engine() = default;

void Live_Link::Engine::Run() {
    while (!stop) {
        const auto now = Clock::now();
        if (!line) {
            if (now < next_open) {
                std::this_thread::sleep_for(std::min<Clock::duration>(20ms, next_open - now));
                continue;
            }
            Open(now);
            Publish();
            continue;
        }
        try {
            Take_Host_Changes();
            Fill_Window(now);
            Write_Out(outgoing.empty() ? 0ms : Idle_Wait);
            Read_Answers(outgoing.empty() ? Idle_Wait : 0ms);
            Keep_Time(Clock::now());
        } catch (const Line_Error& e) {
            Lost_Line(e.what());
        }
        Publish();
    }
}

void Live_Link::Engine::Open(Clock::time_point now) {
    try {
        line = Open_Line(options.Port, options.Baud, options.Timeout, stop);
    } catch (const Line_Error& e) {
        line_problem = std::string("cannot open the port: ") + e.what();
        next_open = now + Try_Again_Every;
        return;
    }
    line_problem.clear();
    reader.Clear();
    outgoing.clear();
    outgoing_done = 0;
    failure.clear();
    if (Host_Given()) Send_Hello(Clock::now());
}

// The board is greeted once the bank is given: its answer names the bank it
// holds, which is compared with the bank then, so a board that holds it
// already gets nothing again.
bool Live_Link::Engine::Host_Given() {
    std::lock_guard guard(lock);
    return host_given;
}

void Live_Link::Engine::Lost_Line(const std::string& why) {
    line.reset();
    Abandon_Flight();
    session = false;
    hello_sequence.reset();
    line_problem = "the line failed: " + why;
    next_open = Clock::now() + Try_Again_Every;
}

void Live_Link::Engine::Send_Hello(Clock::time_point now) {
    // A hello sent again keeps its number, so a late answer to the first
    // one counts.
    if (!hello_sequence) {
        hello_sequence = next_sequence++;
        waiting_since = now;
    }
    const std::uint8_t version[] = {Protocol};
    Enqueue(Encode_Frame(Frame_Type::Hello, *hello_sequence, version));
    hello_at = now;
}

void Live_Link::Engine::Enqueue(const Bytes& wire) {
    outgoing.push_back(wire);
}

// Frames not yet begun are dropped; one half written is finished, so the
// board is not left waiting for its end.
void Live_Link::Engine::Drop_Outgoing() {
    if (outgoing_done == 0) {
        outgoing.clear();
        return;
    }
    outgoing.erase(outgoing.begin() + 1, outgoing.end());
}

void Live_Link::Engine::Write_Out(milliseconds wait) {
    while (!outgoing.empty()) {
        const Bytes& front = outgoing.front();
        const std::size_t n = line->Write(std::span(front).subspan(outgoing_done), wait);
        if (n == 0) return;
        outgoing_done += n;
        if (outgoing_done < front.size()) return;
        outgoing.pop_front();
        outgoing_done = 0;
        wait = 0ms;
    }
}

void Live_Link::Engine::Read_Answers(milliseconds wait) {
    std::array<std::uint8_t, 4096> buffer;
    std::vector<Frame> frames;
    for (;;) {
        const std::size_t n = line->Read(buffer, wait);
        if (n == 0) break;
        reader.Feed(std::span(buffer).first(n), frames);
        wait = 0ms;
    }
    const auto now = Clock::now();
    for (const Frame& f : frames)
        Handle(f, now);
}

void Live_Link::Engine::Heard(Clock::time_point now) {
    waiting_since = now;
    last_answer = now;
}

void Live_Link::Engine::Handle(const Frame& frame, Clock::time_point now) {
    switch (frame.Type) {
    case Frame_Type::Hello: // the board has just started
        Restart_Greeting(now);
        return;
    case Frame_Type::Ack:
        if (!session) {
            if (hello_sequence && frame.Sequence == *hello_sequence) {
                const std::optional<Board_Hello> hello = Read_Board_Hello(frame.Payload);
                if (!hello)
                    Fail("the board's hello makes no sense", now);
                else if (hello->Version != Protocol)
                    Fail("the board speaks version " + std::to_string(hello->Version) +
                             " of the link, this program version " + std::to_string(Protocol),
                         now);
                else
                    Start_Session(*hello, now);
            }
            return;
        }
        {
            const Clock::time_point answer_before = last_answer;
            Heard(now);
            Acknowledge_Up_To(frame.Sequence, frame.Payload, answer_before, now);
            return;
        }
    case Frame_Type::Refuse: {
        if (frame.Payload.size() < 2) return;
        const auto reason = static_cast<Refusal>(frame.Payload[0]);
        const std::uint8_t detail = frame.Payload[1];
        if (reason == Refusal::No_Hello) {
            Restart_Greeting(now);
            return;
        }
        if (!session) {
            if (hello_sequence && frame.Sequence == *hello_sequence && reason != Refusal::Crc)
                Fail(reason == Refusal::Version
                         ? "the board speaks version " + std::to_string(detail) +
                               " of the link, this program version " + std::to_string(Protocol)
                         : std::string("the board refused the hello: ") +
                               Refusal_Text(frame.Payload[0]),
                     now);
            return;
        }
        Heard(now);
        if (reason == Refusal::Crc || reason == Refusal::Order) {
            // detail is the number the board expects next: everything
            // before it has been applied. Back to it, once: the frames that
            // were on their way behind it are refused alike, and those
            // refusals are passed over while the copy sent again is on its
            // way.
            Acknowledge_Before(detail);
            if (!flight.empty() && flight.front().Sequence == detail &&
                !(gone_back_to == detail && now - gone_back_at < Retry_After()))
                Go_Back(now, Refusal_Text(frame.Payload[0]), false);
            return;
        }
        // A frame of ours the board will not take: the link is at fault,
        // and sending more would not mend it.
        if (std::any_of(flight.begin(), flight.end(),
                        [&](const Flight& f) { return f.Sequence == frame.Sequence; }))
            Fail(std::string("the board refused a frame: ") + Refusal_Text(frame.Payload[0]), now);
        return;
    }
    default:
        return;
    }
}

void Live_Link::Engine::Start_Session(const Board_Hello& hello, Clock::time_point now) {
    const bool new_format = !board || board->Format != hello.Format;
    board = hello;
    session = true;
    hello_sequence.reset();
    failure.clear();
    retrying = false;
    checksum_misses = 0;
    payload_limit = hello.Max_Payload;
    window_limit = Window_Bytes;
    clean_answers = 0;
    confirmed.reset();
    Heard(now);
    if (new_format) acked.Forget();
    Take_Host_Changes();

    // What the board holds, from its checksum: the bank as wanted, the bank
    // as acknowledged before, or (a board that has not restarted) that less
    // what was on its way.
    const int n = std::min(hello.Count, hello.Capacity);
    const bool all_known =
        std::all_of(acked.Known.begin(), acked.Known.begin() + n,
                    [](std::uint64_t k) { return k == (Size_Bit | Rows_Bits(0, Sprite_Edge)); });
    if (wanted_given && Bank_Crc(hello.Count, wanted, n) == hello.Checksum) {
        std::copy_n(wanted.begin(), n, acked.Records.begin());
        std::fill_n(acked.Known.begin(), n, Size_Bit | Rows_Bits(0, Sprite_Edge));
        if (hello.Fresh) std::fill(acked.Known.begin() + n, acked.Known.end(), 0);
    } else if (all_known && had_session &&
               Bank_Crc(hello.Count, acked.Records, n) == hello.Checksum) {
        if (hello.Fresh) std::fill(acked.Known.begin() + n, acked.Known.end(), 0);
    } else if (all_known || hello.Fresh || !had_session) {
        acked.Forget();
    }
    acked.Count = hello.Count;
    acked.Current.reset();
    sent = acked;
    maybe_differs.set();
    had_session = true;

    std::lock_guard guard(lock);
    report = Board_Report{hello.Version, hello.Capacity, hello.Max_Payload,
                          hello.Format,  hello.Count,    hello.Checksum};
}

// Frames whose answer will not come (a new greeting) may or may not have
// been applied: what they wrote is no longer known.
void Live_Link::Engine::Abandon_Flight() {
    for (const Flight& f : flight) {
        if (f.Type == Frame_Type::Pixels) {
            const auto [sprite, r] = Read_Pixels_Fields(f.Payload);
            acked.Known[static_cast<std::size_t>(sprite)] &= ~(Size_Bit | Rows_Bits(r.Y, r.H));
        } else if (f.Type == Frame_Type::Last_Sprite) {
            acked.Count.reset();
        } else if (f.Type == Frame_Type::Current_Sprite) {
            acked.Current.reset();
        }
    }
    flight.clear();
    flight_bytes = 0;
    sent = acked;
    maybe_differs.set();
    Drop_Outgoing();
}

void Live_Link::Engine::Restart_Greeting(Clock::time_point now) {
    Abandon_Flight();
    session = false;
    hello_sequence.reset();
    Send_Hello(now);
}

void Live_Link::Engine::Fail(const std::string& why, Clock::time_point now) {
    Abandon_Flight();
    session = false;
    hello_sequence.reset();
    failure = why;
    next_hello = now + Try_Again_Every;
}

void Live_Link::Engine::Acknowledge_Front(std::span<const std::uint8_t> answer) {
    if (flight.empty()) return; // a failure on the way has dropped them
    Flight f = std::move(flight.front());
    flight.pop_front();
    flight_bytes -= f.Wire.size();
    retrying = false;
    if (!f.Sent_Again && ++clean_answers >= static_cast<int>(Window_Frames)) {
        payload_limit = std::min(board->Max_Payload, 2 * payload_limit);
        window_limit = std::min(Window_Bytes, 2 * window_limit);
        clean_answers = 0;
    }
    if (f.Type == Frame_Type::Checksum)
        Checksum_Answer(f, answer);
    else
        Apply_Frame(acked, f.Type, f.Payload);
}

void Live_Link::Engine::Measure_Wait(const Flight& f, Clock::time_point answer_before,
                                     Clock::time_point now) {
    // Karn's rule: a frame sent more than once tells nothing.
    if (f.Sent_Again) return;
    const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(
        now - std::max(f.Sent_At, answer_before));
    if (!wait_measured) {
        wait_measured = true;
        smoothed_wait = wait;
        wait_spread = wait / 2;
        return;
    }
    const auto error = wait > smoothed_wait ? wait - smoothed_wait : smoothed_wait - wait;
    wait_spread = (3 * wait_spread + error) / 4;
    smoothed_wait = (7 * smoothed_wait + wait) / 8;
}

// The board applies frames in order: an answer to one answers those before.
void Live_Link::Engine::Acknowledge_Up_To(std::uint8_t sequence,
                                          std::span<const std::uint8_t> answer,
                                          Clock::time_point answer_before, Clock::time_point now) {
    const auto at = std::find_if(flight.begin(), flight.end(),
                                 [&](const Flight& f) { return f.Sequence == sequence; });
    if (at == flight.end()) return; // an answer to a frame sent twice
    Measure_Wait(*at, answer_before, now);
    while (!flight.empty() && flight.front().Sequence != sequence)
        Acknowledge_Front({});
    Acknowledge_Front(answer);
}

void Live_Link::Engine::Acknowledge_Before(std::uint8_t expected) {
    const auto at = std::find_if(flight.begin(), flight.end(),
                                 [&](const Flight& f) { return f.Sequence == expected; });
    if (at == flight.end() && expected != next_sequence) return;
    while (!flight.empty() && flight.front().Sequence != expected)
        Acknowledge_Front({});
}

// Zero bytes, as many as the board's longest frame: whatever frame the
// receiver may be waiting to complete (one whose length was damaged on the
// way, which swallows what comes after it) ends, refused for its CRC, and
// the receiver looks for a marker again, which no zero byte is.
void Live_Link::Engine::Flush_Receiver() {
    const int longest = board ? board->Max_Payload : static_cast<int>(Max_Payload);
    Enqueue(Bytes(Head_Bytes + static_cast<std::size_t>(longest) + Crc_Bytes, 0));
}

void Live_Link::Engine::Go_Back(Clock::time_point now, const std::string& why, bool flush) {
    payload_limit = std::max(static_cast<int>(Min_Board_Payload), payload_limit / 2);
    window_limit = std::max(Head_Bytes + Max_Payload + Crc_Bytes, window_limit / 2);
    clean_answers = 0;
    Drop_Outgoing();
    if (flush) Flush_Receiver();
    gone_back_to = flight.empty() ? next_sequence : flight.front().Sequence;
    gone_back_at = now;
    for (Flight& f : flight) {
        f.Sent_At = now;
        f.Sent_Again = true;
        Enqueue(f.Wire);
    }
    retrying = true;
    retry_reason = why;
}

void Live_Link::Engine::Checksum_Answer(const Flight& f, std::span<const std::uint8_t> answer) {
    const std::optional<Board_Checksum> sum = Read_Board_Checksum(answer);
    if (!sum) return; // answered with a later frame's: ask again
    {
        std::lock_guard guard(lock);
        if (report) {
            report->Count = sum->Count;
            report->Checksum = sum->Checksum;
        }
    }
    if (f.Version != version) return; // the bank has changed since
    const int last = Target_Last();
    if (sum->Count == last + 1 && sum->Checksum == Bank_Crc(last + 1, wanted, last + 1)) {
        confirmed = version;
        checksum_misses = 0;
        return;
    }
    // Everything sent was acknowledged, yet the board holds something else:
    // what is known of it is wrong, and all of it is sent again.
    if (++checksum_misses >= Checksum_Tries) {
        Fail("the board's bank still differs after sending it again", Clock::now());
        return;
    }
    acked.Forget();
    sent = acked;
    maybe_differs.set();
    retrying = true;
    retry_reason = "the board's bank differs: sending it again";
}

milliseconds Live_Link::Engine::Retry_After() const {
    if (!wait_measured) {
        // Nothing measured yet: twice the time a whole sprite's frame takes
        // on the line, and a margin.
        const auto frame_ms = static_cast<long long>(Head_Bytes + Max_Payload + Crc_Bytes) * 10 *
                              1000 / std::max(options.Baud, 1);
        return milliseconds(100 + 2 * frame_ms);
    }
    // Never below a margin for the line's and the board's hiccups: a frame
    // sent again for nothing costs the line its length, and those after it.
    return std::max<milliseconds>(
        300ms, std::chrono::duration_cast<milliseconds>(smoothed_wait + 4 * wait_spread));
}

void Live_Link::Engine::Keep_Time(Clock::time_point now) {
    const bool waiting = !session || !flight.empty();
    if (!session && !hello_sequence) {
        if (now >= next_hello && Host_Given()) Send_Hello(now);
        return;
    }
    if (waiting && now - waiting_since > options.Timeout && failure.empty()) {
        Fail("no answer for " + Seconds_Text(options.Timeout), now);
        return;
    }
    if (!session) {
        if (now - hello_at > Retry_After()) {
            Flush_Receiver();
            Send_Hello(now);
        }
        return;
    }
    // Sent again once the line has been quiet for longer than an answer takes.
    if (!flight.empty() && now - std::max(flight.front().Sent_At, last_answer) > Retry_After())
        Go_Back(now, "no answer", true);
}

void Live_Link::Engine::Take_Host_Changes() {
    std::lock_guard guard(lock);
    // Nothing is sent before the first Whole_Bank, nor converted before the
    // board has named its format.
    if (!board || !host_given) return;
    const files::Pixel_Encoding format = board->Format;
    const bool keyed = format == files::Pixel_Encoding::ARGB1555;
    if (wanted_format != format || (keyed && wanted_transparent != host_transparent))
        host_dirty.set();
    if (host_dirty.none() && host_version == version && wanted_given) return;
    wanted_format = format;
    wanted_transparent = host_transparent;
    const std::uint16_t key = files::Save_Key(format, host_transparent, 0);
    for (std::size_t k = 0; k < host_dirty.size(); ++k) {
        if (!host_dirty[k]) continue;
        // A save's own conversion, so the board holds what a save writes.
        const files::Bytes file = files::Encode_Sprites(std::span(&host[k], 1), format, key);
        Record& record = wanted[k];
        std::copy_n(file.begin() + 2, record.size(), record.begin());
        // The board takes sizes of 1..32 only.
        for (std::size_t at : {std::size_t{0}, std::size_t{2}})
            files::Write_U16_Le(&record[at], static_cast<std::uint16_t>(std::clamp<int>(
                                                 files::Read_U16_Le(&record[at]), 1, Sprite_Edge)));
        maybe_differs.set(k);
    }
    host_dirty.reset();
    wanted_last = host_last;
    wanted_current = host_current;
    wanted_given = true;
    version = host_version;
}

int Live_Link::Engine::Target_Last() const {
    return std::min(wanted_last, board->Capacity - 1);
}

void Live_Link::Engine::Fill_Window(Clock::time_point now) {
    if (!session || !wanted_given) return;
    while (flight.size() < Window_Frames && flight_bytes < window_limit) {
        std::optional<Pending_Frame> next = Next_Frame(now);
        if (!next) return;
        Send(std::move(*next), now);
    }
}

// What to send next: the sprite being edited first, then the others in
// order, then Last Sprite once the sprites it takes in are there, and at
// last, once all is quiet, the checksum that confirms it all.
std::optional<Pending_Frame> Live_Link::Engine::Next_Frame(Clock::time_point now) {
    const int last = Target_Last();
    const int current = wanted_current;
    const bool current_on_board = current >= 0 && current < board->Capacity;
    if (current_on_board && maybe_differs[static_cast<std::size_t>(current)])
        if (auto frame = Pixels_For(current)) return frame;
    if (current_on_board && sent.Current != current)
        return Pending_Frame{Frame_Type::Current_Sprite, Number_Payload(current)};
    for (int k = 0; k <= last; ++k)
        if (maybe_differs[static_cast<std::size_t>(k)])
            if (auto frame = Pixels_For(k)) return frame;
    if (sent.Count != last + 1) return Pending_Frame{Frame_Type::Last_Sprite, Number_Payload(last)};
    if (flight.empty() && confirmed != version && now - last_send >= Checksum_Quiet)
        return Pending_Frame{Frame_Type::Checksum, {}};
    return std::nullopt;
}

// The part of sprite k that the board may lack, as one frame: the box
// around the cells that differ and the rows not known, within the board's
// largest payload.
std::optional<Pending_Frame> Live_Link::Engine::Pixels_For(int k) {
    const auto index = static_cast<std::size_t>(k);
    const Record& want = wanted[index];
    const Record& have = sent.Records[index];
    const std::uint64_t known = sent.Known[index];
    int top = Sprite_Edge, bottom = -1, left = Sprite_Edge, right = -1;
    for (int y = 0; y < Sprite_Edge; ++y) {
        const std::size_t row = 4 + 2 * static_cast<std::size_t>(y * Sprite_Edge);
        if ((known >> y & 1u) == 0) {
            left = 0;
            right = Sprite_Edge - 1;
        } else if (std::memcmp(&want[row], &have[row], 2 * Sprite_Edge) != 0) {
            for (int x = 0; x < Sprite_Edge; ++x) {
                const std::size_t at = row + 2 * static_cast<std::size_t>(x);
                if (want[at] != have[at] || want[at + 1] != have[at + 1]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        } else {
            continue;
        }
        top = std::min(top, y);
        bottom = y;
    }
    const bool size_differs = (known & Size_Bit) == 0 || std::memcmp(&want[0], &have[0], 4) != 0;
    if (bottom < 0 && !size_differs) {
        maybe_differs.reset(index);
        return std::nullopt;
    }
    Rectangle r;
    if (bottom >= 0) {
        r = {left, top, right - left + 1, bottom - top + 1};
        const int rows_fit = (payload_limit - static_cast<int>(Pixels_Head)) / (2 * r.W);
        r.H = std::min(r.H, rows_fit);
    }
    return Pending_Frame{Frame_Type::Pixels, Pixels_Payload(k, want, r)};
}

void Live_Link::Engine::Send(Pending_Frame frame, Clock::time_point now) {
    Flight f;
    f.Sequence = next_sequence++;
    f.Type = frame.Type;
    f.Wire = Encode_Frame(frame.Type, f.Sequence, frame.Payload);
    f.Payload = std::move(frame.Payload);
    f.Sent_At = now;
    f.Version = version;
    Apply_Frame(sent, f.Type, f.Payload);
    if (flight.empty()) waiting_since = now;
    last_send = now;
    Enqueue(f.Wire);
    flight_bytes += f.Wire.size();
    flight.push_back(std::move(f));
}

void Live_Link::Engine::Publish() {
    Link_State s = Link_State::Sending;
    std::string text;
    if (!line) {
        s = line_problem.empty() ? Link_State::Connecting : Link_State::Gone;
        text = line_problem.empty() ? std::string("connecting") : "board gone: " + line_problem;
    } else if (!failure.empty()) {
        s = Link_State::Gone;
        text = "board gone: " + failure;
    } else if (!session) {
        s = Link_State::Connecting;
        text = "waiting for the board";
    } else if (retrying) {
        s = Link_State::Retrying;
        text = "retrying: " + retry_reason;
    } else if (confirmed == version && flight.empty()) {
        s = Link_State::In_Step;
        text = "in step";
    } else {
        const int last = Target_Last();
        std::size_t sprites = 0;
        for (int k = 0; k <= last; ++k)
            sprites += maybe_differs[static_cast<std::size_t>(k)];
        text = sprites == 0
                   ? std::string("sending")
                   : "sending " + std::to_string(sprites) + (sprites == 1 ? " sprite" : " sprites");
    }
    if (session && wanted_last >= board->Capacity)
        text += " (the board holds " + std::to_string(board->Capacity) + " sprites)";
    {
        std::lock_guard guard(lock);
        if (s == state && text == status && state_version == version) return;
        state = s;
        status = std::move(text);
        state_version = version;
    }
    published.notify_all();
}

Live_Link::Live_Link(Link_Options options) {
    const std::string problem = Port_Problem(options.Port);
    if (!problem.empty()) throw Error(problem);
    engine_ = std::make_unique<Engine>(std::move(options));
    engine_->thread = std::thread([engine = engine_.get()] { engine->Run(); });
}

Live_Link::~Live_Link() {
    engine_->stop = true;
    engine_->thread.join();
}

void Live_Link::Sprite_Changed(int index, const TSprite& sprite) {
    if (!In_Bank(index)) return;
    std::lock_guard guard(engine_->lock);
    engine_->host[static_cast<std::size_t>(index)] = sprite;
    engine_->host_dirty.set(static_cast<std::size_t>(index));
    ++engine_->host_version;
}

void Live_Link::Last_Sprite_Changed(int last) {
    std::lock_guard guard(engine_->lock);
    engine_->host_last = std::clamp(last, 0, Bank_Size - 1);
    ++engine_->host_version;
}

void Live_Link::Current_Sprite_Changed(int current) {
    std::lock_guard guard(engine_->lock);
    engine_->host_current = current;
    ++engine_->host_version;
}

void Live_Link::Transparent_Changed(TColor transparent) {
    std::lock_guard guard(engine_->lock);
    engine_->host_transparent = transparent;
    ++engine_->host_version;
}

void Live_Link::Whole_Bank(std::span<const TSprite> sprites, int last, int current,
                           TColor transparent) {
    std::lock_guard guard(engine_->lock);
    Engine& e = *engine_;
    for (std::size_t k = 0; k < e.host.size(); ++k)
        e.host[k] = k < sprites.size() ? sprites[k] : TSprite{32, 32, {}};
    e.host_dirty.set();
    e.host_last = std::clamp(last, 0, Bank_Size - 1);
    e.host_current = current;
    e.host_transparent = transparent;
    e.host_given = true;
    ++e.host_version;
}

Link_State Live_Link::State() const {
    std::lock_guard guard(engine_->lock);
    // A change told since the state was worked out is still to be sent.
    if (engine_->state == Link_State::In_Step && engine_->state_version != engine_->host_version)
        return Link_State::Sending;
    return engine_->state;
}

std::string Live_Link::Status_Text() const {
    std::lock_guard guard(engine_->lock);
    if (engine_->state == Link_State::In_Step && engine_->state_version != engine_->host_version)
        return "sending";
    return engine_->status;
}

std::optional<Board_Report> Live_Link::Board() const {
    std::lock_guard guard(engine_->lock);
    return engine_->report;
}

bool Live_Link::Wait_In_Step(std::chrono::milliseconds limit) {
    std::unique_lock guard(engine_->lock);
    return engine_->published.wait_for(guard, limit, [&] {
        return engine_->state == Link_State::In_Step &&
               engine_->state_version == engine_->host_version;
    });
}

} // namespace pixmoor::link
