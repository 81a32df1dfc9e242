// pixmoor-tool to-gif: the frames giflib decodes again are the window's
// animation of the bank, frame by frame: order, sizes, pixels, delays,
// transparency and repetition.

#include "tool_fixture.h"

#include <gif_lib.h>

#include <cstring>
#include <optional>

namespace pixmoor::tool::test {
namespace {

// One decoded frame: its place and size on the canvas, the values of its graphics control block,
// and its pixels.
struct Decoded_Frame {
    int Left = 0, Top = 0, Wide = 0, Height = 0;
    int Delay = 0; // hundredths of a second
    // Keeps giflib's no-transparency value when the frame has no graphics control block.
    int Transparent = NO_TRANSPARENT_COLOR;
    int Disposal = 0;
    // Every pixel as 0xRRGGBB, or -1 where it is transparent.
    std::vector<long> Pixels;
    // Pixels are stored row by row: (x, y) is at index y * Wide + x.
    long At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Wide + x)]; }
};

// The canvas size from the screen descriptor, and the frames in file order.
struct Decoded_Gif {
    int Wide = 0, Height = 0;
    // Set when any frame carries the 11-byte application block that Decode compares against.
    bool Repeats = false;
    std::vector<Decoded_Frame> Frames;
};

// A read cursor over the bytes giflib decodes; At is the next byte to hand out.
struct Reader {
    const Bytes* Data;
    std::size_t At = 0;
};

// giflib's input callback copies up to size bytes from the cursor and moves the cursor on. Near
// the end it returns fewer bytes, and 0 once every byte is used.
int Read_Bytes(GifFileType* gif, GifByteType* to, int size) {
    auto* r = static_cast<Reader*>(gif->UserData);
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(size), r->Data->size() - r->At);
    std::memcpy(to, r->Data->data() + r->At, n);
    r->At += n;
    return static_cast<int>(n);
}

// Returns nothing when giflib cannot open or fully read the bytes. Otherwise the whole file is
// read at once and turned into plain values before the handle is closed.
std::optional<Decoded_Gif> Decode(const Bytes& bytes) {
    Reader reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, Read_Bytes, &error);
    if (!gif) return std::nullopt;
    // DGifSlurp reads every frame and its extension blocks into SavedImages; the handle is closed
    // on failure too.
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return std::nullopt;
    }
    Decoded_Gif d;
    d.Wide = gif->SWidth;
    d.Height = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // Only each frame's own extension blocks are searched for the repeat block.
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
                d.Repeats = true;
        }
        Decoded_Frame f;
        f.Left = image.ImageDesc.Left;
        f.Top = image.ImageDesc.Top;
        f.Wide = image.ImageDesc.Width;
        f.Height = image.ImageDesc.Height;
        // Zeroed first. If the frame has no control block, it keeps its defaults: delay 0, no
        // transparent index and disposal 0.
        GraphicsControlBlock control{};
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            f.Delay = control.DelayTime;
            f.Transparent = control.TransparentColor;
            f.Disposal = control.DisposalMode;
        }
        // A frame without its own colour table uses the global one.
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        // A raster index equal to the transparent index becomes -1. Any other index is looked up
        // and packed as 0xRRGGBB.
        for (int k = 0; k < f.Wide * f.Height; ++k) {
            const int index = image.RasterBits[k];
            if (index == f.Transparent) {
                f.Pixels.push_back(-1);
            } else {
                const GifColorType c = map->Colors[index];
                f.Pixels.push_back((long{c.Red} << 16) | (long{c.Green} << 8) | c.Blue);
            }
        }
        d.Frames.push_back(std::move(f));
    }
    DGifCloseFile(gif, &error);
    return d;
}

// Bit by bit, independent of the program's own helper: 5 and 6 bits
// widened to 8 by repeating their top bits.
long Full_Rgb(std::uint16_t rgb565) {
    // For example, 0xF81F gives r = 31, g = 0 and b = 31. Then 31 widens to (31 << 3) | (31 >> 2)
    // = 255, so the result is 0xFF00FF.
    const long r = (rgb565 >> 11) & 31, g = (rgb565 >> 5) & 63, b = rgb565 & 31;
    return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}

constexpr std::uint16_t Key_565 = 0xF81F; // magenta
// ARGB1555 with bit 15 clear: the transparent word of magenta.
constexpr std::uint16_t Key_1555 = 0x7C1F;

