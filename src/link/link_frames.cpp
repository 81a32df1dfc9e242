/*
 * Builds and parses the frames exchanged with the board. A frame is two mark bytes, a
 * little-endian 16-bit payload length, a type byte and a sequence byte, then the payload, then a
 * CRC-32 over everything from the length to the payload's end. Encode_Frame produces one frame.
 * Frame_Reader::Feed buffers chunks of any size from the line, extracts every complete frame whose
 * CRC matches, and resynchronises byte by byte after noise. The remaining helpers decode the
 * board's hello and checksum answers and encode pixel and number payloads.
 */
#include "link/link_frames.h"

#include "files/byte_order.h"

#include <zlib.h>

#include <algorithm>

namespace pixmoor::link {

using files::Read_U16_Le;
using files::Read_U32_Le;
using files::Write_U16_Le;
using files::Write_U32_Le;

const char* Refusal_Text(std::uint8_t reason) {
    switch (static_cast<Refusal>(reason)) {
    case Refusal::Crc:
        return "a frame arrived damaged";
    case Refusal::Order:
        return "a frame arrived out of order";
    case Refusal::No_Hello:
        return "the board has restarted";
    case Refusal::Version:
        return "the board speaks another version of the link";
    case Refusal::Type:
        return "the board does not know a kind of frame";
    case Refusal::Length:
        return "a frame's length does not fit its kind";
    case Refusal::Sprite:
        return "a sprite number lies beyond the board's bank";
    case Refusal::Size:
        return "a sprite size lies outside 1..32";
    case Refusal::Rectangle:
        return "a rectangle reaches outside 32 x 32";
    }
    // A reason byte outside the enumeration falls out of the switch to this text.
    return "a reason this program does not know";
}

std::uint32_t Crc_32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    // zlib takes lengths as uInt; frames and banks are far below its limit.
    return static_cast<std::uint32_t>(crc32(crc, bytes.data(), static_cast<uInt>(bytes.size())));
}

Bytes Encode_Frame(Frame_Type type, std::uint8_t sequence, std::span<const std::uint8_t> payload) {
    Bytes out(Head_Bytes + payload.size() + Crc_Bytes);
    out[0] = Mark_0;
    out[1] = Mark_1;
    Write_U16_Le(&out[2], static_cast<std::uint16_t>(payload.size()));
    out[4] = static_cast<std::uint8_t>(type);
    out[5] = sequence;
    std::copy(payload.begin(), payload.end(), out.begin() + Head_Bytes);
    // The CRC covers length, type, sequence and payload, which is 4 + payload bytes from offset 2;
    // the marks are excluded. It is stored right after the payload.
    const std::size_t checked = 4 + payload.size();
    Write_U32_Le(&out[2 + checked], Crc_32(std::span(out).subspan(2, checked)));
    return out;
}

void Frame_Reader::Feed(std::span<const std::uint8_t> bytes, std::vector<Frame>& frames) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    std::size_t at = 0; // where the search stands
    for (;;) {
        // Jumps to the next first mark byte. If there is none, at becomes pending_.size(), and
        // every buffered byte is dropped by the erase at the end.
        const auto mark =
            std::find(pending_.begin() + static_cast<std::ptrdiff_t>(at), pending_.end(), Mark_0);
        at = static_cast<std::size_t>(mark - pending_.begin());
        // Fewer than a header's bytes after the mark: they stay buffered for the next Feed.
        if (pending_.size() - at < Head_Bytes) break;
        if (pending_[at + 1] != Mark_1) {
            ++at;
            continue;
        }
        const std::size_t length = Read_U16_Le(&pending_[at + 2]);
        // A length above Max_Payload cannot belong to a frame, so this mark is treated as noise.
        // Moving on by one byte lets a real mark inside the false header still be found.
        if (length > Max_Payload) {
            ++at;
            continue;
        }
        const std::size_t whole = Head_Bytes + length + Crc_Bytes;
        // An incomplete frame stays buffered from its mark on; only the bytes before it are
        // dropped.
        if (pending_.size() - at < whole) break;
        const std::span<const std::uint8_t> frame(&pending_[at], whole);
        // A CRC mismatch is counted as damaged and moves on one byte rather than past the claimed
        // length, since that length may itself be damaged.
        if (Crc_32(frame.subspan(2, 4 + length)) != Read_U32_Le(&frame[Head_Bytes + length])) {
            ++damaged_;
            ++at;
            continue;
        }
        frames.push_back({static_cast<Frame_Type>(frame[4]), frame[5],
                          Bytes(frame.begin() + Head_Bytes,
                                frame.begin() + Head_Bytes + static_cast<std::ptrdiff_t>(length))});
        at += whole;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
}

