// The live link's receiver on the host, built as C99 with a firmware's
// warnings: frames found among garbage and in any pieces, applied to the RAM
// bank once and only with a right CRC, every frame answered, every bound
// kept; and the RAM bank is a bank file that the reader opens.

#include "link_c99.h"
#include "reader_c99.h"

#include "files/binary_bank.h"
#include "link/link_frames.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace pixmoor::firmware_test {
namespace {

using link::Bytes;
using link::Encode_Frame;
using link::Frame;
using link::Frame_Type;
using link::Refusal;

// 64 bytes of 0xEE lie on each side of the RAM bank, so Guards_Intact finds any write the receiver
// makes outside the bank.
constexpr std::size_t Guard = 64;
constexpr std::uint8_t Guard_Byte = 0xEE;

// A board: the receiver, its RAM bank between two guard areas, and what it
// wrote back and reported.
class Board {
  public:
    // bank_bytes_ is declared before memory_, so it is set first and memory_ can be sized from it:
    // guard, then a bank file of capacity records, then guard.
    explicit Board(unsigned capacity = 3, int format = PIXMOOR_FORMAT_RGB565)
        : bank_bytes_(files::Bank_File_Bytes(capacity)),
          memory_(Guard + bank_bytes_ + Guard, Guard_Byte) {
        // A zeroed bank means count 0 and every record 0 by 0, which later checks of untouched
        // words rely on.
        std::fill_n(Bank(), bank_bytes_, std::uint8_t{0});
        // The board itself is the context that Write and On_Change cast back.
        EXPECT_EQ(c99_link_init(&link_, Bank(), bank_bytes_, capacity, format, Write, this),
                  PIXMOOR_OK);
    }

    Board(const Board&) = delete; // the receiver holds its address
    Board& operator=(const Board&) = delete;

    // A refused frame still gives OK here, because refusals come back as written frames, not as
    // the status.
    void Feed(const Bytes& bytes) {
        EXPECT_EQ(c99_link_feed(&link_, bytes.data(), bytes.size(), On_Change), PIXMOOR_OK);
    }
    // Feeding one byte per call splits every frame at every byte.
    void Feed_Bytewise(const Bytes& bytes) {
        for (std::uint8_t b : bytes)
            EXPECT_EQ(c99_link_feed(&link_, &b, 1, On_Change), PIXMOOR_OK);
    }
    // The frames written back since the last call.
    std::vector<Frame> Answers() {
        std::vector<Frame> frames;
        link::Frame_Reader reader;
        reader.Feed(written_, frames);
        // Everything the receiver writes must parse with the host's frame reader, with none of it
        // damaged.
        EXPECT_EQ(reader.Damaged(), 0u);
        written_.clear();
        return frames;
    }
    // Returns the changes so far and leaves the list empty.
    std::vector<pixmoor_link_change> Take_Changes() { return std::exchange(changes_, {}); }

    std::uint8_t* Bank() { return memory_.data() + Guard; }
    Bytes Bank_Copy() { return Bytes(Bank(), Bank() + bank_bytes_); }
    bool Guards_Intact() const {
        return std::all_of(memory_.begin(), memory_.begin() + Guard,
                           [](std::uint8_t b) { return b == Guard_Byte; }) &&
               std::all_of(memory_.end() - Guard, memory_.end(),
                           [](std::uint8_t b) { return b == Guard_Byte; });
    }
    pixmoor_link& Link() { return link_; }

  private:
    // Collects every byte the receiver writes back, for Answers to parse.
    static void Write(void* context, const std::uint8_t* bytes, std::size_t count) {
        auto* board = static_cast<Board*>(context);
        board->written_.insert(board->written_.end(), bytes, bytes + count);
    }
    // Copies the change so the record outlives the call.
    static void On_Change(void* context, const pixmoor_link_change* change) {
        static_cast<Board*>(context)->changes_.push_back(*change);
    }

