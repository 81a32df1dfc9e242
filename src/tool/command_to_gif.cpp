// pixmoor-tool to-gif: the animation the window plays for a range, as an
// animated GIF.

#include "tool/tool_cli.h"

#include "core/animation.h"
#include "pictures/gif_encoder.h"

#include <algorithm>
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

int Run(const Parsed& p, const Context& c) {
    const Pixel_Encoding encoding = Encoding_Option(p, "format");
    Check_Range_Order(p);
    const std::int32_t mode = Mode_Option(p);
    if (p.Option("speed") && p.Option("delay"))
        throw Usage_Error("--speed and --delay both set the delay; give one");
    const int speed = Optional_Integer(p, "speed").value_or(100);
    const int delay_ms = Optional_Integer(p, "delay").value_or(Timer_Interval_Of(speed));
    const int scale = Optional_Integer(p, "scale").value_or(1);
    const std::string& out = p.Operands[1];
    Check_Picture_Name(out, files::File_Kind::Gif);

    const Loaded_Bank loaded = Load_Bank_File(c, p.Operands[0], encoding);
    const int count = loaded.Bank.Count();
    const Sprite_Range range = Range_In(p, count, p.Operands[0]);
    const int start = range.First, end = range.Last;
    std::optional<std::uint16_t> key;
    if (encoding == Pixel_Encoding::ARGB1555 && loaded.Has_Transparent)
        key = loaded.Bank.Transp_565;

    std::vector<pictures::Frame_Picture> frames;
    for (const int k : Frames_Shown(mode, start, end, count)) {
        frames.push_back(
            pictures::Make_Frame(loaded.Bank.Sprites[static_cast<std::size_t>(k)], encoding, key));
        if (frames.back().Reduced)
            Warn(c, p.Operands[0],
                 "sprite " + std::to_string(k) +
                     " has more colours than a GIF frame holds (256); they were reduced");
    }
    const bool repeat = mode == Anim_Loop || mode == Anim_Ping_Pong;
    const files::Bytes gif = On_File(out, [&] {
        return pictures::Encode_Gif(frames, scale, Delay_Hundredths(delay_ms), repeat);
    });
    Write_Output(c, out, gif);
    return Exit_Done;
}

} // namespace

const Command To_Gif_Command = {
    "to-gif",
    {"BANK", "OUT.gif"},
    {Format_Option("format", "the format of BANK: {}"),
     Range_Option("from", "A", "the first sprite of the range, {}", true),
     Range_Option("to", "B", "the last sprite of the range, {}, from A on, and a sprite of BANK",
                  true),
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
