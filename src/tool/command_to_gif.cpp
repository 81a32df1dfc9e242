// pixmoor-tool to-gif: the animation the window plays for a range, as an
// animated GIF through giflib.

#include "tool/tool_cli.h"

#include "core/animation.h"

#include <gif_lib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace pixmoor::tool {

namespace {

struct Mode_Name {
    std::string_view Name;
    std::int32_t Mode;
};
constexpr Mode_Name Modes[] = {{"forward", Anim_Forward},
                               {"reverse", Anim_Reverse},
                               {"loop", Anim_Loop},
                               {"pingpong", Anim_Ping_Pong}};

std::int32_t Mode_Option(const Parsed& p) {
    const std::string* value = p.Option("mode");
    for (const Mode_Name& m : Modes)
        if (value && m.Name == *value) return m.Mode;
    return Anim_Forward;
}

// The sprites on screen, one a timer interval, from the press of the play
// button on: each tick leaves the frame it steps to. Forward and reverse end
// where the window's timer stops; loop and ping-pong give one turn, which
// the GIF repeats. A frame outside the bank's sprites is not drawn, so the
// one before stays.
std::vector<int> Frames_Shown(std::int32_t mode, int start, int end, int count) {
    std::vector<int> shown;
    auto show = [&](std::int32_t frame) {
        if (frame >= 0 && frame < count)
            shown.push_back(frame);
        else
            shown.push_back(shown.empty() ? std::clamp(frame, 0, count - 1) : shown.back());
    };
    std::int32_t frame = First_Frame(mode, start, end);
    bool pong_back = false;
    show(frame);
    const bool once = mode == Anim_Forward || mode == Anim_Reverse;
    // A turn takes at most twice the range; enough ticks to see two of them.
    const int ticks = 4 * (end - start + 2);
    for (int t = 0; t < ticks; ++t) {
        const Anim_Tick tick = Step_Animation(mode, frame, start, end, pong_back);
        frame = tick.Next_Frame;
        pong_back = tick.Pong_Back;
        if (once && tick.Stop_Timer) return shown;
        show(frame);
    }
    // The shortest turn that repeats over every frame seen.
    const std::size_t n = shown.size();
    for (std::size_t period = 1; period <= n / 2; ++period) {
        bool repeats = true;
        for (std::size_t k = 0; k + period < n && repeats; ++k)
            repeats = shown[k] == shown[k + period];
        if (repeats) {
            shown.resize(period);
            break;
        }
    }
    return shown;
}

// A GIF delay is in hundredths of a second: the nearest, at least one.
int Delay_Hundredths(int milliseconds) {
    return std::max(1, (milliseconds + 5) / 10);
}

int Append(GifFileType* gif, const GifByteType* data, int size) {
    auto* out = static_cast<files::Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + size);
    return size;
}

