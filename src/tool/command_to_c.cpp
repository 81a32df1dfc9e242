// pixmoor-tool to-c: a bank as a C header and C file for the firmware.

#include "tool/tool_cli.h"

#include "tool/bank_steps.h"
#include "tool/c_files.h"

#include <filesystem>
#include <optional>

namespace pixmoor::tool {

namespace {

// OUT with or without .c or .h: the path of both files but the extension.
std::string Stem_Of(const std::string& out) {
    std::filesystem::path path(out);
    const std::string extension = Lower(path.extension().string());
    return extension == ".c" || extension == ".h" ? path.replace_extension().string() : out;
}

std::span<const std::uint8_t> As_Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The header goes in place first. Should the C file then fail, the header
// gets back what it held, so that a failure leaves both files as they were.
void Write_Both(const Context& c, const std::string& header_path, const C_Files& files) {
    const std::string source_path =
        std::filesystem::path(header_path).replace_extension(".c").string();
    std::optional<files::Bytes> old_header;
    if (std::filesystem::is_regular_file(header_path))
        old_header = On_File(header_path, [&] {
            return files::Read_File_Bytes(header_path, files::Text_File_Limit, "C headers");
        });
    Write_Output(c, header_path, As_Bytes(files.Header));
    try {
        Write_Output(c, source_path, As_Bytes(files.Source));
    } catch (...) {
        std::error_code ignored;
        if (old_header)
            Write_Output(c, header_path, *old_header);
        else
            std::filesystem::remove(header_path, ignored);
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
    if (const std::string* order = p.Option("byte-order")) {
        const std::string lower = Lower(*order);
        if (lower != "le" && lower != "be")
            throw Usage_Error("--byte-order: \"" + *order + "\" is neither le nor be");
        options.Order = lower == "be" ? Byte_Order::Big : Byte_Order::Little;
    }
    if (const std::string* layout = p.Option("layout")) {
        const std::string lower = Lower(*layout);
        if (lower != "padded" && lower != "packed")
            throw Usage_Error("--layout: \"" + *layout + "\" is neither padded nor packed");
        options.Layout = lower == "packed" ? C_Layout::Packed : C_Layout::Padded;
    }
    if (const std::string* section = p.Option("section")) {
        if (!Is_Section_Name(*section))
            throw Usage_Error("--section: \"" + *section +
                              "\" is not a section name (letters, digits, ., _ and $)");
        options.Section = *section;
    }
    if (const auto align = Optional_Integer(p, "align", 1, 65536)) {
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
    const C_Files files = Make_C_Files(bank_file, loaded.Bank.Sprites, options);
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
    {"format", "name", "byte-order", "layout", "section", "align", "key"},
    "to-c BANK OUT --format F --name NAME [--layout padded|packed] [--byte-order le|be]\n"
    "       [--section SECTION] [--align N] [--key RRGGBB]",
    R"(Usage: pixmoor-tool to-c BANK OUT --format argb1555|rgb565 --name NAME
                         [--layout padded|packed] [--byte-order le|be]
                         [--section SECTION] [--align N] [--key RRGGBB]

Writes the bank as C99 for the firmware: OUT.h with the declarations and
macros, and OUT.c with the data (OUT may end in .c or .h). Compile OUT.c once
into the firmware and include OUT.h wherever the sprites are used.

OUT.h defines NAME_FORMAT, NAME_BYTES_SWAPPED, NAME_HAS_TRANSPARENT,
NAME_TRANSPARENT_WORD, NAME_TRANSPARENT_RGB, NAME_COUNT, NAME_PACKED,
NAME_STRIDE (padded layout only) and NAME_PIXEL_WORDS, and declares
name_sprites[NAME_COUNT], one pixmoor_sprite (width, height, stride, pixels)
per sprite, and name_pixels, the pixel words. Macros are NAME in upper case,
arrays in lower case. All data is const. The tool prints the bytes of the
pixel words in each layout.

Options:
  --format F          the format of BANK: argb1555 or rgb565
  --name NAME         the stem of the names: a letter, then letters, digits
                      and _
  --layout L          padded (default): every sprite keeps its 32 x 32 words,
                      stride 32; packed: only its width x height words, stride
                      its width
  --byte-order le|be  le (default): the words as in the file; be: the two
                      bytes of every pixel word swapped, for displays that
                      take the high byte first
  --section SECTION   put the pixel words in this linker section (GCC, Clang)
  --align N           align the pixel words to N bytes, a power of two
                      (GCC, Clang)
  --key RRGGBB        rgb565 only: the key colour that NAME_TRANSPARENT_WORD
                      and NAME_TRANSPARENT_RGB name (default 000000, black)
)",
    Run};

} // namespace pixmoor::tool
