// Palette files of each format from small fixtures, the faults each can
// have with the message that names them, and GIMP's own palettes as Debian
// ships them.

#include "../png_forge.h"
#include "../temp_folder.h"
#include "core/error.h"
#include "pictures/palette_file.h"
#include "pictures/png_codec.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pixmoor::pictures {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Expected swatch colours, built with RGB_To_Color so each case compares TColor values rather than
// raw 0xRRGGBB words.
constexpr TColor Red = RGB_To_Color(255, 0, 0), Green = RGB_To_Color(0, 255, 0),
                 Blue = RGB_To_Color(0, 0, 255);

// Copies the text byte for byte with no terminator, so a UTF-8 mark, CR LF, escape bytes and 0xFF
// reach the decoder unchanged.
Bytes Of(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A PNG whose pixels (0xAARRGGBB) are given row by row.
Bytes Png(int wide, int height, std::vector<std::uint32_t> pixels) {
    // Pixels must hold wide x height entries, row by row; the sheet is turned into PNG bytes with
    // the codec's own encoder, which gives the picture form of a palette.
    Sheet sheet;
    sheet.Wide = wide;
    sheet.Height = height;
    sheet.Pixels = std::move(pixels);
    return Make_Png_Codec()->Encode_Png(sheet);
}

// Gives the message of the Error that Decode_Palette throws, or "(read)" when the bytes decode, so
// either outcome can be printed or compared as a string. Any other exception passes through.
std::string Message_Of(const Bytes& bytes) {
    try {
        Decode_Palette(bytes);
    } catch (const Error& e) {
        return e.what();
    }
    return "(read)";
}

TEST(Palette_File, EachFormatGivesItsColoursInOrder) {
    // Names are expected only where the format carries one (GIMP's Name line); the others expect
    // an empty name. In the GIMP case the blank line is skipped and "1 2 3" has no name, so its
    // swatch name is empty. JASC lines after the stated count of 2 are never parsed. The Paint.NET
    // word 00000080 has alpha 0 yet still gives the swatch (0, 0, 0x80). The Lospec case uses bare
    // CR line ends and an optional '#'. In the PNG case the clear 0x000000FF pixel is dropped, and
    // the repeated red and green are kept once each, in order of first appearance.
    const struct {
        const char* Format;
        Bytes File;
        std::vector<Swatch> Swatches;
        std::string Name;
    } cases[] = {
        {"GIMP",
         Of("GIMP Palette\nName: Tiny\nColumns: 2\n#\n255   0   0\tRed\n  0 128 255 Sky blue\n\n1 "
            "2 "
            "3\n"),
         {{Red, "Red"}, {RGB_To_Color(0, 128, 255), "Sky blue"}, {RGB_To_Color(1, 2, 3), ""}},
         "Tiny"},
        {"GIMP with a UTF-8 mark and CR LF",
         Of("\xEF\xBB\xBFGIMP Palette\r\nName: Crlf\r\n0 255 0\tGr\xC3\xBCn\r\n"),
         {{Green, "Gr\xC3\xBCn"}},
         "Crlf"},
        {"JASC, what follows the count unread",
         Of("JASC-PAL\r\n0100\r\n2\r\n255 0 0\r\n0 0 255\r\nnot read\r\n"),
         {{Red, ""}, {Blue, ""}},
         ""},
        {"Paint.NET",
         Of("; paint.net Palette File\n; Colors: 3\nFFFF0000\nFF00ff00\n00000080\n"),
         {{Red, ""}, {Green, ""}, {RGB_To_Color(0, 0, 0x80), ""}},
         ""},
        {"Lospec", Of("ff0000\r00FF00\r#0000ff"), {{Red, ""}, {Green, ""}, {Blue, ""}}, ""},
        {"PNG of swatches, clear pixels left out",
         Png(4, 2,
             {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0x000000FF, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000,
              0xFFFFFFFF}),
         {{Red, ""}, {Green, ""}, {Blue, ""}, {clWhite, ""}},
         ""},
    };
    for (const auto& c : cases) {
        Palette palette;
        // ASSERT stops the test at the first case that throws; the streamed text decodes the file
        // a second time through Message_Of to show the error.
        ASSERT_NO_THROW(palette = Decode_Palette(c.File)) << c.Format << ": " << Message_Of(c.File);
        EXPECT_EQ(palette.Swatches, c.Swatches) << c.Format;
        EXPECT_EQ(palette.Name, c.Name) << c.Format;
    }
}

TEST(Palette_File, ABadFileSaysWhatAndWhere) {
    std::string many;
    for (std::size_t i = 0; i <= Max_Palette_Colours; ++i)
        many += "123456\n";
    // 300 distinct opaque colours (0xFF000000 | i), more than the 256 a palette picture may hold.
    std::vector<std::uint32_t> colourful(300);
    for (std::uint32_t i = 0; i < colourful.size(); ++i)
        colourful[i] = 0xFF000000 | i;
    // Control and non-ASCII bytes in a quoted line are shown as \xHH. Both pixels of the 2 x 1 PNG
    // are below full alpha, so it yields no colours. The forged 5000 x 4000 header is refused for
    // its size alone.
    const struct {
        Bytes File;
        std::string Message;
    } cases[] = {
        {Of("GIMP Palette\nName: x\n255 0\n"),
         "Line 3 is not a colour of a GIMP palette (R G B, then a name): \"255 0\""},
        {Of("GIMP Palette\n12 34 56x\n"),
         "Line 2 is not a colour of a GIMP palette (R G B, then a name): \"12 34 56x\""},
        {Of("GIMP Palette\n1 2 300 big\n"), "Line 2: 300 is outside 0..255"},
        {Of("GIMP Palette\n\nred\x1B[31m \xFF\n"),
         "Line 3 is not a colour of a GIMP palette (R G B, then a name): \"red\\x1B[31m \\xFF\""},
        {Of("GIMP Palette\nName: nothing\n"), "The palette holds no colours"},
        {Of("JASC-PAL\n0200\n"), "Line 2 is not the version 0100 of a JASC palette: \"0200\""},
        {Of("JASC-PAL\n0100\nmany\n"),
         "Line 3 is not the count of colours of a JASC palette: \"many\""},
        {Of("JASC-PAL\n0100\n5000\n"),
         "Line 3: 5000 colours are more than 1024, the most a palette holds"},
        {Of("JASC-PAL\n0100\n3\n1 2 3\n"), "The palette ends after 1 of its 3 colours"},
        {Of("JASC-PAL\n0100\n1\n1 2 3 4\n"),
         "Line 4 is not a colour of a JASC palette (R G B): \"1 2 3 4\""},
        {Of("ff0000\nnot a colour\n"),
         "Line 2 is not a colour (RRGGBB or AARRGGBB): \"not a colour\""},
        {Of("; seven digits\nff00000\n"),
         "Line 2 is not a colour (RRGGBB or AARRGGBB): \"ff00000\""},
        {Of("+fffff\n"), "Line 1 is not a colour (RRGGBB or AARRGGBB): \"+fffff\""},
        {Of(many), "Line 1025: more than 1024 colours, the most a palette holds"},
        {Bytes{}, "The palette holds no colours"},
        {Png(300, 1, colourful),
         "The picture has more than 256 colours, the most a palette picture holds"},
        {Png(2, 1, {0x10FFFFFF, 0x00000000}), "The palette holds no colours"},
        {testing::png::Forged_Png(5000, 4000),
         "The picture of 5000 x 4000 pixels is larger than a palette picture may be (4096 x 4096 "
         "pixels)"},
    };
    // Every case compares the whole message; a file that decodes gives "(read)" and fails the
    // comparison.
    for (const auto& c : cases)
        EXPECT_EQ(Message_Of(c.File), c.Message);
}

TEST(Palette_File, AFileIsNamedEscapedAndReadWithinItsLimit) {
    const test_support::Temp_Folder folder;
    // The error is prefixed with "Cannot read the palette NAME: ", and the newline in the file
    // name shows as \x0A. huge.hex is one byte over Palette_File_Limit and is refused with the 4
    // MiB message.
    const struct {
        std::string Name;
        std::string Content;
        std::string Message;
    } cases[] = {
        {"bad\nname.hex", "xyz\n",
         "Cannot read the palette bad\\x0Aname.hex: Line 1 is not a colour (RRGGBB or AARRGGBB): "
         "\"xyz\""},
        {"huge.hex", std::string(Palette_File_Limit + 1, '\n'),
         "Cannot read the palette huge.hex: The file is larger than 4 MiB, the limit for palettes"},
    };
    for (const auto& c : cases) {
        // The path that Put returns for the written file is the one read.
        const std::string path = folder.Put(c.Name, c.Content);
        try {
            Read_Palette_File(path);
            // Reached only when Read_Palette_File returns instead of throwing.
            ADD_FAILURE() << c.Name << " was read";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
    // A well-formed file in the same folder still reads, as one swatch.
    EXPECT_EQ(Read_Palette_File(folder.Put("ok.hex", "123456\n")).Swatches.size(), 1u);
}

// Skipped when the folder is absent. Otherwise every .gpl file there must read, with as many
// swatches as a separate line count finds and with a non-empty name.
TEST(Palette_File, GimpsOwnPalettesAsDebianShipsThem) {
    const std::filesystem::path folder = "/usr/share/gimp/2.0/palettes";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "gimp-data is not installed";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".gpl") continue;
        // Its colour lines, counted plainly: those that begin with a digit
        // after any spaces.
        std::ifstream in(entry.path());
        std::size_t colours = 0;
        for (std::string line; std::getline(in, line);) {
            const auto first = line.find_first_not_of(" \t");
            colours += first != std::string::npos && std::isdigit(line[first]) ? 1 : 0;
        }
        const Palette palette = Read_Palette_File(entry.path().string());
        EXPECT_EQ(palette.Swatches.size(), colours) << entry.path();
        EXPECT_FALSE(palette.Name.empty()) << entry.path();
        ++read;
    }
    // Requiring more than 30 files keeps a nearly empty folder from passing without testing
    // anything.
    EXPECT_GT(read, 30);
}

} // namespace
} // namespace pixmoor::pictures
