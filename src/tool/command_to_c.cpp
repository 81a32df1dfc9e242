// pixmoor-tool to-c: a bank as a C header and C file for the firmware.

#include "tool/tool_cli.h"

#include "core/hex_text.h"
#include "tool/bank_steps.h"
#include "tool/c_files.h"
#include "tool/tool_output.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace pixmoor::tool {

namespace {

// Longest --name: its longest macro (NAME_TRANSPARENT_WORD) stays within the
// 63 characters that C99 compilers tell apart.
constexpr std::size_t Name_Limit = 40;
// Longest --section, far above any linker script's names.
constexpr std::size_t Section_Limit = 64;

// Sections a linker fills with zeros or leaves unset (.bss, .sbss, .tbss,
// .noinit, their .bss.name and .ram.bss forms, COMMON): const data with
// values cannot go there.
bool Holds_No_Values(const std::string& section) {
    const std::string lower = Lower(section);
    if (lower == "common") return true;
    std::size_t start = 0;
    while (start <= lower.size()) {
        const std::size_t end = std::min(lower.find('.', start), lower.size());
        std::string_view part = std::string_view(lower).substr(start, end - start);
        while (!part.empty() && part.front() == '_')
            part.remove_prefix(1);
        for (const std::string_view kind : {"bss", "sbss", "tbss", "noinit", "no_init"})
            if (part.substr(0, kind.size()) == kind &&
                (part.size() == kind.size() ||
                 !std::isalpha(static_cast<unsigned char>(part[kind.size()]))))
                return true;
        start = end + 1;
    }
    return false;
}

// OUT with or without .c or .h: the path of both files but the extension.
std::string Stem_Of(const std::string& out) {
    std::filesystem::path path(out);
    const std::string extension = Lower(path.extension().string());
    return extension == ".c" || extension == ".h" ? path.replace_extension().string() : out;
}

std::span<const std::uint8_t> As_Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The two files carry one mark of their run, which the C file checks
// against its header: a pair from two runs (one cut short) does not compile
// together, and the compiler names the mismatch. The mark is a hash of both
// texts, so a run that writes the same files writes the same mark.
void Mark_Pair(C_Files& files, const std::string& name, const std::string& header_file,
               const std::string& source_file) {
    std::uint32_t hash = 2166136261u;
    for (const std::string* text : {&files.Header, &files.Source})
        for (const char c : *text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    const std::string mark = "0x" + Hex_Digits(hash, 8) + "u";
    const std::string macro = Upper(name) + "_STAMP";

    const std::string define = "/* The mark of the run of pixmoor-tool that wrote this file and " +
                               source_file + ". */\n#define " + macro + " " + mark + "\n\n";
    const std::size_t guard_end = files.Header.rfind("#endif");
    files.Header.insert(guard_end == std::string::npos ? files.Header.size() : guard_end, define);

    const std::string include = "#include \"" + header_file + "\"\n";
    const std::size_t after = files.Source.find(include);
    const std::string check = "\n#if !defined(" + macro + ") || " + macro + " != " + mark +
                              "\n#error \"" + header_file + " and " + source_file +
                              " are from different runs of pixmoor-tool to-c: run it again\"\n"
                              "#endif\n";
    files.Source.insert(after == std::string::npos ? 0 : after + include.size(), check);
}

// The content a failed run puts back, when the old file is a regular one.
std::optional<files::Bytes> Old_Content(const std::string& path) {
    constexpr std::size_t limit = 64 * 1024 * 1024; // far above the largest C file written
    try {
        return files::Read_File_Bytes(path, limit, "C files");
    } catch (const Error&) {
        return std::nullopt;
    }
}

// Both files are written in full before either is put in place; then the C
// file goes first, so that a kill between the two leaves a new C file that
// refuses the old header. Should the header then fail, the C file gets back
// what it held, so that a failure leaves both files as they were.
void Write_Both(const Context& c, const std::string& header_path, const C_Files& files) {
    const std::string source_path =
        std::filesystem::path(header_path).replace_extension(".c").string();
    struct stat info {};
    const bool source_existed = ::lstat(source_path.c_str(), &info) == 0;
    const std::optional<files::Bytes> old_source = Old_Content(source_path);
    Output_File header(c, header_path, As_Bytes(files.Header));
    Output_File source(c, source_path, As_Bytes(files.Source));
    source.Place();
    try {
        header.Place();
    } catch (...) {
        if (old_source)
            Write_Output(c, source_path, *old_source);
        else if (!source_existed)
            ::unlink(source_path.c_str());
        throw;
    }
}

std::string Percent_Less(std::size_t part, std::size_t whole) {
    return std::to_string((200 * (whole - part) + whole) / (2 * whole)) + " % less";
}

int Run(const Parsed& p, const Context& c) {
    C_Options options;
    options.Encoding = Encoding_Option(p, "format");
    options.Name = p.Required("name");
    if (!Is_C_Name(options.Name))
        throw Usage_Error("--name: \"" + options.Name +
                          "\" is not a C name (a letter, then letters, digits and _)");
    if (options.Name.size() > Name_Limit)
        throw Usage_Error("--name: " + Quote_Text(options.Name) + " is longer than " +
                          std::to_string(Name_Limit) + " characters");
    if (const std::string* order = p.Option("byte-order"))
        options.Order = *order == "be" ? Byte_Order::Big : Byte_Order::Little;
    if (const std::string* layout = p.Option("layout"))
        options.Layout = *layout == "packed" ? C_Layout::Packed : C_Layout::Padded;
    if (const std::string* section = p.Option("section")) {
        if (!Is_Section_Name(*section))
            throw Usage_Error("--section: \"" + *section +
                              "\" is not a section name (letters, digits, ., _ and $)");
        if (section->size() > Section_Limit)
            throw Usage_Error("--section: " + Quote_Text(*section) + " is longer than " +
                              std::to_string(Section_Limit) + " characters");
        if (Holds_No_Values(*section))
            throw Usage_Error("--section: \"" + *section +
                              "\" is for zero-initialised or uninitialised data; the pixel "
                              "words need a section that holds their values");
        options.Section = *section;
    }
    if (const auto align = Optional_Integer(p, "align")) {
        if ((*align & (*align - 1)) != 0)
            throw Usage_Error("--align: " + std::to_string(*align) + " is not a power of two");
        options.Align = *align;
    }
    std::optional<TColor> key;
    if (p.Option("key")) {
        if (options.Encoding != Pixel_Encoding::RGB565)
            throw Usage_Error("--key: an ARGB1555 bank marks its transparent pixels itself; "
                              "--key is for rgb565");
        key = Colour_Option(p, "key");
    }
    const std::string stem = Stem_Of(p.Operands[1]);
    const std::string header_path = stem + ".h";
    options.Header_File = Base_Name(header_path);
    options.Source_File = Base_Name(stem + ".c");
    const std::string stem_name = Base_Name(stem);
    if (stem_name.empty() || stem_name == "." || stem_name == "..")
        throw Usage_Error("OUT: \"" + p.Operands[1] +
                          "\" names a folder; give the files' name too, such as gen/hero");
    if (!Is_Plain_File_Name(options.Header_File) || options.Header_File == ".h")
        throw Usage_Error("OUT: \"" + options.Header_File +
                          "\" is not a name a C file can include (letters, digits, ., -, _ "
                          "and +)");

    const std::string& path = p.Operands[0];
    options.Bank_File = Base_Name(path);
    const Loaded_Bank loaded = Load_Bank_File(c, path, options.Encoding);
    options.Transp_565 = loaded.Bank.Transp_565;
    options.Has_Transparent = loaded.Has_Transparent;
    if (key) {
        options.Transp_565 = Color_To_RGB565(*key);
        options.Has_Key = true;
    }
    // The words of the file as the window saves this bank again: for a file
    // the window wrote, its own words.
    const files::Bytes bank_file = Save_After_Load(loaded.Bank, options.Encoding);
    C_Files files = Make_C_Files(bank_file, loaded.Bank.Sprites, options);
    Mark_Pair(files, options.Name, options.Header_File, options.Source_File);
    Write_Both(c, header_path, files);

    const Layout_Bytes bytes = Pixel_Bytes(loaded.Bank.Sprites);
    const bool packed = options.Layout == C_Layout::Packed;
    c.Out << "Wrote " << options.Header_File << " and " << options.Source_File << ": "
          << loaded.Bank.Count() << (loaded.Bank.Count() == 1 ? " sprite" : " sprites") << ", "
          << (packed ? "packed" : "padded") << " layout.\n"
          << "Pixel words: padded layout " << bytes.Padded << " bytes, packed layout "
          << bytes.Packed << " bytes (" << Percent_Less(bytes.Packed, bytes.Padded) << ").\n";
    return Exit_Done;
}

} // namespace

const Command To_C_Command = {
    "to-c",
    {"BANK", "OUT"},
    {Format_Option("format", "the format of BANK: {}"),
     {.Name = "name",
      .Value = "NAME",
      .Help = "the stem of the names: a letter, then letters, digits and _",
      .Required = true},
     {.Name = "layout",
      .Value = "padded|packed",
      .Help = "padded (default): every sprite keeps its 32 x 32 words, stride 32; packed: only "
              "its width x height words, stride its width",
      .Kind = Value_Kind::Choice,
      .Words = {"padded", "packed"}},
     {.Name = "byte-order",
      .Value = "le|be",
      .Help = "le (default): the words as in the file; be: the two bytes of every pixel word "
              "swapped, for displays that take the high byte first",
      .Kind = Value_Kind::Choice,
      .Words = {"le", "be"}},
     {.Name = "section",
      .Value = "SECTION",
      .Help = "put the pixel words in this linker section (GCC, Clang)"},
     {.Name = "align",
      .Value = "N",
      .Help = "align the pixel words to N bytes, a power of two in {} (GCC, Clang)",
      .Kind = Value_Kind::Integer,
      .Low = 1,
      .High = 65536},
     {.Name = "key",
      .Value = "RRGGBB",
      .Help = "rgb565 only: the key colour that NAME_TRANSPARENT_WORD and NAME_TRANSPARENT_RGB "
              "name (default 000000, black)",
      .Kind = Value_Kind::Colour}},
    R"(Writes the bank as C99 for the firmware: OUT.h with the declarations and
macros, and OUT.c with the data (OUT may end in .c or .h). Compile OUT.c once
into the firmware and include OUT.h wherever the sprites are used.

OUT.h defines NAME_FORMAT, NAME_BYTES_SWAPPED, NAME_HAS_TRANSPARENT,
NAME_TRANSPARENT_WORD, NAME_TRANSPARENT_RGB, NAME_COUNT, NAME_PACKED,
NAME_STRIDE (padded layout only) and NAME_PIXEL_WORDS, and declares
name_sprites[NAME_COUNT], one pixmoor_sprite (width, height, stride, pixels)
per sprite, and name_pixels, the pixel words. Macros are NAME in upper case,
arrays in lower case. All data is const. The tool prints the bytes of the
pixel words in each layout.
)",
    "",
    Run};

} // namespace pixmoor::tool
