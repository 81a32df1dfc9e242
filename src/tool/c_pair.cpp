/*
 * Holds the steps that to-c and to-lvgl share when they write a bank as a header and C file pair.
 * C_Pair_Of turns OUT into both names. Check_Bank_Name and Key_Option check options.
 * Read_Bank_Written loads the bank and gathers its range, its names enum and the words a save
 * writes. Once both texts are built, Mark_Pair must run before Write_Pair, since the mark hashes
 * the finished texts. Write_Pair puts the C file in place first and gives it back its old content
 * if the header then fails.
 */
#include "tool/c_pair.h"

#include "core/hex_text.h"
#include "tool/bank_steps.h"
#include "tool/sprite_names.h"
#include "tool/tool_output.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace pixmoor::tool {

namespace {

// The span borrows the string's buffer, so the string must outlive every use of the span.
std::span<const std::uint8_t> As_Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The content a failed run puts back, when the old file is a regular one.
std::optional<files::Bytes> Old_Content(const std::string& path) {
    constexpr std::size_t limit = 64 * 1024 * 1024; // far above the largest C file written
    try {
        // Any Error from the read, such as a missing or oversized file, gives nullopt, and
        // Write_Pair then falls back to removing the file or leaving it.
        return files::Read_File_Bytes(path, limit, "C files");
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

C_Pair_Paths C_Pair_Of(const std::string& out) {
    // OUT with or without .c or .h: the path of both files but the extension.
    std::filesystem::path path(out);
    const std::string extension = Lower(path.extension().string());
    // The extension is compared in lower case, so "gen/hero.C" gives the stem "gen/hero".
    // "gen/hero.txt" stays whole, giving "gen/hero.txt.h" and "gen/hero.txt.c".
    const std::string stem =
        extension == ".c" || extension == ".h" ? path.replace_extension().string() : out;
    C_Pair_Paths paths;
    paths.Header_Path = stem + ".h";
    paths.Header_File = Base_Name(paths.Header_Path);
    paths.Source_File = Base_Name(stem + ".c");
    paths.Stem_Name = Base_Name(stem);
    if (paths.Stem_Name.empty() || paths.Stem_Name == "." || paths.Stem_Name == "..")
        throw Usage_Error("OUT: \"" + out +
                          "\" names a folder; give the files' name too, such as gen/hero");
    if (!Is_Plain_File_Name(paths.Header_File) || paths.Header_File == ".h")
        throw Usage_Error("OUT: \"" + paths.Header_File +
                          "\" is not a name a C file can include (letters, digits, ., -, _ "
                          "and +)");
    return paths;
}

void Check_Bank_Name(const std::string& name, std::size_t limit) {
    if (!Is_C_Name(name))
        throw Usage_Error("--name: \"" + name +
                          "\" is not a C name (a letter, then letters, digits and _)");
    if (name.size() > limit)
        throw Usage_Error("--name: " + Quote_Text(name) + " is longer than " +
                          std::to_string(limit) + " characters");
}

// The mark is a hash of both texts, so a run that writes the same files
// writes the same mark.
void Mark_Pair(C_Files& files, const std::string& name, const C_Pair_Paths& paths,
               std::string_view command) {
    // This is 32-bit FNV-1a run over the header and then the source as one stream. It hashes the
    // texts before either insertion below, so neither the define nor the check is part of the
    // mark.
    std::uint32_t hash = 2166136261u;
    for (const std::string* text : {&files.Header, &files.Source})
        for (const char c : *text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    const std::string mark = "0x" + Hex_Digits(hash, 8) + "u";
    const std::string macro = Upper(name) + "_STAMP";

    const std::string define = "/* The mark of the run of pixmoor-tool that wrote this file and " +
                               paths.Source_File + ". */\n#define " + macro + " " + mark + "\n\n";
    // The last #endif closes the include guard, so the define lands inside the guard; without one,
    // the define is appended at the end.
    const std::size_t guard_end = files.Header.rfind("#endif");
    files.Header.insert(guard_end == std::string::npos ? files.Header.size() : guard_end, define);

    const std::string include = "#include \"" + paths.Header_File + "\"\n";
    // The check goes right after the header's include, where the macro is already defined; without
    // that include it goes first in the file.
    const std::size_t after = files.Source.find(include);
    const std::string check = "\n#if !defined(" + macro + ") || " + macro + " != " + mark +
                              "\n#error \"" + paths.Header_File + " and " + paths.Source_File +
                              " are from different runs of pixmoor-tool " + std::string(command) +
                              ": run it again\"\n#endif\n";
    files.Source.insert(after == std::string::npos ? 0 : after + include.size(), check);
}

// A kill between the two leaves a new C file that refuses the old header.
// Should the header then fail, the C file gets back what it held.
void Write_Pair(const Context& c, const C_Pair_Paths& paths, const C_Files& files) {
    const std::string source_path =
        std::filesystem::path(paths.Header_Path).replace_extension(".c").string();
    // Whether the C file exists and what it holds are read before anything is placed, because
    // placing the new C file replaces both. lstat counts a symbolic link as existing.
    struct stat info {};
    const bool source_existed = ::lstat(source_path.c_str(), &info) == 0;
    const std::optional<files::Bytes> old_source = Old_Content(source_path);
    Output_File header(c, paths.Header_Path, As_Bytes(files.Header));
    Output_File source(c, source_path, As_Bytes(files.Source));
    source.Place();
    try {
        header.Place();
    } catch (...) {
        // Readable old content is written back, and a C file that did not exist before is removed;
        // otherwise the new C file stays. The header's error is then rethrown.
        if (old_source)
            Write_Output(c, source_path, *old_source);
        else if (!source_existed)
            ::unlink(source_path.c_str());
        throw;
    }
}

std::string Sprite_Names_Enum(const Parsed& p, const std::string& bank_name, int count,
                              const Sprite_Range& range) {
    const std::string* path = p.Option("names");
    if (!path) return "";
    // Each enum constant is the bank name, an underscore and the sprite's name, so the sprite
    // names get 63 minus that prefix. For the bank "hero", that is 63 - 4 - 1 = 58.
    constexpr std::size_t distinct = 63;
    const files::Bytes text = Read_Text(*path);
    const std::vector<Sprite_Name> names = On_File(*path, [&] {
        return Read_Sprite_Names(
            std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), count,
            distinct - bank_name.size() - 1);
    });
    return Names_Enum(Lower(bank_name), names, range.First, range.Last);
}

std::optional<TColor> Key_Option(const Parsed& p, Pixel_Encoding encoding) {
    if (!p.Option("key")) return std::nullopt;
    if (encoding != Pixel_Encoding::RGB565)
        throw Usage_Error("--key: an ARGB1555 bank marks its transparent pixels itself; "
                          "--key is for rgb565");
    return Colour_Option(p, "key");
}

Bank_Written Read_Bank_Written(const Parsed& p, const Context& c, Pixel_Encoding encoding,
                               const std::string& bank_name) {
    const std::string& path = p.Operands[0];
    Bank_Written bank;
    // The order matters: the range needs the sprite count, and the names enum needs the range.
    bank.Loaded = Load_Bank_File(c, path, encoding, Format_Check_Of(p));
    bank.Range = Range_In(p, bank.Loaded.Bank.Count(), path);
    bank.Names_Enum = Sprite_Names_Enum(p, bank_name, bank.Loaded.Bank.Count(), bank.Range);
    bank.Words = Save_After_Load(bank.Loaded.Bank, encoding);
    return bank;
}

std::vector<Option_Declaration> With_Range_And_Names(std::vector<Option_Declaration> own) {
    // These four options are appended after the command's own options, in this order.
    for (Option_Declaration& o : std::vector<Option_Declaration>{
             Range_Option("from", "A", "the first sprite written, {} (default 0)", false),
             Range_Option("to", "B", "the last sprite written, {} (default the last of BANK)",
                          false),
             {.Name = "names",
             .Value = "FILE",
             .Help = "names for sprites: lines \"INDEX NAME\" (C names), which become an enum "
                     "of name_NAME constants"},
             Format_Check_Option()})
        own.push_back(std::move(o));
    return own;
}

std::string Percent_Less(std::size_t part, std::size_t whole) {
    // This rounds 100 * (whole - part) / whole half up. For part 1 and whole 3, (400 + 3) / 6 =
    // 67, so the result is "67 % less".
    return std::to_string((200 * (whole - part) + whole) / (2 * whole)) + " % less";
}

} // namespace pixmoor::tool
