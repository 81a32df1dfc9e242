// pixmoor-tool textconv: a bank as text for git's diff, one line per sprite
// row, so that a change of one pixel is a change of one line.

#include "tool/tool_cli.h"

#include "files/format_guess.h"
#include "tool/bank_records.h"

#include <string>

namespace pixmoor::tool {

namespace {

// The first line. Without --format the format check's verdict, but not its
// reason: its numbers would change with most edits.
std::string Heading(const Parsed& p, std::span<const std::uint8_t> file, int count) {
    std::string format;
    if (p.Option("format")) {
        format = std::string(files::Format_Name(Encoding_Option(p, "format"))) + " (given)";
    } else {
        const auto looks_like = files::Guess_Format(file).Looks_Like;
        format = looks_like
                     ? std::string(files::Format_Name(*looks_like)) + " (as the format check finds)"
                     : "format unknown (the format check cannot tell)";
    }
    return "pixmoor bank, " + format + ", " + std::to_string(count) + " sprites\n";
}

int Run(const Parsed& p, const Context& c) {
    const std::string& path = p.Operands[0];
    const std::optional<Pixel_Encoding> encoding =
        p.Option("format") ? std::optional(Encoding_Option(p, "format")) : std::nullopt;
    const files::Bank_Buffer file = Read_Bank_Words(c, path, encoding);
    const Bank_Records bank(file.Bytes());
    static constexpr char digits[] = "0123456789abcdef";
    // Written a few sprites at a time: the whole text of a full bank is
    // almost 3 MB, whose first touch would cost more than writing it.
    constexpr std::size_t Chunk = 64 * 1024;
    std::string text = Heading(p, file.Bytes(), bank.Count());
    text.reserve(Chunk + Sprite_Edge * (8 + 5 * Sprite_Edge) + 32);
    for (int k = 0; k < bank.Count(); ++k) {
        if (text.size() >= Chunk) {
            c.Out.write(text.data(), static_cast<std::streamsize>(text.size()));
            text.clear();
        }
        const files::Record_Size size = bank.Size(k);
        text += "sprite " + std::to_string(k) + ": " + std::to_string(size.Wide) + "x" +
                std::to_string(size.Height) + "\n";
        for (int y = 0; y < size.Height; ++y) {
            // Rows are indented: git takes the unindented sprite line as the
            // heading of a change.
            text += "  ";
            text += digits[y / 10];
            text += digits[y % 10];
            text += ":";
            for (int x = 0; x < size.Wide; ++x) {
                const std::uint16_t w = bank.Word(k, x, y);
                const char word[5] = {' ', digits[w >> 12], digits[(w >> 8) & 15],
                                      digits[(w >> 4) & 15], digits[w & 15]};
                text.append(word, sizeof word);
            }
            text += "\n";
        }
    }
    c.Out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return Exit_Done;
}

} // namespace

const Command Textconv_Command = {
    "textconv",
    {"BANK"},
    {Optional_Format_Option("the format of BANK: {} (default: as the format check finds)")},
    R"(Writes BANK as text on standard output, for git's textconv: a first line
with the format and the number of sprites, then for every sprite a line
"sprite N: WxH" and its rows within that size, each row's pixel words in
hex after its number. A change of one pixel changes one line, and git shows
the sprite's line as the heading of the change. Without --format, the
format check (see info) names the format in the first line; the words are
the file's either way.
)",
    "",
    Run};

} // namespace pixmoor::tool