// Five sprites of sizes of their own; sprite k's pixel (x, y) has an RGB565
// colour of its own, and in the ARGB1555 bank pixel (0, 0) of each sprite is
// transparent (magenta).
struct Gif_Bank {
    // The (wide, height) of sprites 0 to 4. The largest, 5 x 4, sets the canvas of any range that
    // holds sprite 2.
    std::vector<std::pair<int, int>> Sizes = {{2, 2}, {3, 2}, {5, 4}, {1, 3}, {4, 1}};
    // The word differs by sprite, column and row. Sprite 0 at (0, 0) gives 0x0841 + 3 = 0x0844,
    // and a sum above 0xFFFF wraps in the cast.
    static std::uint16_t Rgb565(int k, int x, int y) {
        return static_cast<std::uint16_t>(0x0841 * (k + 1) + 0x20 * x + 0x801 * y + 3);
    }
    Bytes File(Pixel_Encoding e) const {
        std::vector<Record> records;
        for (std::size_t k = 0; k < Sizes.size(); ++k) {
            Record r;
            r.Wide = static_cast<std::uint16_t>(Sizes[k].first);
            r.Height = static_cast<std::uint16_t>(Sizes[k].second);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const std::uint16_t v = Rgb565(static_cast<int>(k), x, y);
                    // For ARGB1555 the word gets bit 15 set, red and the top five green bits shift
                    // down one place, and blue stays. 0x0844 becomes 0x8424, losing green's lowest
                    // bit.
                    r.At(x, y) =
                        e == RGB
                            ? v
                            : static_cast<std::uint16_t>(0x8000 | ((v & 0xFFC0) >> 1) | (v & 0x1F));
                }
            // Only the ARGB1555 bank marks pixel (0, 0) of each sprite as transparent.
            if (e == ARGB) r.At(0, 0) = Key_1555;
            records.push_back(r);
        }
        return Bank_File(records);
    }
    // The colour a pixel has after a load in e, each channel widened from
    // the format's bits (ARGB1555 keeps 5 bits of green).
    static long Expected(Pixel_Encoding e, int k, int x, int y) {
        // The transparent corner decodes as -1, the mark Decoded_Frame uses.
        if (e == ARGB && x == 0 && y == 0) return -1;
        const std::uint16_t v = Rgb565(k, x, y);
        if (e == RGB) return Full_Rgb(v);
        // Green comes from bits 6 to 10, the five bits the ARGB1555 file kept, and each 5-bit
        // channel widens as in Full_Rgb.
        const auto five = [](unsigned c) { return long((c << 3) | (c >> 2)); };
        return five(v >> 11) << 16 | five((v >> 6) & 0x1F) << 8 | five(v & 0x1F);
    }
};

class To_Gif_Test : public Tool_Test {
  protected:
    // order lists the sprite shown in each frame. Every frame must be that sprite at the given
    // scale, placed at 0,0, and the canvas must be the largest scaled width and the largest scaled
    // height among them.
    void Expect_Frames(const Decoded_Gif& gif, Pixel_Encoding e, const std::vector<int>& order,
                       int scale, const std::string& why) {
        ASSERT_EQ(gif.Frames.size(), order.size()) << why;
        int wide = 0, height = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto [w, h] = bank_.Sizes[static_cast<std::size_t>(order[i])];
            wide = std::max(wide, w * scale);
            height = std::max(height, h * scale);
            const Decoded_Frame& f = gif.Frames[i];
            ASSERT_EQ(f.Wide, w * scale) << why << ", frame " << i;
            ASSERT_EQ(f.Height, h * scale) << why << ", frame " << i;
            EXPECT_EQ(f.Left, 0);
            EXPECT_EQ(f.Top, 0);
            // Frames differ in size: each clears what it leaves.
            EXPECT_EQ(f.Disposal, DISPOSE_BACKGROUND);
            for (int y = 0; y < f.Height; ++y)
                for (int x = 0; x < f.Wide; ++x)
                    ASSERT_EQ(f.At(x, y), Gif_Bank::Expected(e, order[i], x / scale, y / scale))
                        << why << ", frame " << i << " pixel " << x << "," << y;
        }
        EXPECT_EQ(gif.Wide, wide) << why;
        EXPECT_EQ(gif.Height, height) << why;
    }

    Gif_Bank bank_;
};

TEST_F(To_Gif_Test, FramesFollowTheWindowsPlayButtons) {
    // Each mode's frame order for --from 1 --to 3, and whether the GIF carries the repeat block.
    const struct {
        const char* mode;
        std::vector<int> order;
        bool repeats;
    } cases[] = {
        {"forward", {1, 2, 3}, false},
        {"reverse", {3, 2, 1}, false},
        {"loop", {1, 2, 3}, true},
        // Each end once a turn.
        {"pingpong", {1, 2, 3, 2}, true},
    };
    // Each encoding writes bank.bin anew, so each runs against its own file.
    for (const Pixel_Encoding e : {ARGB, RGB}) {
        Write("bank.bin", bank_.File(e));
        for (const auto& c : cases) {
            const Result r = Run({"to-gif", Path("bank.bin"), Path("out.gif"), "--format",
                                  Name_Of(e), "--from", "1", "--to", "3", "--mode", c.mode});
            ASSERT_EQ(r.Status, 0) << c.mode << ": " << r.Err;
            // giflib decodes the tool's output; a file it refuses fails here.
            const auto gif = Decode(Read("out.gif"));
            ASSERT_TRUE(gif) << c.mode;
            const std::string why = std::string(Name_Of(e)) + " " + c.mode;
            Expect_Frames(*gif, e, c.order, 1, why);
            EXPECT_EQ(gif->Repeats, c.repeats) << why;
            for (const Decoded_Frame& f : gif->Frames) {
                // The window's default speed: 100, a tick every 101 ms.
                EXPECT_EQ(f.Delay, 10) << why;
                // Only an ARGB1555 bank has a transparent colour.
                EXPECT_EQ(f.Transparent != NO_TRANSPARENT_COLOR, e == ARGB) << why;
            }
        }
    }
}

