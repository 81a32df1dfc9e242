#pragma once
// The live link's frames on the host side: the same layout as the board's
// receiver (firmware/pixmoor_link.h), every number little-endian:
//   0xA5 0x5A, length (2), type (1), sequence (1), payload (length bytes),
//   CRC-32 (4) of length, type, sequence and payload (zlib's crc32).

#include "files/binary_bank.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pixmoor::link {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t Protocol = 1;
inline constexpr std::uint8_t Mark_0 = 0xA5, Mark_1 = 0x5A;
inline constexpr std::size_t Head_Bytes = 6; // marker, length, type, sequence
inline constexpr std::size_t Crc_Bytes = 4;
inline constexpr std::size_t Pixels_Head = 8;
// A whole 32 x 32 sprite: the largest payload of any frame.
inline constexpr std::size_t Max_Payload = Pixels_Head + 2 * Sprite_Edge * Sprite_Edge;
// The smallest a board may take: one row of 32 pixels.
inline constexpr std::size_t Min_Board_Payload = Pixels_Head + 2 * Sprite_Edge;

enum class Frame_Type : std::uint8_t {
    Hello = 0x01,
    Pixels = 0x02,
    Last_Sprite = 0x03,
    Current_Sprite = 0x04,
    Checksum = 0x05,
    Ack = 0x80,
    Refuse = 0x81,
};

enum class Refusal : std::uint8_t {
    Crc = 1,
    Order = 2,
    No_Hello = 3,
    Version = 4,
    Type = 5,
    Length = 6,
    Sprite = 7,
    Size = 8,
    Rectangle = 9,
};

// "a wrong CRC", "sprite number beyond the board's bank", ...
const char* Refusal_Text(std::uint8_t reason);

struct Frame {
    Frame_Type Type = Frame_Type::Ack;
    std::uint8_t Sequence = 0;
    Bytes Payload;
};

// The frame's bytes on the line. The payload is at most Max_Payload bytes.
Bytes Encode_Frame(Frame_Type type, std::uint8_t sequence, std::span<const std::uint8_t> payload);

// The CRC-32 of bytes (zlib's crc32), continued from crc.
std::uint32_t Crc_32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

// Finds the frames in the bytes as they arrive, in any pieces. Garbage is
// skipped; a frame whose length is too large or whose CRC is wrong is
// dropped and the search goes on from the byte after its marker, so a
// false marker never hides a real frame behind it.
class Frame_Reader {
  public:
    // Appends bytes; the frames completed among them go to frames.
    void Feed(std::span<const std::uint8_t> bytes, std::vector<Frame>& frames);
    // Frames dropped for a wrong CRC so far.
    std::size_t Damaged() const { return damaged_; }
    void Clear() { pending_.clear(); }

  private:
    Bytes pending_; // bytes not yet part of a frame found
    std::size_t damaged_ = 0;
};

// What a board says of itself in its hello.
struct Board_Hello {
    int Version = 0;
    files::Pixel_Encoding Format = files::Pixel_Encoding::RGB565;
    int Capacity = 0;
    int Max_Payload = 0;
    int Count = 0;
    std::uint32_t Checksum = 0;
    bool Fresh = false; // no hello came since the board started
};
inline constexpr std::size_t Board_Hello_Bytes = 13;
// None when the payload is too short or names an unknown format or a
// capacity or payload size no receiver has.
std::optional<Board_Hello> Read_Board_Hello(std::span<const std::uint8_t> payload);

// A checksum query's answer: the bank's count and its CRC-32.
struct Board_Checksum {
    int Count = 0;
    std::uint32_t Checksum = 0;
};
std::optional<Board_Checksum> Read_Board_Checksum(std::span<const std::uint8_t> payload);

// Cells x..x+w-1 of rows y..y+h-1 of a sprite.
struct Rectangle {
    int X = 0, Y = 0, W = 0, H = 0;
    bool operator==(const Rectangle&) const = default;
};
// The pixels frame's payload: rectangle r of a sprite whose record (its
// width, height and 32 x 32 words as a bank file holds them,
// files::Record_Bytes) is given, with the sprite's size.
Bytes Pixels_Payload(int sprite, std::span<const std::uint8_t> record, Rectangle r);
// A 16-bit number (Last Sprite, the current sprite).
Bytes Number_Payload(int number);

} // namespace pixmoor::link