    std::size_t bank_bytes_;
    Bytes memory_;
    // Zeroed before c99_link_init fills it in.
    pixmoor_link link_{};
    Bytes written_;
    std::vector<pixmoor_link_change> changes_;
};

// A hello's payload is one byte: the protocol version.
Bytes Hello(std::uint8_t sequence, std::uint8_t version = link::Protocol) {
    const std::uint8_t payload[] = {version};
    return Encode_Frame(Frame_Type::Hello, sequence, payload);
}

// The +1 makes even word (0, 0) of sprite 0 non-zero, so a written cell never looks like the
// zeroed bank.
std::uint16_t Word_Of(int sprite, int x, int y) {
    return static_cast<std::uint16_t>(0x1000 * sprite + 37 * x + 1001 * y + 1);
}

// Sprite number, its new size Wide by Height, and the rectangle X, Y, W, H of the 32 by 32 grid to
// fill. The defaults send all of sprite 0 at 32 by 32.
struct Pixels_Frame {
    int Sprite = 0, Wide = 32, Height = 32, X = 0, Y = 0, W = 32, H = 32;
    int Salt = 0; // changes every word
};

// Eight head bytes are followed by W·H words row by row, low byte first. A whole grid takes 8 +
// 2·32·32 = 2056 bytes, the board's largest payload.
Bytes Pixels_Payload(const Pixels_Frame& p) {
    // Each head byte keeps only its low 8 bits: the sprite goes low byte first, so .Sprite =
    // 0xFFFF sends FF FF, and .X = 255 stays 255.
    Bytes b = {static_cast<std::uint8_t>(p.Sprite & 0xFF),
               static_cast<std::uint8_t>(p.Sprite >> 8),
               static_cast<std::uint8_t>(p.Wide),
               static_cast<std::uint8_t>(p.Height),
               static_cast<std::uint8_t>(p.X),
               static_cast<std::uint8_t>(p.Y),
               static_cast<std::uint8_t>(p.W),
               static_cast<std::uint8_t>(p.H)};
    for (int y = p.Y; y < p.Y + p.H; ++y)
        for (int x = p.X; x < p.X + p.W; ++x) {
            const std::uint16_t w = static_cast<std::uint16_t>(Word_Of(p.Sprite, x, y) + p.Salt);
            b.push_back(static_cast<std::uint8_t>(w & 0xFF));
            b.push_back(static_cast<std::uint8_t>(w >> 8));
        }
    return b;
}

Bytes Pixels(std::uint8_t sequence, const Pixels_Frame& p) {
    return Encode_Frame(Frame_Type::Pixels, sequence, Pixels_Payload(p));
}

// Number_Payload gives two bytes, low byte first, so 2 becomes 02 00.
Bytes Number(Frame_Type type, std::uint8_t sequence, int number) {
    return Encode_Frame(type, sequence, link::Number_Payload(number));
}

// A checksum request has no payload.
Bytes Checksum(std::uint8_t sequence) {
    return Encode_Frame(Frame_Type::Checksum, sequence, {});
}

// Concatenates two byte strings, for building streams.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reads the RAM bank's word at offset, low byte first as a bank file stores it.
std::uint16_t Bank_Word(Board& board, std::size_t offset) {
    return static_cast<std::uint16_t>(board.Bank()[offset] | (board.Bank()[offset + 1] << 8));
}

// 2 count bytes, the whole records before this one, 4 bytes of width and height, then the 32-wide
// grid. For example, Cell_Offset(0, 2, 1) = 2 + 0 + 4 + 2·34 = 74.
std::size_t Cell_Offset(int sprite, int x, int y) {
    return 2 + files::Record_Bytes * static_cast<std::size_t>(sprite) + 4 +
           2 * static_cast<std::size_t>(y * 32 + x);
}

void Expect_Ack(const Frame& f, std::uint8_t sequence) {
    EXPECT_EQ(f.Type, Frame_Type::Ack);
    EXPECT_EQ(f.Sequence, sequence);
}

// A refusal carries two bytes: the reason, then the sequence number expected next.
void Expect_Refusal(const Frame& f, std::uint8_t sequence, Refusal reason) {
    EXPECT_EQ(f.Type, Frame_Type::Refuse);
    EXPECT_EQ(f.Sequence, sequence);
    ASSERT_EQ(f.Payload.size(), 2u);
    EXPECT_EQ(f.Payload[0], static_cast<std::uint8_t>(reason));
}

// Greets a board with the hello numbered 9: it expects 10 next.
void Greet(Board& board) {
    // The answer is dropped so each test sees only its own answers.
    board.Feed(Hello(9));
    board.Answers();
}

TEST(Link_Receiver, AFrameIsTheBytesTheReadmeShows) {
    // A current sprite frame for sprite 2, sequence 7, spelled out.
    Bytes frame = {0xA5, 0x5A, 0x02, 0x00, 0x04, 0x07, 0x02, 0x00};
    // Bytes 0 and 1 are the marker, followed by length 2 low byte first, type 0x04, sequence 7 and
    // the number. The CRC-32 covers those six bytes after the marker and follows them low byte
    // first.
    const uLong crc = crc32(0, frame.data() + 2, 6);
    for (int k = 0; k < 4; ++k)
        frame.push_back(static_cast<std::uint8_t>(crc >> (8 * k)));
    EXPECT_EQ(frame, Number(Frame_Type::Current_Sprite, 7, 2));
    // The receiver's own CRC agrees with zlib's.
    EXPECT_EQ(c99_crc32(0, frame.data() + 2, 6), crc);
    Board board;
    Greet(board);
    // 10 is the number expected after the greeting's 9.
    board.Feed(Number(Frame_Type::Current_Sprite, 10, 2));
    EXPECT_EQ(board.Link().current, 2);
}

TEST(Link_Receiver, InitRefusesWhatNoBoardHas) {
    // The buffer is two bytes larger than a two-record bank, so bank.data() + 1 with one byte less
    // still holds a whole bank, and its odd address is the only fault.
    Bytes bank(files::Bank_File_Bytes(2) + 2, 0);
    // A lambda with no capture converts to the plain function pointer that init takes.
    auto write = [](void*, const std::uint8_t*, std::size_t) {};
    struct Case {
        void* bank;
        std::size_t bytes;
        unsigned capacity;
        int format;
        pixmoor_link_write write;
        pixmoor_status status;
    };
    // Null bank, odd address, no write callback, formats 0 and 3, capacity 0 or 501, and a bank
    // one byte too small for its capacity. The last case, exactly the right size, is accepted.
    const Case cases[] = {
        {nullptr, bank.size(), 2, PIXMOOR_FORMAT_RGB565, write, PIXMOOR_ERROR_ARGUMENT},
        {bank.data() + 1, bank.size() - 1, 2, PIXMOOR_FORMAT_RGB565, write, PIXMOOR_ERROR_ARGUMENT},
        {bank.data(), bank.size(), 2, PIXMOOR_FORMAT_RGB565, nullptr, PIXMOOR_ERROR_ARGUMENT},
        {bank.data(), bank.size(), 2, 0, write, PIXMOOR_ERROR_FORMAT},
        {bank.data(), bank.size(), 2, 3, write, PIXMOOR_ERROR_FORMAT},
        {bank.data(), bank.size(), 0, PIXMOOR_FORMAT_RGB565, write, PIXMOOR_ERROR_EMPTY},
        {bank.data(), bank.size(), 501, PIXMOOR_FORMAT_RGB565, write, PIXMOOR_ERROR_TOO_MANY},
        {bank.data(), files::Bank_File_Bytes(2) - 1, 2, PIXMOOR_FORMAT_RGB565, write,
         PIXMOOR_ERROR_TRUNCATED},
        {bank.data(), files::Bank_File_Bytes(2), 2, PIXMOOR_FORMAT_ARGB1555, write, PIXMOOR_OK},
    };
    for (const Case& c : cases) {
        pixmoor_link link{};
        const unsigned asserts = c99_link_assert_failures();
        EXPECT_EQ(c99_link_init(&link, c.bank, c.bytes, c.capacity, c.format, c.write, nullptr),
                  c.status);
        // Each refusal goes through the assertion hook once.
        EXPECT_EQ(c99_link_assert_failures() - asserts, c.status == PIXMOOR_OK ? 0u : 1u);
        // A refused link refuses to be fed.
        const Bytes hello = Hello(0);
        // A link whose init was refused also refuses the hello.
        EXPECT_EQ(c99_link_feed(&link, hello.data(), hello.size(), nullptr) == PIXMOOR_OK,
                  c.status == PIXMOOR_OK);
    }
    EXPECT_EQ(c99_link_init(nullptr, bank.data(), bank.size(), 2, 1, write, nullptr),
              PIXMOOR_ERROR_ARGUMENT);
}

TEST(Link_Receiver, HelloTellsTheBoardAndStartsTheSequence) {
    Board board(5, PIXMOOR_FORMAT_ARGB1555);
    // A preloaded count of 2, which the board's hello reports.
    board.Bank()[0] = 2; // a firmware's bank of two sprites
    // The board speaks first, with sequence 0.
    ASSERT_EQ(c99_link_hello(&board.Link()), PIXMOOR_OK);
    board.Feed(Hello(200));
    board.Feed(Hello(200)); // the same hello again: answered again
    // Three answers: the board's own hello, then one for each hello received.
    const std::vector<Frame> answers = board.Answers();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].Type, Frame_Type::Hello);
    EXPECT_EQ(answers[0].Sequence, 0);
    // The board checksum covers only the counted sprites: the CRC of a two-record bank's bytes,
    // not of all five records.
    const std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, board.Bank(), static_cast<uInt>(files::Bank_File_Bytes(2))));
    for (std::size_t k = 0; k < 3; ++k) {
        if (k > 0) Expect_Ack(answers[k], 200);
        const auto hello = link::Read_Board_Hello(answers[k].Payload);
        ASSERT_TRUE(hello);
        EXPECT_EQ(hello->Version, 1);
        EXPECT_EQ(hello->Format, files::Pixel_Encoding::ARGB1555);
        EXPECT_EQ(hello->Capacity, 5);
        // 8 head bytes plus a full 32 by 32 grid.
        EXPECT_EQ(hello->Max_Payload, 2056);
        EXPECT_EQ(hello->Count, 2);
        EXPECT_EQ(hello->Checksum, crc);
        // The answer to the first hello still reads fresh; only the answer after it has the flag
        // clear.
        EXPECT_EQ(hello->Fresh, k < 2) << k; // until a hello has come
    }
    // The sequence goes on after the hello's number, past 255.
    board.Feed(Number(Frame_Type::Current_Sprite, 201, 4) +
               Number(Frame_Type::Current_Sprite, 202, 3));
    const std::vector<Frame> next = board.Answers();
    ASSERT_EQ(next.size(), 2u);
    Expect_Ack(next[0], 201);
    Expect_Ack(next[1], 202);
    EXPECT_EQ(board.Link().current, 3);
}