std::optional<Board_Hello> Read_Board_Hello(std::span<const std::uint8_t> payload) {
    if (payload.size() < Board_Hello_Bytes) return std::nullopt;
    Board_Hello hello;
    hello.Version = payload[0];
    if (payload[1] != 1 && payload[1] != 2) return std::nullopt;
    // The firmware's format numbers: 1 ARGB1555, 2 RGB565.
    hello.Format =
        payload[1] == 1 ? files::Pixel_Encoding::ARGB1555 : files::Pixel_Encoding::RGB565;
    hello.Capacity = Read_U16_Le(&payload[2]);
    hello.Max_Payload = Read_U16_Le(&payload[4]);
    hello.Count = Read_U16_Le(&payload[6]);
    hello.Checksum = Read_U32_Le(&payload[8]);
    hello.Fresh = (payload[12] & 1u) != 0;
    // Capacity must lie in 1..Bank_Size, and the board's payload limit must be at least
    // Min_Board_Payload. A limit above this program's Max_Payload is lowered to it.
    if (hello.Capacity < 1 || hello.Capacity > Bank_Size) return std::nullopt;
    if (hello.Max_Payload < static_cast<int>(Min_Board_Payload)) return std::nullopt;
    hello.Max_Payload = std::min(hello.Max_Payload, static_cast<int>(Max_Payload));
    return hello;
}

std::optional<Board_Checksum> Read_Board_Checksum(std::span<const std::uint8_t> payload) {
    // A 16-bit and then a 32-bit little-endian value, so at least 6 bytes are needed.
    if (payload.size() < 6) return std::nullopt;
    return Board_Checksum{Read_U16_Le(&payload[0]), Read_U32_Le(&payload[2])};
}

Bytes Pixels_Payload(int sprite, std::span<const std::uint8_t> record, Rectangle r) {
    // The payload holds the sprite number (2 bytes), the two size bytes, X, Y, W and H, then W × H
    // two-byte pixels row by row from Pixels_Head.
    Bytes out(Pixels_Head + 2 * static_cast<std::size_t>(r.W * r.H));
    Write_U16_Le(&out[0], static_cast<std::uint16_t>(sprite));
    out[2] = record[0]; // the sizes' low bytes: they are 1..32
    out[3] = record[2];
    const int corner[] = {r.X, r.Y, r.W, r.H};
    for (std::size_t k = 0; k < 4; ++k)
        out[4 + k] = static_cast<std::uint8_t>(corner[k]);
    const std::size_t row_bytes = 2 * static_cast<std::size_t>(r.W);
    for (int y = r.Y; y < r.Y + r.H; ++y) {
        // Pixel (x, y) of the record starts at 4 + 2·(y·Sprite_Edge + x). For a rectangle at X =
        // 3, row y = 1 starts at byte 4 + 2·(32 + 3) = 74.
        const std::size_t from = 4 + 2 * static_cast<std::size_t>(y * Sprite_Edge + r.X);
        std::copy_n(&record[from], row_bytes,
                    &out[Pixels_Head + row_bytes * static_cast<std::size_t>(y - r.Y)]);
    }
    return out;
}

Bytes Number_Payload(int number) {
    Bytes out(2);
    // Little-endian, so 300 is sent as the bytes 0x2C, 0x01.
    Write_U16_Le(out.data(), static_cast<std::uint16_t>(number));
    return out;
}

} // namespace pixmoor::link
