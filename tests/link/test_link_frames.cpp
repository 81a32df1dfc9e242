// The host's reading of the board's frames: found in any pieces and among
// garbage, a damaged one dropped, and a false marker never hiding a real
// frame behind it.

#include "link/link_frames.h"

#include <gtest/gtest.h>

namespace pixmoor::link {
namespace {

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<Frame> Read_All(const Bytes& stream, std::size_t piece,
                            std::size_t* damaged = nullptr) {
    Frame_Reader reader;
    std::vector<Frame> frames;
    for (std::size_t at = 0; at < stream.size(); at += piece)
        reader.Feed(std::span(stream).subspan(at, std::min(piece, stream.size() - at)), frames);
    if (damaged) *damaged = reader.Damaged();
    return frames;
}

TEST(Link_Frames, FramesAreFoundInAnyPiecesAmongGarbage) {
    const std::uint8_t refusal[] = {2, 17};
    const Bytes ack = Encode_Frame(Frame_Type::Ack, 16, {});
    const Bytes refuse = Encode_Frame(Frame_Type::Refuse, 18, refusal);
    Bytes damaged = Encode_Frame(Frame_Type::Ack, 99, {});
    damaged[5] ^= 0x10;
    // A marker whose length is too large, a damaged frame, and a false
    // marker whose length would swallow the frame after it.
    const Bytes stream = Join({{0x00, 0xA5, 0xA5, 0x5A, 0xFF, 0xFF},
                               ack,
                               damaged,
                               {0x13, 0xA5, 0x5A, 0x03, 0x00},
                               refuse,
                               {0x00, 0x00, 0x00}});
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, stream.size()}) {
        std::size_t dropped = 0;
        const std::vector<Frame> frames = Read_All(stream, piece, &dropped);
        ASSERT_EQ(frames.size(), 2u) << piece;
        EXPECT_EQ(frames[0].Type, Frame_Type::Ack);
        EXPECT_EQ(frames[0].Sequence, 16);
        EXPECT_TRUE(frames[0].Payload.empty());
        EXPECT_EQ(frames[1].Type, Frame_Type::Refuse);
        EXPECT_EQ(frames[1].Payload, Bytes(refusal, refusal + 2));
        EXPECT_EQ(dropped, 2u); // the damaged frame and the false marker's
    }
}

TEST(Link_Frames, ABoardsHelloIsReadWithinBounds) {
    const Bytes good = {1, 2, 0xF4, 0x01, 0x08, 0x08, 3, 0, 0x78, 0x56, 0x34, 0x12, 1};
    const auto hello = Read_Board_Hello(good);
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->Format, files::Pixel_Encoding::RGB565);
    EXPECT_EQ(hello->Capacity, 500);
    EXPECT_EQ(hello->Max_Payload, 2056);
    EXPECT_EQ(hello->Count, 3);
    EXPECT_EQ(hello->Checksum, 0x12345678u);
    EXPECT_TRUE(hello->Fresh);
    auto with = [&](std::size_t at, std::uint16_t w) {
        Bytes h = good;
        h[at] = static_cast<std::uint8_t>(w & 0xFF);
        if (w > 0xFF || at == 2 || at == 4) h[at + 1] = static_cast<std::uint8_t>(w >> 8);
        return h;
    };
    for (const Bytes& bad : {Bytes(good.begin(), good.end() - 1), with(1, 3), with(1, 0),
                             with(2, 0), with(2, 501), with(4, 71)})
        EXPECT_FALSE(Read_Board_Hello(bad));
    const auto larger = Read_Board_Hello(with(4, 4096)); // more than any frame needs
    ASSERT_TRUE(larger);
    EXPECT_EQ(larger->Max_Payload, 2056);
}

} // namespace
} // namespace pixmoor::link
