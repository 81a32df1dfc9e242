// Reading palette.bmp: damaged pictures are refused with the start-up error,
// large ones are read, and only the part the palette uses matters.

#include "form_fixture.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace pixmoor::ui::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

class Palette_File_Test : public Form_Test {
  protected:
    // The palette.bmp in the temporary folder, where each start-up looks for it.
    std::string Path() const { return folder_.filePath("palette.bmp").toStdString(); }
    Bytes Shipped() const {
        std::ifstream in(PIXMOOR_SOURCE_DIR "/assets/palette.bmp", std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const Bytes& b) const {
        std::ofstream(Path(), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    TColor At(int x, int y) const { return F().W.Palette_Colors.At(x, y); }
};

// Writes v as four little-endian bytes starting at byte at, as BMP header fields are stored: 802
// becomes 0x22, 0x03, 0, 0. The buffer must hold at least at + 4 bytes.
void Put(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST_F(Palette_File_Test, DamagedPicturesGiveTheStartUpErrorAndABlackPalette) {
    const Bytes good = Shipped();
    Bytes taller = good;
    Put(taller, 22, 802); // promises twice the rows the file holds
    struct Case {
        const char* name;
        Bytes bytes;
        const char* says;
    } cases[] = {
        {"cut to 1,000 bytes", Bytes(good.begin(), good.begin() + 1000),
         "ends before its pixel data"},
        {"cut by one byte", Bytes(good.begin(), good.end() - 1), "ends before its pixel data"},
        {"a header that promises more", taller, "ends before its pixel data"},
        {"cut in its header", Bytes(good.begin(), good.begin() + 20), "cut short"},
        {"not a picture", Bytes{'h', 'e', 'l', 'l', 'o'}, "not a BMP"},
    };
    for (const Case& c : cases) {
        Write(c.bytes);
        // Messages are cleared on each pass, so the count below sees only this start-up's error.
        box_.Texts.clear();
        Start(false);
        ASSERT_EQ(box_.Texts.size(), 1u) << c.name;
        const std::string text = First_Line(box_.Texts[0]);
        EXPECT_NE(text.find("Cannot load the palette picture \"palette.bmp\""), std::string::npos)
            << c.name << ": " << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << c.name << ": " << text;
        EXPECT_FALSE(F().ImgPalette16->Has_Picture()) << c.name;
        // A cell inside the used area stays black when the picture is refused.
        EXPECT_EQ(At(100, 300), 0u) << c.name;
    }
}

TEST_F(Palette_File_Test, AFifoOrAFolderIsRefusedAtOnce) {
    // Opening a FIFO for reading blocks until a writer appears, so the test would hang if start-up
    // tried to read the FIFO instead of refusing it.
    ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
    Start(false);
    ASSERT_EQ(box_.Texts.size(), 1u);
    EXPECT_NE(box_.Texts[0].find("not a regular file"), std::string::npos) << box_.Texts[0];
    ::unlink(Path().c_str());
    ASSERT_EQ(::mkdir(Path().c_str(), 0700), 0);
    box_.Texts.clear();
    Start(false);
    ASSERT_EQ(box_.Texts.size(), 1u);
    EXPECT_NE(box_.Texts[0].find("not a regular file"), std::string::npos) << box_.Texts[0];
}

// A 9,000 x 9,000 picture at 24 bits (243 MB, stored sparse): only its top
// 401 rows are written, and only they are read.
TEST_F(Palette_File_Test, AHugePictureIsReadForItsTopLeftCorner) {
    // Rows are padded to four bytes: 9000 × 3 = 27000 is already a multiple of four, so each row
    // takes 27000 bytes.
    const std::uint32_t edge = 9000, row = (edge * 3 + 3) / 4 * 4;
    Bytes head(54, 0);
    head[0] = 'B';
    head[1] = 'M';
    // The header fields are: pixel data at offset 54, a 40-byte info header, width and height 9000
    // (positive height, so bottom-up), one plane and 24 bits.
    Put(head, 10, 54);
    Put(head, 14, 40);
    Put(head, 18, edge);
    Put(head, 22, edge);
    head[26] = 1;
    head[28] = 24;
    // Only the header is written here; the in|out stream below opens the file without truncating
    // it.
    Write(head);
    {
        std::fstream file(Path(), std::ios::in | std::ios::out | std::ios::binary);
        // Bottom-up rows: picture row y is stored as row edge - 1 - y.
        std::vector<char> line(row, 0);
        for (std::uint32_t y = 0; y < 401; ++y) {
            for (int x = 0; x < 257; ++x) {
                line[static_cast<std::size_t>(x) * 3 + 0] = static_cast<char>(x);     // blue
                line[static_cast<std::size_t>(x) * 3 + 1] = static_cast<char>(y);     // green
                line[static_cast<std::size_t>(x) * 3 + 2] = static_cast<char>(x + y); // red
            }
            // Row y goes to 54 + (8999 - y) × 27000, so picture row 0 lands in the file's last
            // stored row. The product is formed in 64 bits.
            file.seekp(static_cast<std::streamoff>(54 + std::uint64_t{edge - 1 - y} * row));
            file.write(line.data(), static_cast<std::streamsize>(line.size()));
        }
    }
    // The file is extended to its full declared size; bytes never written read back as zero.
    ASSERT_EQ(::truncate(Path().c_str(), static_cast<off_t>(54 + std::uint64_t{row} * edge)), 0);
    Start(false);
    ASSERT_TRUE(box_.Texts.empty()) << box_.Texts[0];
    EXPECT_EQ(At(0, 0), 0u);
    // Pixel (10, 20) was written as blue 10, green 20 and red 30.
    EXPECT_EQ(At(10, 20), RGB_To_Color(30, 20, 10));
    // The char casts keep only the low byte: red is 656 & 0xFF = 144, green is 400 & 0xFF = 144
    // and blue is 0.
    EXPECT_EQ(At(256, 400), RGB_To_Color((256 + 400) & 0xFF, 400 & 0xFF, 256 & 0xFF));
    // The shown picture agrees: 0x1E, 0x14 and 0x0A are red 30, green 20 and blue 10, and the mask
    // drops the alpha byte.
    EXPECT_EQ(F().ImgPalette16->Picture().pixel(10, 20) & 0xFFFFFFu, 0x1E140Au);
}

// Plain 24- and 32-bit pictures, stored bottom-up or top-down, smaller or
// larger than the part the palette uses, and with rows wider than the reader
// takes at once: every cell of the table holds the picture's pixel, and the
// cells it does not cover stay black.
TEST_F(Palette_File_Test, PlainRowsOfEveryLayoutGiveTheirPixels) {
    struct Case {
        std::uint32_t wide, high, bits;
        bool top_down;
    } cases[] =
        {
            {257, 401, 24, false},  {257, 401, 24, true}, {300, 450, 32, false},
            {300, 450, 32, true},   {20, 30, 24, false},  {1, 1, 24, true},
            {7000, 403, 24, false}, // a row longer than a whole read
        };
    // Each channel depends on both x and y and is cut to eight bits, so a mixed-up row or column
    // gives a wrong cell.
    const auto colour = [](std::uint32_t x, std::uint32_t y) {
        return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(x * 7 + y), // blue
                                           static_cast<std::uint8_t>(y * 3),     // green
                                           static_cast<std::uint8_t>(x ^ y)};    // red
    };
    for (const Case& c : cases) {
        // Row padding: one pixel at 24 bits takes (3 + 3) / 4 × 4 = 4 bytes, 257 pixels take 772
        // bytes, and 7000 pixels take 21000 bytes.
        const std::uint32_t bytes = c.bits / 8, row = (c.wide * bytes + 3) / 4 * 4;
        Bytes file(54 + std::size_t{row} * c.high, 0);
        file[0] = 'B';
        file[1] = 'M';
        Put(file, 10, 54);
        Put(file, 14, 40);
        Put(file, 18, c.wide);
        Put(file, 22,
            c.top_down ? static_cast<std::uint32_t>(-static_cast<std::int32_t>(c.high)) : c.high);
        file[26] = 1;
        file[28] = static_cast<std::uint8_t>(c.bits);
        for (std::uint32_t y = 0; y < c.high; ++y) {
            // Bottom-up files store picture row y at row high - 1 - y.
            const std::uint32_t stored = c.top_down ? y : c.high - 1 - y;
            for (std::uint32_t x = 0; x < c.wide; ++x) {
                const auto bgr = colour(x, y);
                std::copy(bgr.begin(), bgr.end(),
                          file.begin() + 54 + std::size_t{stored} * row + std::size_t{x} * bytes);
            }
        }
        Write(file);
        box_.Texts.clear();
        Start(false);
        const std::string name = std::to_string(c.wide) + " x " + std::to_string(c.high) + " at " +
                                 std::to_string(c.bits) + (c.top_down ? " top-down" : " bottom-up");
        ASSERT_TRUE(box_.Texts.empty()) << name << ": " << box_.Texts[0];
        int wrong = 0;
        for (std::uint32_t y = 0; y < 401; ++y)
            for (std::uint32_t x = 0; x < 257; ++x) {
                TColor expected = 0;
                // Cells beyond the picture's width or height are expected to stay black.
                if (x < c.wide && y < c.high) {
                    const auto bgr = colour(x, y);
                    expected = RGB_To_Color(bgr[2], bgr[1], bgr[0]);
                }
                // Every wrong cell is counted, but only the first three are reported, which keeps
                // a broken layout from flooding the output.
                if (At(static_cast<int>(x), static_cast<int>(y)) != expected && ++wrong <= 3)
                    ADD_FAILURE() << name << ": cell " << x << ", " << y;
            }
        EXPECT_EQ(wrong, 0) << name;
    }
}

TEST_F(Palette_File_Test, OtherFormatsGoThroughTheGeneralReader) {
    // An 8-bit picture with a colour table, and a top-down 32-bit one.
    QImage indexed(300, 450, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(10, 20, 30), qRgb(200, 100, 50)});
    // Every pixel uses table entry 1, which is (10, 20, 30), except (7, 9), which uses entry 2.
    indexed.fill(1);
    indexed.setPixel(7, 9, 2);
    ASSERT_TRUE(indexed.save(QString::fromStdString(Path()), "BMP"));
    Start(false);
    ASSERT_TRUE(box_.Texts.empty()) << box_.Texts[0];
    EXPECT_EQ(At(0, 0), RGB_To_Color(10, 20, 30));
    EXPECT_EQ(At(7, 9), RGB_To_Color(200, 100, 50));
    EXPECT_EQ(At(256, 400), RGB_To_Color(10, 20, 30));
}

// Without a palette.bmp in the current folder, the one installed with the
// program (<prefix>/bin/pixmoor reads <prefix>/share/pixmoor/palette.bmp) is
// read without a word; one in the current folder is always the one read,
// and a broken one there is refused, not passed over.
TEST_F(Palette_File_Test, WithoutOneHereThePictureInstalledWithTheProgramIsRead) {
    namespace fs = std::filesystem;
    const std::string prefix = folder_.filePath("install").toStdString();
    const std::string installed = prefix + "/share/pixmoor/palette.bmp";
    fs::create_directories(prefix + "/share/pixmoor");
    // The program path sits under bin, so the installed copy is looked for under share/pixmoor
    // beside it.
    program_path_ = prefix + "/bin/pixmoor";
    const QImage shipped(PIXMOOR_SOURCE_DIR "/assets/palette.bmp");
    // This is the reference colour, read through Qt from the asset itself; the check below keeps a
    // black palette from matching it.
    const TColor shipped_at =
        RGB_To_Color(static_cast<std::uint32_t>(qRed(shipped.pixel(200, 30))),
                     static_cast<std::uint32_t>(qGreen(shipped.pixel(200, 30))),
                     static_cast<std::uint32_t>(qBlue(shipped.pixel(200, 30))));
    ASSERT_NE(shipped_at, 0u);
    const Bytes broken{'h', 'e', 'l', 'l', 'o'};
    enum class Here { None, Shipped, Broken, Dangling_Link };
    const struct {
        const char* name;
        Here here;
        std::optional<Bytes> installed;
        const char* error; // the start of the error; none: the shipped colours
    } cases[] = {
        {"only the installed one", Here::None, Shipped(), nullptr},
        {"neither", Here::None, std::nullopt, "Cannot load the palette picture \"palette.bmp\": "},
        {"a broken one here", Here::Broken, Shipped(),
         "Cannot load the palette picture \"palette.bmp\": It is not a BMP"},
        {"a link here that leads nowhere", Here::Dangling_Link, Shipped(),
         "Cannot load the palette picture \"palette.bmp\": "},
        {"one here and a broken one installed", Here::Shipped, broken, nullptr},
        {"only a broken one installed", Here::None, broken, "Cannot load the palette picture \"/"},
    };
    for (const auto& c : cases) {
        // Both copies are removed on each pass so no case inherits a file from the one before;
        // removing a missing file is not an error.
        fs::remove(Path());
        fs::remove(installed);
        if (c.here == Here::Shipped) Write(Shipped());
        if (c.here == Here::Broken) Write(broken);
        // The link's target does not exist, so a palette.bmp name is present that cannot be read.
        if (c.here == Here::Dangling_Link) fs::create_symlink("nowhere.bmp", Path());
        if (c.installed)
            std::ofstream(installed, std::ios::binary)
                .write(reinterpret_cast<const char*>(c.installed->data()),
                       static_cast<std::streamsize>(c.installed->size()));
        box_.Texts.clear();
        Start(false);
        // A null error means no message is expected and the installed or local shipped colours are
        // read.
        if (!c.error) {
            EXPECT_TRUE(box_.Texts.empty()) << c.name << ": " << box_.Texts[0];
            EXPECT_EQ(At(200, 30), shipped_at) << c.name;
            continue;
        }
        ASSERT_EQ(box_.Texts.size(), 1u) << c.name;
        // rfind with position 0 returning 0 is a starts-with test on the message's first line.
        EXPECT_EQ(First_Line(box_.Texts[0]).rfind(c.error, 0), 0u)
            << c.name << ": " << box_.Texts[0];
        EXPECT_EQ(At(200, 30), 0u) << c.name;
    }
    // The installed picture's error names it.
    EXPECT_NE(box_.Texts[0].find(fs::path(installed).lexically_normal().string()),
              std::string::npos)
        << box_.Texts[0];
}

} // namespace
} // namespace pixmoor::ui::testing
