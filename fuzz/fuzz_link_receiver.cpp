// libFuzzer target: the live link's receiver (firmware/pixmoor_link.h). The
// input becomes a stream of random bytes and of frames of any type, number
// and payload made with their CRC right, some then damaged in one byte, fed
// in pieces of any size, each copied to a buffer of exactly its size so a
// read past it trips the sanitizer. The RAM bank lies between guard bytes
// that must stay as they were; every frame the receiver acts on (a change
// reported, an acknowledgement written) holds the CRC it came with, checked
// with zlib's crc32 over the receiver's own copy of the frame; every answer
// is a well-made frame; every change reported lies within the bank.

#include "fuzz_check.h"
#include "link/link_frames.h"
#include "pixmoor_link.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

using namespace pixmoor;
using pixmoor::fuzz::Check;

namespace {

constexpr std::size_t Guard = 64;
constexpr std::uint8_t Guard_Byte = 0xEE;

struct Board {
    pixmoor_link link{};
    unsigned capacity = 1;

    // The frame the receiver has just completed bears the CRC it came with.
    void Check_Frame() const {
        link::Bytes covered = {static_cast<std::uint8_t>(link.priv_length & 0xFF),
                               static_cast<std::uint8_t>(link.priv_length >> 8), link.priv_type,
                               link.priv_sequence};
        covered.insert(covered.end(), link.priv_payload, link.priv_payload + link.priv_length);
        Check(link::Crc_32(covered) == link.priv_received);
    }
};

void Write(void* context, const std::uint8_t* bytes, std::size_t count) {
    const auto* board = static_cast<const Board*>(context);
    link::Frame_Reader reader;
    std::vector<link::Frame> frames;
    reader.Feed(std::span(bytes, count), frames);
    Check(frames.size() == 1 && reader.Damaged() == 0);
    if (frames[0].Type == link::Frame_Type::Ack) board->Check_Frame();
}

void On_Change(void* context, const pixmoor_link_change* change) {
    const auto* board = static_cast<const Board*>(context);
    board->Check_Frame();
    Check(change->sprite < board->capacity);
    if (change->event == PIXMOOR_LINK_SPRITE_CHANGED)
        Check(change->x + change->width <= 32u && change->y + change->height <= 32u);
}

link::Bytes Payload(FuzzedDataProvider& in, std::uint8_t type, unsigned capacity) {
    if (type != static_cast<std::uint8_t>(link::Frame_Type::Pixels) || in.ConsumeBool())
        return in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 2100));
    // A pixels frame near the bounds: sprite, sizes and rectangle around
    // their limits, its length right or one off.
    const auto sprite = in.ConsumeIntegralInRange<unsigned>(0, capacity + 1);
    const auto near = [&] { return in.ConsumeIntegralInRange<std::uint8_t>(0, 34); };
    link::Bytes p = {static_cast<std::uint8_t>(sprite),
                     static_cast<std::uint8_t>(sprite >> 8),
                     near(),
                     near(),
                     near(),
                     near(),
                     near(),
                     near()};
    const int length = 2 * p[6] * p[7] + in.ConsumeIntegralInRange(-1, 1);
    for (int k = 0; k < length; ++k)
        p.push_back(static_cast<std::uint8_t>(k * 31 + p[0]));
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Board board;
    board.capacity = in.ConsumeIntegralInRange(1u, 12u);
    const int format = in.ConsumeBool() ? PIXMOOR_FORMAT_ARGB1555 : PIXMOOR_FORMAT_RGB565;
    const std::size_t bank_bytes = 2 + board.capacity * PIXMOOR_BANK_RECORD_BYTES;
    std::vector<std::uint16_t> memory((Guard + bank_bytes + Guard) / 2);
    auto* bytes = reinterpret_cast<std::uint8_t*>(memory.data());
    std::fill_n(bytes, Guard, Guard_Byte);
    std::fill_n(bytes + Guard + bank_bytes, Guard, Guard_Byte);
    Check(pixmoor_link_init(&board.link, bytes + Guard, bank_bytes, board.capacity, format, Write,
                            &board) == PIXMOOR_OK);

    link::Bytes stream;
    std::uint8_t sequence = 0;
    if (in.ConsumeBool()) stream = link::Encode_Frame(link::Frame_Type::Hello, sequence++, {{1}});
    while (in.remaining_bytes() > 0) {
        if (in.ConsumeIntegralInRange(0, 3) == 0) {
            const link::Bytes garbage =
                in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 64));
            stream.insert(stream.end(), garbage.begin(), garbage.end());
            continue;
        }
        const std::uint8_t type = in.ConsumeBool() ? in.ConsumeIntegralInRange<std::uint8_t>(1, 5)
                                                   : in.ConsumeIntegral<std::uint8_t>();
        const std::uint8_t number =
            in.ConsumeBool() ? sequence++ : in.ConsumeIntegral<std::uint8_t>();
        link::Bytes payload = Payload(in, type, board.capacity);
        payload.resize(std::min(payload.size(), std::size_t{0xFFFF}));
        link::Bytes frame =
            link::Encode_Frame(static_cast<link::Frame_Type>(type), number, payload);
        if (in.ConsumeBool())
            frame[in.ConsumeIntegralInRange<std::size_t>(0, frame.size() - 1)] ^=
                in.ConsumeIntegralInRange<std::uint8_t>(1, 255);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }

    // Pieces of any size, each in a buffer of exactly that size.
    std::minstd_rand pieces(static_cast<std::uint32_t>(size));
    for (std::size_t at = 0; at < stream.size();) {
        const std::size_t n = std::min<std::size_t>(1 + pieces() % 300, stream.size() - at);
        const link::Bytes piece(stream.begin() + static_cast<std::ptrdiff_t>(at),
                                stream.begin() + static_cast<std::ptrdiff_t>(at + n));
        Check(pixmoor_link_feed(&board.link, piece.data(), piece.size(), On_Change) == PIXMOOR_OK);
        at += n;
    }
    Check(std::all_of(bytes, bytes + Guard, [](std::uint8_t b) { return b == Guard_Byte; }));
    Check(std::all_of(bytes + Guard + bank_bytes, bytes + Guard + bank_bytes + Guard,
                      [](std::uint8_t b) { return b == Guard_Byte; }));
    return 0;
}
