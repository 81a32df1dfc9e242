// pixmoor-tool to-lvgl: a bank as LVGL image descriptors for the firmware.

#include "tool/tool_cli.h"

#include "tool/bank_steps.h"
#include "tool/c_pair.h"
#include "tool/lvgl_files.h"

namespace pixmoor::tool {

namespace {

// Longest NAME: its longest macro (NAME_COUNT, NAME_STAMP) and array stay
// well within the 63 characters that C99 compilers tell apart, as in to-c.
constexpr std::size_t Name_Limit = 40;

// Fills Lvgl_Options from the command line, reads the bank through Read_Bank_Written as to-c does,
// has Make_Lvgl_Files build the pair, writes it and prints the sizes.
int Run(const Parsed& p, const Context& c) {
    Lvgl_Options options;
    options.Encoding = Encoding_Option(p, "format");
    const std::string* version = p.Option("lvgl");
    // Only "8" picks LVGL 8; no option or "9" gives LVGL 9.
    options.Version = version && *version == "8" ? Lvgl_Version::V8 : Lvgl_Version::V9;
    options.Indexed = p.Flag("indexed");
    // A given --key is kept as its RGB565 word, the form pixel words are compared in.
    if (const auto key = Key_Option(p, options.Encoding)) options.Key = Color_To_RGB565(*key);
    Check_Range_Order(p);
    const C_Pair_Paths paths = C_Pair_Of(p.Operands[1]);
    // The name comes from --name, else from OUT's stem when that is a C name, else the command
    // stops, so an OUT whose stem is not a C name needs --name.
    if (const std::string* name = p.Option("name"))
        options.Name = *name;
    else if (Is_C_Name(paths.Stem_Name))
        options.Name = paths.Stem_Name;
    else
        throw Usage_Error("OUT: \"" + paths.Stem_Name +
                          "\" is not a C name to name the images by; give --name");
    // The length and form check applies to whichever name was chosen, the stem included.
    Check_Bank_Name(options.Name, Name_Limit);
    options.Header_File = paths.Header_File;
    options.Source_File = paths.Source_File;

    const std::string& path = p.Operands[0];
    options.Bank_File = Base_Name(path);
    // A pixel is transparent where a save of the bank writes it so, as to-c
    // takes it.
    const Bank_Written bank = Read_Bank_Written(p, c, options.Encoding, options.Name);
    // First is the first sprite written; the header's NAME_FIRST, and with it the index k -
    // NAME_FIRST, rest on it.
    options.First = bank.Range.First;
    options.Names_Enum = bank.Names_Enum;
    const std::span<const TSprite> sprites = bank.Sprites();
    // The raw bank words go along with the sprites, since the image data is read from the records
    // themselves.
    Lvgl_Files files = Make_Lvgl_Files(bank.Words, sprites, options);
    Mark_Pair(files.Files, options.Name, paths, "to-lvgl");
    Write_Pair(c, paths, files.Files);

    // Data_Bytes is what was written; with --indexed, Plain_Bytes, the size without indexing,
    // follows with the saving.
    c.Out << "Wrote " << options.Header_File << " and " << options.Source_File << ": "
          << sprites.size() << (sprites.size() == 1 ? " image" : " images") << " for LVGL "
          << (options.Version == Lvgl_Version::V9 ? "9" : "8") << ".\n"
          << "Image data: " << files.Data_Bytes << " bytes";
    if (options.Indexed)
        c.Out << " indexed, " << files.Plain_Bytes << " bytes plain ("
              << Percent_Less(files.Data_Bytes, files.Plain_Bytes) << ")";
    c.Out << ".\n";
    return Exit_Done;
}

} // namespace

// Ties to-lvgl, its BANK and OUT operands, these options and the help text to Run.
const Command To_Lvgl_Command = {
    "to-lvgl",
    {"BANK", "OUT"},
    With_Range_And_Names(
        {Format_Option("format", "the format of BANK: {}"),
         {.Name = "lvgl",
          .Value = "9|8",
          .Help = "the LVGL version: 9 (default), lv_image_dsc_t; 8, lv_img_dsc_t",
          .Kind = Value_Kind::Choice,
          .Words = {"9", "8"}},
         {.Name = "name",
          .Value = "NAME",
          .Help = "the stem of the names: a letter, then letters, digits and _ (default: OUT's "
                  "file name)"},
         {.Name = "key",
          .Value = "RRGGBB",
          .Help = "rgb565 only: pixels of this colour are transparent",
          .Kind = Value_Kind::Colour},
         {.Name = "indexed",
          .Help = "store each sprite of at most 256 colours (a transparent one counted) with a "
                  "palette of 2, 4, 16 or 256 where that takes fewer bytes",
          .Kind = Value_Kind::Flag}}),
    R"(Writes the bank as LVGL images: OUT.h includes "lvgl.h" and declares
name_images[NAME_COUNT], one image descriptor per sprite at its own width and
height (lv_image_dsc_t for LVGL 9, lv_img_dsc_t for LVGL 8), and OUT.c holds
their data (OUT may end in .c or .h). Draw sprite k with
lv_image_set_src(image, &name_images[k - NAME_FIRST]).

A sprite whose pixels are all opaque is RGB565, one with transparent pixels
RGB565A8 (alpha 0 or 255): LVGL's software renderer draws both as they are,
and on a 16-bit display every opaque pixel shows exactly its colour. Pixels
an ARGB1555 save writes transparent, or RGB565 pixels of the --key colour,
are transparent. LVGL 8 needs LV_COLOR_DEPTH 16 and LV_COLOR_16_SWAP 0.

--from and --to write only the sprites A to B; they keep their numbers in
the bank, and NAME_FIRST is A. --names FILE adds an enum with a constant
name_NAME for each line "INDEX NAME" of FILE, such as "10 WALK_0".
)",
    "",
    Run};

} // namespace pixmoor::tool
