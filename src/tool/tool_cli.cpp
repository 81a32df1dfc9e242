#include "tool/tool_cli.h"

#include "colour/colour.h"
#include "core/error.h"
#include "core/integer_text.h"
#include "files/format_guess.h"
#include "tool/bank_report.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>

namespace pixmoor::tool {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

Pixel_Encoding Encoding_Option(const Parsed& p, std::string_view name) {
    const std::string& value = p.Required(name);
    if (const auto encoding = files::Encoding_Named(value)) return *encoding;
    throw Usage_Error("--" + std::string(name) + ": \"" + value +
                      "\" is neither argb1555 nor rgb565");
}

int Integer_Option(const std::string& value, std::string_view name, int low, int high) {
    std::int32_t n = 0;
    try {
        n = Read_Integer(value);
    } catch (const Error& e) {
        throw Usage_Error("--" + std::string(name) + ": " + e.what());
    }
    if (n < low || n > high)
        throw Usage_Error("--" + std::string(name) + ": " + std::to_string(n) + " is outside " +
                          std::to_string(low) + ".." + std::to_string(high));
    return n;
}

std::optional<int> Optional_Integer(const Parsed& p, std::string_view name, int low, int high) {
    if (const std::string* value = p.Option(name)) return Integer_Option(*value, name, low, high);
    return std::nullopt;
}

Sprite_Size Cell_Option(const Parsed& p) {
    const std::string& value = p.Required("cell");
    const auto x = Lower(value).find('x');
    if (x == std::string::npos)
        throw Usage_Error("--cell: \"" + value + "\" is not WIDTHxHEIGHT, such as 16x16");
    return {Integer_Option(value.substr(0, x), "cell", 1, Sprite_Edge),
            Integer_Option(value.substr(x + 1), "cell", 1, Sprite_Edge)};
}

TColor Colour_Option(const Parsed& p, std::string_view name) {
    const std::string* value = p.Option(name);
    if (!value) return clBlack;
    std::string_view hex = *value;
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (const auto colour = Colour_Of_Text(hex)) return *colour;
    throw Usage_Error("--" + std::string(name) + ": \"" + *value + "\" is not RRGGBB");
}

void Warn(const Context& c, const std::string& file, const std::string& text) {
    c.Err << Program << ": " << file << ": warning: " << text << "\n";
}

void Check_Output_Name(const std::string& path, Output_Kind kind) {
    const std::string extension = Lower(std::filesystem::path(path).extension().string());
    if (kind == Output_Kind::Picture) {
        if (extension != ".png")
            throw Usage_Error(path + ": the picture written is a PNG; name it .png");
        return;
    }
    static constexpr std::string_view not_banks[] = {".png",  ".bmp", ".gif",  ".jpg",
                                                     ".jpeg", ".tga", ".webp", ".h",
                                                     ".c",    ".txt", ".spr",  ".fnt"};
    if (std::find(std::begin(not_banks), std::end(not_banks), extension) != std::end(not_banks))
        throw Usage_Error(path + ": the file written is a bank, not a " + extension.substr(1) +
                          " file; name it .bin");
}

files::Bytes Read_Picture(const std::string& path) {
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
auto On_Bank(const std::string& path, const files::Bank_File_Read& file, Step&& step) {
    return On_File(path, [&] {
        try {
            return step();
        } catch (const Error& e) {
            const auto shortfall = files::Shortfall_Of(file.Bytes, file.File_Size);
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
    return On_Bank(path, file, [&] { return Load_Fresh(file.Bytes, encoding); });
}

namespace {

// Says so when the words of a file a load took look like the other format.
void Check_Format(const Context& c, const std::string& path, const files::Bytes& file,
                  Pixel_Encoding encoding) {
    const files::Format_Guess guess = files::Guess_Format(file);
    if (guess.Looks_Like && *guess.Looks_Like != encoding)
        Warn(c, path,
             std::string("read as ") + files::Format_Name(encoding) + ", but its words look like " +
                 files::Format_Name(*guess.Looks_Like) + ": " + guess.Reason);
}

} // namespace

files::Bytes Convert_Bank_File(const Context& c, const std::string& path, Pixel_Encoding from,
                               Pixel_Encoding to) {
    files::Bank_File_Read file = Read_Bank(path);
    On_Bank(path, file, [&] {
        Check_Format(c, path, file.Bytes, from);
        Convert_After_Load(file.Bytes, from, to);
    });
    return std::move(file.Bytes);
}

Loaded_Bank Load_Bank_File(const Context& c, const std::string& path, Pixel_Encoding encoding) {
    const files::Bank_File_Read file = Read_Bank(path);
    Loaded_Bank loaded = Load_Bank_Bytes(path, file, encoding);
    Check_Format(c, path, file.Bytes, encoding);
    return loaded;
}

// Outputs are build products: like cp and compilers, the tool leaves flushing
// them to disk to the system, which saves most of a conversion's time. The
// temporary file and the rename still leave nothing behind on a failure.
class Unflushed_Writer : public files::File_Writer {
  public:
    int Flush(int) override { return 0; }
};

void Write_Output(const Context& c, const std::string& path, std::span<const std::uint8_t> bytes) {
    Unflushed_Writer unflushed;
    try {
        files::Replace_File(path, bytes, c.Services.Writer ? *c.Services.Writer : unflushed);
    } catch (const Error& e) {
        throw File_Failure(path, std::string("cannot write: ") + e.what());
    }
}

std::string Base_Name(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace pixmoor::tool