TEST_F(To_Gif_Test, DelaysScaleAndAOneSpriteRange) {
    Write("bank.bin", bank_.File(ARGB));
    const struct {
        std::vector<std::string> options;
        int delay;
    } cases[] = {
        {{"--speed", "0"}, 1},     // 1 ms, the shortest a GIF says
        {{"--speed", "999"}, 100}, // one tick a second
        {{"--speed", "44"}, 5},    // 45 ms, rounded to the nearest hundredth
        {{"--delay", "250"}, 25},
    };
    for (const auto& c : cases) {
        // The range 2..2 gives a single frame, so only the delay differs between cases.
        std::vector<std::string> args = {"to-gif",   Path("bank.bin"), Path("out.gif"),
                                         "--format", "argb1555",       "--from",
                                         "2",        "--to",           "2"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Result r = Run(args);
        ASSERT_EQ(r.Status, 0) << r.Err;
        const auto gif = Decode(Read("out.gif"));
        ASSERT_TRUE(gif);
        ASSERT_EQ(gif->Frames.size(), 1u);
        EXPECT_EQ(gif->Frames[0].Delay, c.delay) << c.options[0] << " " << c.options[1];
    }
    // All five sprites at scale 3, so the frame sizes differ and the canvas becomes 5 * 3 by 4 *
    // 3, or 15 x 12.
    const Result r = Run({"to-gif", Path("bank.bin"), Path("big.gif"), "--format", "argb1555",
                          "--from", "0", "--to", "4", "--scale", "3", "--mode", "loop"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const auto gif = Decode(Read("big.gif"));
    ASSERT_TRUE(gif);
    Expect_Frames(*gif, ARGB, {0, 1, 2, 3, 4}, 3, "scale 3");
}

TEST_F(To_Gif_Test, ASpriteOfMoreThan256ColoursIsReducedWithAWarning) {
    Record r;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            r.At(x, y) = static_cast<std::uint16_t>(0x8000 | (x << 10) | (y << 5) | ((x + y) & 31));
    Write("many.bin", Bank_File({r}));
    const Result result = Run({"to-gif", Path("many.bin"), Path("out.gif"), "--format", "argb1555",
                               "--from", "0", "--to", "0"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    // The reduction is reported on stderr, yet the exit status stays 0 and the frame keeps its
    // full width of 32.
    EXPECT_NE(result.Err.find("sprite 0 has more colours than a GIF frame holds"),
              std::string::npos)
        << result.Err;
    const auto gif = Decode(Read("out.gif"));
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->Frames.size(), 1u);
    EXPECT_EQ(gif->Frames[0].Wide, 32);
}

TEST_F(To_Gif_Test, AWrongCallWritesNothing) {
    Write("bank.bin", bank_.File(ARGB));
    // Three bytes that the tool must refuse as a bank, with status 1.
    Write("short.bin", Bytes{5, 0, 1});
    const std::string bank = Path("bank.bin"), out = Path("out.gif");
    // In order: no --from, --from after --to, --to past sprite 4, an unknown mode, both --speed
    // and --delay, --speed 1000, --scale 9, a .png output name, the short bank and a missing file.
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"to-gif", bank, out, "--format", "argb1555", "--to", "1"}, 2},
        {{"to-gif", bank, out, "--format", "argb1555", "--from", "3", "--to", "1"}, 2},
        {{"to-gif", bank, out, "--format", "argb1555", "--from", "0", "--to", "5"}, 2},
        {{"to-gif", bank, out, "--format", "argb1555", "--from", "0", "--to", "1", "--mode",
          "bounce"},
         2},
        {{"to-gif", bank, out, "--format", "argb1555", "--from", "0", "--to", "1", "--speed", "5",
          "--delay", "5"},
         2},
        {{"to-gif", bank, out, "--format", "argb1555", "--from", "0", "--to", "1", "--speed",
          "1000"},
         2},
        {{"to-gif", bank, out, "--format", "argb1555", "--from", "0", "--to", "1", "--scale", "9"},
         2},
        {{"to-gif", bank, Path("out.png"), "--format", "argb1555", "--from", "0", "--to", "1"}, 2},
        {{"to-gif", Path("short.bin"), out, "--format", "argb1555", "--from", "0", "--to", "0"}, 1},
        {{"to-gif", Path("none.bin"), out, "--format", "argb1555", "--from", "0", "--to", "0"}, 1},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        EXPECT_EQ(r.Status, c.status) << line << r.Err;
        // Each refusal prints exactly one line to stderr.
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << line << r.Err;
        // Only the two files written above remain: no out.gif, no out.png and no partial file.
        EXPECT_EQ(Files(), (std::vector<std::string>{"bank.bin", "short.bin"})) << line;
    }
}

} // namespace
} // namespace pixmoor::tool::test