struct Gif_Closer {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
struct Map_Freer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

void Check(int result, const char* what) {
    if (result == GIF_ERROR) throw Error(std::string("giflib cannot write the ") + what);
}

// One frame: its colour table and one index per pixel (row by row).
struct Frame_Picture {
    int Wide = 0, Height = 0;
    std::vector<GifColorType> Colours;
    std::vector<GifByteType> Indices;
    int Transparent = NO_TRANSPARENT_COLOR;
    bool Reduced = false; // more colours than a GIF frame holds
};

GifColorType Gif_Colour(TColor c) {
    return {Get_Red(c), Get_Green(c), Get_Blue(c)};
}

// A sprite's own width x height, every colour widened from the format's
// bits to 8 bits a channel; with a key, the pixels an ARGB1555 save writes transparent take
// the transparent index.
Frame_Picture Make_Frame(const TSprite& s, Pixel_Encoding encoding,
                         std::optional<std::uint16_t> key) {
    Frame_Picture f;
    f.Wide = s.Wide;
    f.Height = s.Height;
    const auto cells = static_cast<std::size_t>(f.Wide * f.Height);
    f.Indices.resize(cells);
    // Row by row, each pixel's widened colour, or none where it is clear.
    std::vector<std::optional<TColor>> colour(cells);
    std::map<TColor, int> index_of;
    bool has_clear = false;
    for (int y = 0; y < f.Height; ++y)
        for (int x = 0; x < f.Wide; ++x) {
            const TColor c = s.Pixels[x][y];
            std::optional<TColor>& at = colour[static_cast<std::size_t>(y * f.Wide + x)];
            if (key && files::Saved_Transparent(c, *key)) {
                has_clear = true;
                continue;
            }
            at = files::Widened_Color(encoding, c);
            index_of.emplace(*at, 0);
        }
    const int room = has_clear ? 255 : 256;
    if (static_cast<int>(index_of.size()) <= room) {
        for (auto& [widened, index] : index_of) {
            index = static_cast<int>(f.Colours.size());
            f.Colours.push_back(Gif_Colour(widened));
        }
        for (std::size_t at = 0; at < cells; ++at)
            if (colour[at]) f.Indices[at] = static_cast<GifByteType>(index_of[*colour[at]]);
    } else {
        // More colours than a frame's table holds: giflib's quantizer picks
        // the table for the opaque pixels.
        f.Reduced = true;
        std::vector<GifByteType> red, green, blue;
        for (const std::optional<TColor>& c : colour)
            if (c) {
                red.push_back(Get_Red(*c));
                green.push_back(Get_Green(*c));
                blue.push_back(Get_Blue(*c));
            }
        int size = room;
        std::vector<GifByteType> quantized(red.size());
        f.Colours.resize(256);
        if (GifQuantizeBuffer(static_cast<unsigned>(red.size()), 1, &size, red.data(), green.data(),
                              blue.data(), quantized.data(), f.Colours.data()) == GIF_ERROR)
            throw Error("giflib cannot reduce the colours of a sprite");
        f.Colours.resize(static_cast<std::size_t>(size));
        std::size_t next = 0;
        for (std::size_t at = 0; at < cells; ++at)
            if (colour[at]) f.Indices[at] = quantized[next++];
    }
    if (has_clear) {
        f.Transparent = static_cast<int>(f.Colours.size());
        f.Colours.push_back({0, 0, 0});
        for (std::size_t at = 0; at < cells; ++at)
            if (!colour[at]) f.Indices[at] = static_cast<GifByteType>(f.Transparent);
    }
    return f;
}

files::Bytes Encode_Gif(const std::vector<Frame_Picture>& frames, int scale, int delay,
                        bool repeat) {
    int wide = 1, height = 1;
    for (const Frame_Picture& f : frames) {
        wide = std::max(wide, f.Wide * scale);
        height = std::max(height, f.Height * scale);
    }
    files::Bytes out;
    int error = 0;
    std::unique_ptr<GifFileType, Gif_Closer> gif(EGifOpen(&out, Append, &error));
    if (!gif) throw Error("giflib cannot start a GIF");
    EGifSetGifVersion(gif.get(), true);
    Check(EGifPutScreenDesc(gif.get(), wide, height, 8, 0, nullptr), "screen");
    if (repeat) {
        // The NETSCAPE2.0 block: play the frames over and over.
        static const GifByteType loop[] = {1, 0, 0};
        Check(EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE), "loop");
        Check(EGifPutExtensionBlock(gif.get(), 11, "NETSCAPE2.0"), "loop");
        Check(EGifPutExtensionBlock(gif.get(), 3, loop), "loop");
        Check(EGifPutExtensionTrailer(gif.get()), "loop");
    }
    std::vector<GifByteType> row;
    for (const Frame_Picture& f : frames) {
        // Each frame clears the canvas it leaves, as frames differ in size.
        GraphicsControlBlock control{DISPOSE_BACKGROUND, false, delay, f.Transparent};
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        Check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                               extension),
              "frame delay");
        int table = 2;
        while (table < static_cast<int>(f.Colours.size()))
            table *= 2;
        std::vector<GifColorType> colours(f.Colours);
        colours.resize(static_cast<std::size_t>(table), GifColorType{0, 0, 0});
        const std::unique_ptr<ColorMapObject, Map_Freer> map(
            GifMakeMapObject(table, colours.data()));
        if (!map) throw Error("giflib cannot make a colour table");
        Check(EGifPutImageDesc(gif.get(), 0, 0, f.Wide * scale, f.Height * scale, false, map.get()),
              "frame");
        row.resize(static_cast<std::size_t>(f.Wide * scale));
        for (int y = 0; y < f.Height * scale; ++y) {
            for (int x = 0; x < f.Wide * scale; ++x)
                row[static_cast<std::size_t>(x)] =
                    f.Indices[static_cast<std::size_t>((y / scale) * f.Wide + x / scale)];
            Check(EGifPutLine(gif.get(), row.data(), static_cast<int>(row.size())), "pixels");
        }
    }
    GifFileType* done = gif.release();
    if (EGifCloseFile(done, &error) == GIF_ERROR) throw Error("giflib cannot finish the GIF");
    return out;
}

