/*
 * Helpers that the tool's commands share. Some build option declarations used by several commands,
 * and some turn parsed options into typed values. Others read, load and check bank and picture
 * files. Each file step runs inside On_File. Bank steps also run inside On_Bank, which adds to a
 * load error how many bytes a short bank lacks. Loading, converting and reading words also run
 * Check_Format, which tests whether the words look like the other pixel format and, as
 * --format-check says, warns, throws or stays silent.
 */
#include "tool/tool_cli.h"

#include "colour/colour.h"
#include "core/error.h"
#include "core/integer_text.h"
#include "files/file_kind.h"
#include "files/format_guess.h"
#include "pictures/colour_text.h"
#include "tool/tool_output.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>

namespace pixmoor::tool {

// Works byte by byte; the unsigned char cast keeps tolower defined for bytes above 127.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// A required choice between the two bank encodings; Encoding_Option turns the word back into a
// Pixel_Encoding.
Option_Declaration Format_Option(std::string_view name, std::string_view help) {
    return {.Name = name,
            .Value = "F",
            .Help = help,
            .Kind = Value_Kind::Choice,
            .Required = true,
            .Words = {"argb1555", "rgb565"}};
}

// The same choice, named format, and not required.
Option_Declaration Optional_Format_Option(std::string_view help) {
    Option_Declaration format = Format_Option("format", help);
    format.Required = false;
    return format;
}

Option_Declaration Scale_Option() {
    return {.Name = "scale",
            .Value = "K",
            .Help = "each sprite pixel as K x K picture pixels, {} (default 1)",
            .Kind = Value_Kind::Integer,
            .Low = 1,
            .High = pictures::Max_Sheet_Scale};
}

// Limits the value to a bank index, 0..Bank_Size-1; whether a given bank holds that index is left
// to Range_In.
Option_Declaration Range_Option(std::string_view name, std::string_view value,
                                std::string_view help, bool required) {
    return {.Name = name,
            .Value = value,
            .Help = help,
            .Kind = Value_Kind::Integer,
            .Required = required,
            .Low = 0,
            .High = Bank_Size - 1};
}

// Not required; Format_Check_Of reads its absence as warn.
Option_Declaration Format_Check_Option() {
    return {.Name = "format-check",
            .Value = "warn|error|off",
            .Help = "when the words of BANK look like the other format: warn (default) and go "
                    "on, fail (error), or say nothing (off)",
            .Kind = Value_Kind::Choice,
            .Words = {"warn", "error", "off"}};
}

Format_Check Format_Check_Of(const Parsed& p) {
    const std::string* check = p.Option("format-check");
    // Both a missing option and the word warn give Warn.
    if (!check || *check == "warn") return Format_Check::Warn;
    return *check == "error" ? Format_Check::Error : Format_Check::Off;
}

void Check_Range_Order(const Parsed& p) {
    const std::optional<int> first = Optional_Integer(p, "from");
    const std::optional<int> last = Optional_Integer(p, "to");
    // Only when both are given: --from 5 --to 3 is refused, --from 5 alone is not.
    if (first && last && *first > *last)
        throw Usage_Error("--from " + std::to_string(*first) + " comes after --to " +
                          std::to_string(*last));
}

Sprite_Range Range_In(const Parsed& p, int count, const std::string& bank) {
    Check_Range_Order(p);
    const std::optional<int> first = Optional_Integer(p, "from");
    const std::optional<int> last = Optional_Integer(p, "to");
    // Missing ends default to the whole bank, so with 10 sprites and only --from 4 the range is
    // 4..9. The third field records whether either bound was given.
    const Sprite_Range range{first.value_or(0), last.value_or(count - 1), first || last};
    // --to is reported before --from when both lie past the end. With a count of 0 any bound is
    // refused, and a range without bounds is 0..-1.
    for (const auto& [name, k] : {std::pair{"--to ", last}, std::pair{"--from ", first}})
        if (k && *k >= count)
            throw Usage_Error(name + std::to_string(*k) + ": " + bank + " holds " +
                              std::to_string(count) + " sprites (0.." + std::to_string(count - 1) +
                              ")");
    return range;
}

Pixel_Encoding Encoding_Option(const Parsed& p, std::string_view name) {
    // Any word but rgb565 reads as ARGB1555.
    return p.Required(name) == "rgb565" ? Pixel_Encoding::RGB565 : Pixel_Encoding::ARGB1555;
}

int Integer_Option(const Parsed& p, std::string_view name) {
    // std::stoi throws std::invalid_argument or std::out_of_range for text that is no int.
    return std::stoi(p.Required(name));
}

std::optional<int> Optional_Integer(const Parsed& p, std::string_view name) {
    if (p.Option(name)) return Integer_Option(p, name);
    return std::nullopt;
}

pictures::Sprite_Size Cell_Option(const Parsed& p) {
    // A size that does not parse gives a default Sprite_Size, not an error.
    return pictures::Parse_Size(p.Required("cell")).value_or(pictures::Sprite_Size{});
}

TColor Colour_Option(const Parsed& p, std::string_view name) {
    const std::string* value = p.Option(name);
    // A missing option and a colour that does not parse both give black.
    return value ? pictures::Colour_Of_Text(*value).value_or(clBlack) : clBlack;
}

void Warn(const Context& c, const std::string& file, const std::string& text) {
    // The file name and the text both pass through Escape_Text before they are printed.
    c.Err << Program << ": " << Escape_Text(file) << ": warning: " << Escape_Text(text) << "\n";
}

void Check_Picture_Name(const std::string& path, files::File_Kind kind) {
    // A name whose kind, judged by its name, matches passes; any other is refused, and the message
    // suggests the kind's first listed extension.
    if (files::Kind_Of_Name(path) == kind) return;
    const files::File_Kind_Row& row = files::File_Kind_Row_Of(kind);
    throw Usage_Error(path + ": the picture written is a " + std::string(row.Picture_Name) +
                      "; name it " + std::string(row.Extensions.front()));
}

void Check_Output_Name(const std::string& path, Output_Kind kind) {
    // Standard output has no name to check.
    if (path == Standard_Output) return;
    if (kind == Output_Kind::Picture) return Check_Picture_Name(path, files::File_Kind::Png);
    // Names of what no bank is, besides the kinds of file the table knows.
    static constexpr std::string_view not_banks[] = {".tga", ".webp", ".h", ".c", ".txt"};
    // Lower-cased, so .H and .TGA are caught too; a name without extension gives an empty string,
    // which matches nothing in the list.
    const std::string extension = Lower(std::filesystem::path(path).extension().string());
    const files::File_Kind named = files::Kind_Of_Name(path);
    // A known kind is refused only when it is not read as a bank, so bank names pass.
    const bool other_kind = named != files::File_Kind::Unknown &&
                            files::File_Kind_Row_Of(named).Reader != files::Kind_Reader::Bank_Load;
    if (other_kind ||
        std::find(std::begin(not_banks), std::end(not_banks), extension) != std::end(not_banks))
        throw Usage_Error(
            path + ": the file written is a bank, not a " + extension.substr(1) +
            " file; name it " +
            std::string(files::File_Kind_Row_Of(files::File_Kind::Bank).Extensions.front()));
}

files::Bytes Read_Picture(const std::string& path) {
    // The read is capped at Picture_File_Limit bytes.
    return On_File(
        path, [&] { return files::Read_File_Bytes(path, files::Picture_File_Limit, "pictures"); });
}

files::Bytes Read_Text(const std::string& path) {
    return On_File(path, [&] { return files::Read_Text_File(path); });
}

files::Bank_File_Read Read_Bank(const std::string& path) {
    return On_File(path, [&] { return files::Read_Bank_File(path); });
}

namespace {

// Runs a step on a bank file's bytes; a file that falls short of its count
// says by how much.
template <typename Step>
auto On_Bank(const std::string& path, std::span<const std::uint8_t> bytes, std::uint64_t file_size,
             Step&& step) {
    // On_Bank sits inside On_File, so the error rethrown with the shortfall is the one On_File
    // receives.
    return On_File(path, [&] {
        try {
            return step();
        } catch (const Error& e) {
            const auto shortfall = files::Shortfall_Of(bytes, file_size);
            // Without a shortfall, or with a count outside 1..Bank_Size, the original error is
            // rethrown unchanged.
            if (!shortfall || shortfall->Count == 0 || shortfall->Count > Bank_Size) throw;
            throw Error(std::string(e.what()) + " (its count of " +
                        std::to_string(shortfall->Count) + " sprites needs " +
                        std::to_string(shortfall->Needed) + " bytes, it has " +
                        std::to_string(shortfall->File_Size) + ")");
        }
    });
}

} // namespace

Loaded_Bank Load_Bank_Bytes(const std::string& path, const files::Bank_File_Read& file,
                            Pixel_Encoding encoding) {
    // Load_Fresh parses the bytes in the given encoding; On_Bank adds any shortfall to its error.
    return On_Bank(path, file.Bytes, file.File_Size,
                   [&] { return Load_Fresh(file.Bytes, encoding); });
}

namespace {

// Says so when the words of a file a load took look like the other format:
// a warning, or a failure when asked.
void Check_Format(const Context& c, const std::string& path, std::span<const std::uint8_t> file,
                  Pixel_Encoding encoding, Format_Check check = Format_Check::Warn) {
    // Off skips the guess entirely.
    if (check == Format_Check::Off) return;
    const std::optional<files::Format_Guess> guess = files::Other_Format_Guess(file, encoding);
    if (!guess) return;
    const std::string verdict = std::string("read as ") + files::Format_Name(encoding) +
                                ", but its words look like " +
                                files::Format_Name(*guess->Looks_Like) + ": " + guess->Reason;
    // With error the verdict becomes a File_Failure naming the file; otherwise it is a warning and
    // the command goes on.
    if (check == Format_Check::Error)
        throw File_Failure(path, verdict + " (if it is " + files::Format_Name(encoding) +
                                     " all the same, turn the format check off)");
    Warn(c, path, verdict);
}

} // namespace

files::Bank_Buffer Convert_Bank_File(const Context& c, const std::string& path, Pixel_Encoding from,
                                     Pixel_Encoding to) {
    // Opening first makes an unreadable file fail as a file error, before any conversion.
    files::Bank_Buffer buffer = On_File(path, [&] { return files::Bank_Buffer(path); });
    On_Bank(path, buffer.Bytes(), buffer.File_Size(), [&] {
        // Runs on the words before conversion, in the from encoding, and always at Warn.
        Check_Format(c, path, buffer.Bytes(), from);
        buffer.Cut(Convert_After_Load(buffer.Bytes(), from, to));
    });
    return buffer;
}

Loaded_Bank Load_Bank_File(const Context& c, const std::string& path, Pixel_Encoding encoding,
                           Format_Check check) {
    // The check follows the load, so a file that cannot load is reported as a load error, not as a
    // format warning.
    const files::Bank_File_Read file = Read_Bank(path);
    Loaded_Bank loaded = Load_Bank_Bytes(path, file, encoding);
    Check_Format(c, path, file.Bytes, encoding, check);
    return loaded;
}

files::Bank_Buffer Read_Bank_Words(const Context& c, const std::string& path,
                                   std::optional<Pixel_Encoding> encoding) {
    files::Bank_Buffer file = On_File(path, [&] { return files::Bank_Buffer(path); });
    // Only Checked_Count runs here; no sprites are loaded.
    On_Bank(path, file.Bytes(), file.File_Size(), [&] { files::Checked_Count(file.Bytes()); });
    // Without an encoding the words are not compared with either format.
    if (encoding) Check_Format(c, path, file.Bytes(), *encoding);
    return file;
}

void Write_Output(const Context& c, const std::string& path, std::span<const std::uint8_t> bytes) {
    Output_File output(c, path, bytes);
    output.Place();
}

std::string Base_Name(const std::string& path) {
    // The last path component: banks/hero.bin gives hero.bin.
    return std::filesystem::path(path).filename().string();
}

} // namespace pixmoor::tool