TEST(Link_Receiver, NothingBeforeAHelloIsApplied) {
    Board board;
    const Bytes before = board.Bank_Copy();
    // Before any hello, each frame is refused with No_Hello under its own number, and neither the
    // bank nor the change list moves.
    board.Feed(Pixels(0, {}) + Number(Frame_Type::Last_Sprite, 1, 0));
    const std::vector<Frame> answers = board.Answers();
    ASSERT_EQ(answers.size(), 2u);
    Expect_Refusal(answers[0], 0, Refusal::No_Hello);
    Expect_Refusal(answers[1], 1, Refusal::No_Hello);
    EXPECT_EQ(board.Bank_Copy(), before);
    EXPECT_TRUE(board.Take_Changes().empty());
}

TEST(Link_Receiver, PixelsGoIntoTheirRectangleAndTheSpriteSize) {
    Board board;
    Greet(board);
    // The whole grid of sprite 1 at 32 by 32, reported as resized from the zeroed 0 by 0.
    board.Feed(Pixels(10, {.Sprite = 1, .Wide = 32, .Height = 32}));
    // Then a resize to 20 by 9 that rewrites only cells x 3 to 6, y 5 to 6, salted by 7; the other
    // cells keep the first frame's words.
    board.Feed(Pixels(
        11, {.Sprite = 1, .Wide = 20, .Height = 9, .X = 3, .Y = 5, .W = 4, .H = 2, .Salt = 7}));
    // An empty rectangle at x 32 is accepted because x + w stays at 32, so sprite 2 gets only its
    // size.
    board.Feed(Pixels(12, {.Sprite = 2, .Wide = 5, .Height = 6, .X = 32, .Y = 0, .W = 0, .H = 0}));
    const std::vector<Frame> answers = board.Answers();
    ASSERT_EQ(answers.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        Expect_Ack(answers[k], static_cast<std::uint8_t>(10 + k));
    EXPECT_TRUE(answers[0].Payload.empty());

    // The offset of sprite 1's record, after the count and record 0.
    const std::size_t record = 2 + files::Record_Bytes;
    EXPECT_EQ(Bank_Word(board, record), 20);
    EXPECT_EQ(Bank_Word(board, record + 2), 9);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool inside = x >= 3 && x < 7 && y >= 5 && y < 7;
            // The whole 32 by 32 grid keeps its words even though the size is now 20 by 9.
            ASSERT_EQ(Bank_Word(board, Cell_Offset(1, x, y)), Word_Of(1, x, y) + (inside ? 7 : 0))
                << x << "," << y;
        }
    EXPECT_EQ(Bank_Word(board, record + files::Record_Bytes), 5); // only the size
    EXPECT_EQ(Bank_Word(board, Cell_Offset(2, 0, 0)), 0);
    EXPECT_EQ(Bank_Word(board, Cell_Offset(0, 0, 0)), 0); // sprite 0 untouched
    EXPECT_EQ(Bank_Word(board, 0), 0);                    // and the count

    const std::vector<pixmoor_link_change> changes = board.Take_Changes();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[1].event, PIXMOOR_LINK_SPRITE_CHANGED);
    EXPECT_EQ(changes[1].sprite, 1);
    // The change for frame 11 carries its rectangle and resized, since 32 by 32 became 20 by 9.
    EXPECT_EQ(std::vector<int>({changes[1].x, changes[1].y, changes[1].width, changes[1].height,
                                changes[1].resized}),
              std::vector<int>({3, 5, 4, 2, 1}));
    EXPECT_EQ(changes[0].resized, 1); // from 0 x 0
    // An empty rectangle is still reported, with width 0.
    EXPECT_EQ(changes[2].width, 0);
    EXPECT_TRUE(board.Guards_Intact());
}

