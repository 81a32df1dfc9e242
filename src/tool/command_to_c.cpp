// pixmoor-tool to-c: a bank as a C header and C file for the firmware.

#include "tool/tool_cli.h"

#include "tool/bank_steps.h"
#include "tool/c_files.h"
#include "tool/c_pair.h"

#include <algorithm>
#include <optional>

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
    // Section names are compared in lower case, so ".BSS" and ".NoInit" are caught as well.
    const std::string lower = Lower(section);
    // COMMON counts only as the whole name, not as a part between dots.
    if (lower == "common") return true;
    std::size_t start = 0;
    // Walks the parts between dots; start may equal the size so the last part is read even when
    // empty, as after a trailing dot. For ".ram.bss" the parts are "", "ram" and "bss", and the
    // last one matches.
    while (start <= lower.size()) {
        // find gives npos for the last part, and std::min turns that into the end of the name.
        const std::size_t end = std::min(lower.find('.', start), lower.size());
        std::string_view part = std::string_view(lower).substr(start, end - start);
        // Leading underscores are dropped, so "__bss" and "_noinit" match like their plain forms.
        while (!part.empty() && part.front() == '_')
            part.remove_prefix(1);
        // A part matches when it starts with a kind and the next character, if any, is not a
        // letter: "bss", "bss1" and "noinit_x" match, "bssdata" does not. "sbss" and "tbss" are
        // listed because "bss" is only tested at a part's start.
        for (const std::string_view kind : {"bss", "sbss", "tbss", "noinit", "no_init"})
            if (part.substr(0, kind.size()) == kind &&
                (part.size() == kind.size() ||
                 !std::isalpha(static_cast<unsigned char>(part[kind.size()]))))
                return true;
        // After the last part end is the size, so start becomes size + 1 and the loop ends.
        start = end + 1;
    }
    return false;
}

// Checks the options into C_Options, reads the bank, builds the header and source text and writes
// them as a pair; the section and align checks come before the bank is read.
int Run(const Parsed& p, const Context& c) {
    C_Options options;
    options.Encoding = Encoding_Option(p, "format");
    options.Name = p.Required("name");
    Check_Bank_Name(options.Name, Name_Limit);
    Check_Range_Order(p);
    // Only "be" gives Byte_Order::Big; the option is a choice of le and be. Without it Order keeps
    // the value C_Options starts with.
    if (const std::string* order = p.Option("byte-order"))
        options.Order = *order == "be" ? Byte_Order::Big : Byte_Order::Little;
    if (const std::string* layout = p.Option("layout"))
        options.Layout = *layout == "packed" ? C_Layout::Packed : C_Layout::Padded;
    // Three checks in turn: the characters, a length of at most Section_Limit, and that the
    // section is not one that holds no values.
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
        // x & (x - 1) clears the lowest set bit, so it is zero only for a power of two: 16 & 15 is
        // 0, while 24 & 23 is 16 and is refused. The option's Low of 1 keeps zero out.
        if ((*align & (*align - 1)) != 0)
            throw Usage_Error("--align: " + std::to_string(*align) + " is not a power of two");
        options.Align = *align;
    }
    const std::optional<TColor> key = Key_Option(p, options.Encoding);
    const C_Pair_Paths paths = C_Pair_Of(p.Operands[1]);
    options.Header_File = paths.Header_File;
    options.Source_File = paths.Source_File;

    const std::string& path = p.Operands[0];
    options.Bank_File = Base_Name(path);
    const Bank_Written bank = Read_Bank_Written(p, c, options.Encoding, options.Name);
    options.First = bank.Range.First;
    options.Ranged = bank.Range.Given;
    options.Names_Enum = bank.Names_Enum;
    // The transparent word comes from the bank unless --key is given; then the key's RGB565 form
    // replaces it and Has_Key records the choice.
    options.Transp_565 = bank.Loaded.Bank.Transp_565;
    options.Has_Transparent = bank.Loaded.Has_Transparent;
    if (key) {
        options.Transp_565 = Color_To_RGB565(*key);
        options.Has_Key = true;
    }
    const std::span<const TSprite> sprites = bank.Sprites();
    C_Files files = Make_C_Files(bank.Words, sprites, options);
    // The pair is marked with the name and the command before Write_Pair writes both files.
    Mark_Pair(files, options.Name, paths, "to-c");
    Write_Pair(c, paths, files);

    // Both layouts' byte counts are reported, whichever layout was written.
    const Layout_Bytes bytes = Pixel_Bytes(sprites);
    const bool packed = options.Layout == C_Layout::Packed;
    c.Out << "Wrote " << options.Header_File << " and " << options.Source_File << ": "
          << sprites.size() << (sprites.size() == 1 ? " sprite" : " sprites") << ", "
          << (packed ? "packed" : "padded") << " layout.\n"
          << "Pixel words: padded layout " << bytes.Padded << " bytes, packed layout "
          << bytes.Packed << " bytes (" << Percent_Less(bytes.Packed, bytes.Padded) << ").\n";
    return Exit_Done;
}

} // namespace

// Ties the command's name and its BANK and OUT operands to the options below, the help texts and
// Run.
const Command To_C_Command = {
    "to-c",
    {"BANK", "OUT"},
    With_Range_And_Names({Format_Option("format", "the format of BANK: {}"),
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
      .Kind = Value_Kind::Colour}}),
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

--from and --to write only the sprites A to B; they keep their numbers in
the bank, and NAME_FIRST is A. --names FILE adds an enum with a constant
name_NAME for each line "INDEX NAME" of FILE, such as "10 WALK_0".
)",
    "",
    Run};

} // namespace pixmoor::tool