int Run(const Parsed& p, const Context& c) {
    const Pixel_Encoding encoding = Encoding_Option(p, "format");
    const int start = Integer_Option(p, "from");
    const int end = Integer_Option(p, "to");
    if (start > end)
        throw Usage_Error("--from " + std::to_string(start) + " comes after --to " +
                          std::to_string(end));
    const std::int32_t mode = Mode_Option(p);
    if (p.Option("speed") && p.Option("delay"))
        throw Usage_Error("--speed and --delay both set the delay; give one");
    const int speed = Optional_Integer(p, "speed").value_or(100);
    const int delay_ms = Optional_Integer(p, "delay").value_or(Timer_Interval_Of(speed));
    const int scale = Optional_Integer(p, "scale").value_or(1);
    const std::string& out = p.Operands[1];
    if (Lower(std::filesystem::path(out).extension().string()) != ".gif")
        throw Usage_Error(out + ": the picture written is a GIF; name it .gif");

    const Loaded_Bank loaded = Load_Bank_File(c, p.Operands[0], encoding);
    const int count = loaded.Bank.Count();
    if (end >= count)
        throw Usage_Error("--to " + std::to_string(end) + ": " + p.Operands[0] + " holds " +
                          std::to_string(count) + " sprites (0.." + std::to_string(count - 1) +
                          ")");
    std::optional<std::uint16_t> key;
    if (encoding == Pixel_Encoding::ARGB1555 && loaded.Has_Transparent)
        key = loaded.Bank.Transp_565;

    std::vector<Frame_Picture> frames;
    for (const int k : Frames_Shown(mode, start, end, count)) {
        frames.push_back(
            Make_Frame(loaded.Bank.Sprites[static_cast<std::size_t>(k)], encoding, key));
        if (frames.back().Reduced)
            Warn(c, p.Operands[0],
                 "sprite " + std::to_string(k) +
                     " has more colours than a GIF frame holds (256); they were reduced");
    }
    const bool repeat = mode == Anim_Loop || mode == Anim_Ping_Pong;
    const files::Bytes gif =
        On_File(out, [&] { return Encode_Gif(frames, scale, Delay_Hundredths(delay_ms), repeat); });
    Write_Output(c, out, gif);
    return Exit_Done;
}

} // namespace

const Command To_Gif_Command = {
    "to-gif",
    {"BANK", "OUT.gif"},
    {Format_Option("format", "the format of BANK: {}"),
     {.Name = "from",
      .Value = "A",
      .Help = "the first sprite of the range, {}",
      .Kind = Value_Kind::Integer,
      .Required = true,
      .Low = 0,
      .High = Bank_Size - 1},
     {.Name = "to",
      .Value = "B",
      .Help = "the last sprite of the range, {}, from A on, and a sprite of BANK",
      .Kind = Value_Kind::Integer,
      .Required = true,
      .Low = 0,
      .High = Bank_Size - 1},
     {.Name = "mode",
      .Value = "M",
      .Help = "{} (default forward)",
      .Kind = Value_Kind::Choice,
      .Words = {"forward", "reverse", "loop", "pingpong"}},
     {.Name = "speed",
      .Value = "N",
      .Help = "the number the window's speed field shows, {} (default 100): a frame lasts "
              "N + 1 milliseconds",
      .Kind = Value_Kind::Integer,
      .Low = 0,
      .High = 999},
     {.Name = "delay",
      .Value = "MS",
      .Help = "a frame lasts MS milliseconds, {}, instead (not with --speed)",
      .Kind = Value_Kind::Integer,
      .Low = 1,
      .High = 655350},
     Scale_Option()},
    R"(Writes the animation the window plays for sprites A to B as an animated GIF:
the frames in the order the play button of the mode shows them, each for the
time the window's timer gives it. Forward and reverse play once and stop on
their last frame; loop and ping-pong repeat for ever. Every frame is the
sprite's own width x height at the top left of a canvas the size of the
largest. In an ARGB1555 bank the pixels of the transparent colour are
transparent in the GIF. Colours are the words' 16-bit colours widened to 8
bits a channel (0xFFFF is white).
)",
    R"(A GIF counts delays in hundredths of a second: the delay is rounded to the
nearest, at least one. OUT.gif must be named .gif.
)",
    Run};

} // namespace pixmoor::tool