TEST(Link_Receiver, LastSpriteAndCurrentSpriteAreReported) {
    Board board;
    Greet(board);
    // Last Sprite 2 makes the count 3, one more than the last index.
    board.Feed(Number(Frame_Type::Last_Sprite, 10, 2) + Number(Frame_Type::Current_Sprite, 11, 1));
    EXPECT_EQ(Bank_Word(board, 0), 3);
    EXPECT_EQ(board.Link().current, 1);
    const std::vector<pixmoor_link_change> changes = board.Take_Changes();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].event, PIXMOOR_LINK_LAST_CHANGED);
    EXPECT_EQ(changes[0].sprite, 2);
    EXPECT_EQ(changes[1].event, PIXMOOR_LINK_CURRENT_CHANGED);
    EXPECT_EQ(changes[1].sprite, 1);
}

// Sprites and Last Sprite sent make the RAM bank the very file a save
// writes, which the reader opens.
TEST(Link_Receiver, TheRamBankIsTheSavedFileAndTheChecksumIsItsCrc) {
    // Three sprites of distinct sizes and colours, saved by the files library as an RGB565 bank
    // file.
    std::vector<TSprite> sprites(3);
    for (std::size_t k = 0; k < sprites.size(); ++k) {
        sprites[k].Wide = static_cast<std::uint16_t>(8 + k);
        sprites[k].Height = static_cast<std::uint16_t>(30 - k);
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                sprites[k].Pixels[x][y] = RGB_To_Color(8 * x, 4 * y, 40 * k);
    }
    const Bytes file = files::Encode_Sprites(sprites, files::Pixel_Encoding::RGB565, 0);
    Board board(5);
    Greet(board);
    std::uint8_t sequence = 10;
    // Each Pixels frame carries one whole record for the full grid, sliced from the file at 2 +
    // k·Record_Bytes, under sequences 10 to 12.
    for (std::size_t k = 0; k < sprites.size(); ++k)
        board.Feed(
            Encode_Frame(Frame_Type::Pixels, sequence++,
                         link::Pixels_Payload(static_cast<int>(k),
                                              std::span(file).subspan(2 + k * files::Record_Bytes,
                                                                      files::Record_Bytes),
                                              {0, 0, 32, 32})));
    // Last Sprite goes as 13, the checksum request as 14.
    board.Feed(Number(Frame_Type::Last_Sprite, sequence, 2));
    board.Feed(Checksum(++sequence));
    // The first file.size() bytes of the bank are the file; the two records past it stay zero.
    ASSERT_TRUE(std::equal(file.begin(), file.end(), board.Bank()));
    pixmoor_bank bank;
    // The reader opens the whole five-record area, trailing records included, and counts 3.
    ASSERT_EQ(c99_bank_open(&bank, board.Bank(), files::Bank_File_Bytes(5)), PIXMOOR_OK);
    EXPECT_EQ(bank.count, 3);

    const std::vector<Frame> answers = board.Answers();
    // Three pixel acks, the Last Sprite ack, and the checksum ack carrying count and CRC.
    ASSERT_EQ(answers.size(), 5u);
    Expect_Ack(answers.back(), sequence);
    const auto sum = link::Read_Board_Checksum(answers.back().Payload);
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->Count, 3);
    EXPECT_EQ(sum->Checksum, link::Crc_32(file));
    EXPECT_EQ(c99_link_bank_crc(&board.Link()), link::Crc_32(file));
    EXPECT_EQ(board.Take_Changes().size(), 4u); // the checksum changes nothing
}

TEST(Link_Receiver, EachRefusalNamesItsReasonAndAppliesNothing) {
    auto pixels = [](Pixels_Frame p) { return Pixels_Payload(p); };
    // A Pixels payload for 2 by 2 is 8 + 2·4 = 16 bytes; these two have 17 and 15.
    Bytes one_byte_more = pixels({.W = 2, .H = 2});
    one_byte_more.push_back(0);
    Bytes one_byte_less = pixels({.W = 2, .H = 2});
    one_byte_less.pop_back();
    struct Case {
        const char* name;
        Frame_Type type;
        Bytes payload;
        Refusal reason;
    };
    // Capacity is the Board default of 3, so sprite 3 is one past the last. A rectangle with x + w
    // or y + h over 32 is refused, and so is a payload shorter than the 8-byte head.
    const Case cases[] = {
        {"sprite at the capacity", Frame_Type::Pixels, pixels({.Sprite = 3}), Refusal::Sprite},
        {"sprite far beyond", Frame_Type::Pixels, pixels({.Sprite = 0xFFFF, .W = 1, .H = 1}),
         Refusal::Sprite},
        {"width 0", Frame_Type::Pixels, pixels({.Wide = 0}), Refusal::Size},
        {"height 33", Frame_Type::Pixels, pixels({.Height = 33}), Refusal::Size},
        {"x + w beyond 32", Frame_Type::Pixels, pixels({.X = 31, .W = 2, .H = 1}),
         Refusal::Rectangle},
        {"y + h beyond 32", Frame_Type::Pixels, pixels({.Y = 30, .W = 1, .H = 3}),
         Refusal::Rectangle},
        {"x far beyond", Frame_Type::Pixels, pixels({.X = 255, .W = 0, .H = 0}),
         Refusal::Rectangle},
        {"a byte more", Frame_Type::Pixels, one_byte_more, Refusal::Length},
        {"a byte less", Frame_Type::Pixels, one_byte_less, Refusal::Length},
        {"no head", Frame_Type::Pixels, {1, 0, 32}, Refusal::Length},
        {"Last Sprite at the capacity", Frame_Type::Last_Sprite, link::Number_Payload(3),
         Refusal::Sprite},
        {"Last Sprite of 3 bytes", Frame_Type::Last_Sprite, {1, 0, 0}, Refusal::Length},
        {"current at the capacity", Frame_Type::Current_Sprite, link::Number_Payload(3),
         Refusal::Sprite},
        {"checksum with a payload", Frame_Type::Checksum, {0}, Refusal::Length},
        {"unknown type", static_cast<Frame_Type>(0x42), {}, Refusal::Type},
        {"an answer's type", Frame_Type::Ack, {}, Refusal::Type},
        {"hello of version 2", Frame_Type::Hello, {2}, Refusal::Version},
        {"empty hello", Frame_Type::Hello, {}, Refusal::Length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        // A fresh board for each case, with each refused frame sent as number 10.
        Greet(board);
        const Bytes before = board.Bank_Copy();
        board.Feed(Encode_Frame(c.type, 10, c.payload));
        std::vector<Frame> answers = board.Answers();
        ASSERT_EQ(answers.size(), 1u);
        Expect_Refusal(answers[0], 10, c.reason);
        EXPECT_EQ(board.Bank_Copy(), before);
        EXPECT_TRUE(board.Take_Changes().empty());
        // current stays 0.
        EXPECT_EQ(board.Link().current, 0);
        // The number refused is still the one expected.
        board.Feed(Number(Frame_Type::Current_Sprite, 10, 1));
        answers = board.Answers();
        ASSERT_EQ(answers.size(), 1u);
        Expect_Ack(answers[0], 10);
        // The guard bytes are unchanged on both sides.
        EXPECT_TRUE(board.Guards_Intact());
    }
}

TEST(Link_Receiver, ARetryIsAnsweredAgainAndAppliedOnce) {
    Board board;
    Greet(board);
    // Applied as 10, so 11 is expected next.
    board.Feed(Pixels(10, {.W = 2, .H = 2}));
    board.Take_Changes();
    const Bytes after_first = board.Bank_Copy();
    // The same number with other words: a retry, so not applied again.
    board.Feed(Pixels(10, {.W = 2, .H = 2, .Salt = 5}) + Checksum(10));
    // Both the retry and the checksum request under the same number are acked as 10, and neither
    // changes anything.
    std::vector<Frame> answers = board.Answers();
    ASSERT_EQ(answers.size(), 3u);
    for (const Frame& f : answers)
        Expect_Ack(f, 10);
    EXPECT_EQ(board.Bank_Copy(), after_first);
    EXPECT_TRUE(board.Take_Changes().empty());
    // Ahead of the one expected: refused, with the one expected.
    board.Feed(Pixels(12, {.W = 1, .H = 1, .Salt = 9}));
    answers = board.Answers();
    ASSERT_EQ(answers.size(), 1u);
    Expect_Refusal(answers[0], 12, Refusal::Order);
    // The refusal's second byte names 11, the number expected.
    EXPECT_EQ(answers[0].Payload[1], 11);
    EXPECT_EQ(board.Bank_Copy(), after_first);
}

TEST(Link_Receiver, GarbageBetweenFramesIsSkipped) {
    const Bytes frames[] = {Pixels(10, {.W = 3, .H = 2}), Number(Frame_Type::Last_Sprite, 11, 1),
                            Number(Frame_Type::Current_Sprite, 12, 2), Checksum(13)};
    // Bytes with no marker, lone first bytes of one, a marker with a length
    // too large for any frame, and a marker doubled.
    const Bytes garbage[] = {
        {0x00, 0xFF, 0x5A, 0x13}, {0xA5, 0x00, 0xA5}, {0xA5, 0x5A, 0x09, 0x08, 0x02}, {0xA5}};
    // The marker is A5 5A and the length is two bytes, low byte first, so 09 08 is 2057, one past
    // the 2056-byte largest payload. The final lone A5 sits straight before a frame's A5 5A, so
    // the receiver must start again at the second A5.
    Bytes stream;
    for (std::size_t k = 0; k < 4; ++k)
        stream = stream + garbage[k] + frames[k];
    // The same stream fed whole and a byte at a time must give the same four acks and the same
    // bank.
    for (bool bytewise : {false, true}) {
        Board board;
        Greet(board);
        bytewise ? board.Feed_Bytewise(stream) : board.Feed(stream);
        const std::vector<Frame> answers = board.Answers();
        ASSERT_EQ(answers.size(), 4u) << bytewise;
        for (std::size_t k = 0; k < 4; ++k)
            Expect_Ack(answers[k], static_cast<std::uint8_t>(10 + k));
        // Count 2 from Last Sprite 1, current sprite 2, and the 3 by 2 rectangle written.
        EXPECT_EQ(Bank_Word(board, 0), 2);
        EXPECT_EQ(board.Link().current, 2);
        EXPECT_EQ(Bank_Word(board, Cell_Offset(0, 2, 1)), Word_Of(0, 2, 1));
    }
}

TEST(Link_Receiver, FramesInAnyPiecesGiveTheSameBankAndAnswers) {
    Bytes stream;
    std::uint8_t sequence = 10;
    // Each Pixels payload is 8 + 2·20·31 = 1248 bytes, so pieces often end inside a frame.
    for (int k = 0; k < 3; ++k)
        stream =
            stream + Pixels(sequence++, {.Sprite = k, .Wide = 9 + k, .X = k, .W = 20, .H = 31});
    stream = stream + Number(Frame_Type::Last_Sprite, sequence, 2) + Checksum(sequence + 1);
    Board whole;
    Greet(whole);
    whole.Feed(stream);
    const std::vector<Frame> answers = whole.Answers();
    ASSERT_EQ(answers.size(), 5u);
    // A fixed seed keeps the 20 cuttings the same on every run.
    std::mt19937 random(7);
    for (int run = 0; run < 20; ++run) {
        Board pieces;
        Greet(pieces);
        for (std::size_t at = 0; at < stream.size();) {
            // Pieces are 0 to 699 bytes long; a zero-length feed must also return OK.
            const std::size_t n = std::min<std::size_t>(random() % 700, stream.size() - at);
            // No change callback is given; the receiver takes null for it.
            EXPECT_EQ(c99_link_feed(&pieces.Link(), stream.data() + at, n, nullptr), PIXMOOR_OK);
            at += n;
        }
        EXPECT_EQ(pieces.Bank_Copy(), whole.Bank_Copy());
        const std::vector<Frame> again = pieces.Answers();
        ASSERT_EQ(again.size(), answers.size());
        for (std::size_t k = 0; k < answers.size(); ++k)
            EXPECT_EQ(again[k].Payload, answers[k].Payload);
    }
}

// Every single bit flipped, anywhere in a frame: never applied. A flip of
// the CRC or the payload is refused for its CRC; a flip of the length may
// leave the receiver waiting for more, which a later frame completes.
TEST(Link_Receiver, AFrameWithAWrongCrcIsNeverApplied) {
    // A 30-byte frame: 6 header bytes, 8 + 2·3·2 = 20 payload bytes and 4 CRC bytes.
    const Bytes frame =
        Pixels(10, {.Sprite = 1, .Wide = 3, .Height = 4, .X = 1, .Y = 2, .W = 3, .H = 2});
    for (std::size_t at = 0; at < frame.size(); ++at)
        for (int bit = 0; bit < 8; ++bit) {
            Board board;
            Greet(board);
            const Bytes before = board.Bank_Copy();
            Bytes damaged = frame;
            // One bit flipped at a time: 30·8 = 240 boards.
            damaged[at] ^= static_cast<std::uint8_t>(1u << bit);
            board.Feed(damaged);
            // What a line might carry after it: the retry, after garbage.
            board.Feed(Bytes(2100, 0x00));
            EXPECT_EQ(board.Bank_Copy(), before) << at << ":" << bit;
            EXPECT_TRUE(board.Take_Changes().empty());
            // Any answer must be a refusal; a flipped marker gives no answer at all.
            for (const Frame& f : board.Answers())
                EXPECT_EQ(f.Type, Frame_Type::Refuse) << at << ":" << bit;
            // The undamaged frame is still number 10 and is applied once.
            board.Feed(frame);
            const std::vector<Frame> answers = board.Answers();
            ASSERT_FALSE(answers.empty());
            Expect_Ack(answers.back(), 10);
            ASSERT_EQ(board.Take_Changes().size(), 1u);
        }
}

} // namespace
} // namespace pixmoor::firmware_test
