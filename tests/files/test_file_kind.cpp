// A picture or a text sprite file given where a bank is expected is named,
// with what reads it, and nothing that could be a bank is taken for one.

#include "../temp_folder.h"
#include "core/error.h"
#include "files/binary_bank.h"
#include "files/file_io.h"
#include "files/file_kind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

namespace pixmoor::files {
namespace {

namespace fs = std::filesystem;

TEST(File_Kind, PicturesAndTextSpriteFilesAreToldFromTheirFirstBytes) {
    // Twelve zero bytes follow BM, so the 40 lands at offset 14 as an info-header size; the BM
    // case without it is Unknown, so that field is part of the check.
    std::string bmp = "BM" + std::string(12, '\0') + std::string("\x28\0\0\0", 4);
    // A std::string built from a literal stops at its first zero byte, so the PNG, GIF 89a and
    // JPEG heads end there and only their signatures are seen. A text header is a line of
    // comma-separated numbers, with spaces and CR LF allowed, that must end inside the head; five
    // fields are refused.
    const struct Case {
        const char* what;
        std::string head;
        File_Kind kind;
    } cases[] = {
        {"PNG", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR", File_Kind::Png},
        {"GIF 89a", "GIF89a\x10\0", File_Kind::Gif},
        {"GIF 87a", "GIF87a", File_Kind::Gif},
        {"JPEG", "\xFF\xD8\xFF\xE0\0\x10JFIF", File_Kind::Jpeg},
        {"BMP", bmp, File_Kind::Bmp},
        {"2-colour header", "8,8,0,1\nXXXXXXXX\n", File_Kind::Text_Sprites},
        {"2-colour header, CR LF, spaces", " 16, 16 ,5\r\n", File_Kind::Text_Sprites},
        {"8-colour header", "32,2\n0123\n", File_Kind::Text_Sprites},
        {"BM without an info header", "BM" + std::string(16, 'x'), File_Kind::Unknown},
        {"a header line not ended in the head", std::string(300, '1') + ",4\n", File_Kind::Unknown},
        {"a comma at the start", ",8,8\n", File_Kind::Unknown},
        {"five fields", "1,2,3,4,5\n", File_Kind::Unknown},
        {"a word", "hello,world\n", File_Kind::Unknown},
        {"control bytes", "2\x1F,2,0,0\n", File_Kind::Unknown},
        {"a bank's count", std::string("\x02\0\x20\0\x20\0", 6), File_Kind::Unknown},
        {"empty", "", File_Kind::Unknown},
    };
    for (const Case& c : cases) {
        const std::string& head = c.head;
        // The string's bytes are viewed as unsigned bytes without being copied.
        EXPECT_EQ(Kind_Of({reinterpret_cast<const std::uint8_t*>(head.data()), head.size()}),
                  c.kind)
            << c.what;
    }
}

// Only the last extension counts, and case is ignored. A dot in a folder name, a bare bin, and a
// leading dot with nothing before it give Unknown.
TEST(File_Kind, AnExtensionNamesItsKindInAnyCase) {
    const struct Case {
        const char* path;
        File_Kind kind;
    } cases[] = {
        {"hero.bin", File_Kind::Bank},
        {"/home/a.b/HERO.BIN", File_Kind::Bank},
        {"sheet.PnG", File_Kind::Png},
        {"font.spr", File_Kind::Text_Sprites},
        {"font.FNT", File_Kind::Text_Sprites},
        {"photo.jpg", File_Kind::Jpeg},
        {"photo.JPEG", File_Kind::Jpeg},
        {"art.bmp", File_Kind::Bmp},
        {"anim.Gif", File_Kind::Gif},
        {"art.tga", File_Kind::Unknown},
        {"hero.bin.txt", File_Kind::Unknown},
        {"bin", File_Kind::Unknown},
        {".bin", File_Kind::Unknown}, // a hidden file, no extension
        {"", File_Kind::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kind_Of_Name(c.path), c.kind) << c.path;
}

TEST(File_Kind, NoKindHasTwoRowsAndNoExtensionTwoKinds) {
    std::set<File_Kind> kinds;
    std::set<std::string_view> extensions;
    // Each kind has one row, File_Kind_Row_Of returns that very row rather than a copy, and no
    // extension appears in two rows; Unknown is the last row.
    for (const File_Kind_Row& row : File_Kinds()) {
        EXPECT_TRUE(kinds.insert(row.Kind).second);
        EXPECT_EQ(&File_Kind_Row_Of(row.Kind), &row);
        for (const std::string_view extension : row.Extensions)
            EXPECT_TRUE(extensions.insert(extension).second) << extension;
    }
    EXPECT_EQ(File_Kinds().back().Kind, File_Kind::Unknown);
}

TEST(File_Kind, NamesAndWrongFileMessagesComeFromTheRows) {
    const std::string instead_png = "saved as PNG, it can be cut into a bank by pixmoor-tool "
                                    "from-png";
    const struct Case {
        File_Kind kind;
        const char* picture;
        std::string not_a_bank;
    } cases[] = {
        {File_Kind::Png, "PNG",
         "This is a PNG picture, not a bank file: pixmoor-tool from-png cuts a picture into a "
         "bank"},
        {File_Kind::Bmp, "BMP", "This is a BMP picture, not a bank file: " + instead_png},
        {File_Kind::Gif, "GIF", "This is a GIF picture, not a bank file: " + instead_png},
        {File_Kind::Jpeg, "JPEG", "This is a JPEG picture, not a bank file: " + instead_png},
        {File_Kind::Text_Sprites, "",
         "This is a text sprite file, not a bank file: Import 2 Color or Import 8 Color reads "
         "it, as does pixmoor-tool import-text"},
        {File_Kind::Bank, "", ""},
        {File_Kind::Unknown, "", ""},
    };
    // Only pictures have a name, and Bank and Unknown have no wrong-file message. The PNG message
    // points straight to from-png, while the other pictures are told to be saved as PNG first.
    for (const Case& c : cases) {
        EXPECT_EQ(Picture_Name(c.kind), c.picture) << c.not_a_bank;
        EXPECT_EQ(Not_A_Bank_Message(c.kind), c.not_a_bank) << c.picture;
    }
}

TEST(File_Kind, TheDialogFiltersAndTheListOfReadableKindsAreBuiltFromTheRows) {
    const struct Case {
        File_Kind kind;
        const char* qualifier;
        const char* filter;
    } cases[] = {
        {File_Kind::Bank, "", "Binary Sprites File|*.bin"},
        {File_Kind::Text_Sprites, "2 color",
         "2 color Sprites File|*.fnt|2 color Sprites File|*.spr"},
        {File_Kind::Text_Sprites, "8 color",
         "8 color Sprites File|*.fnt|8 color Sprites File|*.spr"},
    };
    // Each extension gets its own description|pattern pair, joined with '|'. The readable kinds
    // are bank, PNG and text, not BMP, GIF or JPEG.
    for (const Case& c : cases)
        EXPECT_EQ(Dialog_Filter(c.kind, c.qualifier), c.filter);
    EXPECT_EQ(Readable_Kinds_Text(),
              "a bank (.bin), a PNG sheet (.png) or a text sprite file (.spr, .fnt)");
}

class File_Kind_Test : public ::testing::Test {
  protected:
    // Returns the path of the file written, which the tests pass to Message_Of.
    std::string Put(const std::string& name, const std::string& content) const {
        return folder_.Put(name, content);
    }
    test_support::Temp_Folder folder_;
};

// Reads and decodes the file as a bank; the message comes from whichever of the two steps refuses
// the file.
std::string Message_Of(const std::string& path) {
    try {
        Decode_Bank(Read_Bank_File(path).Bytes, Pixel_Encoding::ARGB1555, 0);
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

// For the last file, 'h' (0x68) and 'e' (0x65) read little-endian give 0x6568 = 25960, which is
// over 500. The count message therefore comes before any length check on the 11 bytes.
TEST_F(File_Kind_Test, ABankLoadNamesWhatTheFileIsInstead) {
    const std::string png = Put("art.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    EXPECT_EQ(Message_Of(png), "This is a PNG picture, not a bank file: pixmoor-tool from-png "
                               "cuts a picture into a bank");
    // The name ends in .bin, but the GIF bytes decide the message.
    const std::string gif = Put("art.bin", "GIF89a" + std::string(100, '\0'));
    EXPECT_EQ(Message_Of(gif), "This is a GIF picture, not a bank file: saved as PNG, it can be "
                               "cut into a bank by pixmoor-tool from-png");
    const std::string text = Put("font.bin", "8,8,0,1\n" + std::string(8, 'X') + "\n");
    EXPECT_EQ(Message_Of(text), "This is a text sprite file, not a bank file: Import 2 Color or "
                                "Import 8 Color reads it, as does pixmoor-tool import-text");
    // Other files keep the count's own message.
    EXPECT_EQ(Message_Of(Put("other.bin", "hello world")),
              "The file holds 25960 sprites; the bank holds 500");
}

} // namespace
} // namespace pixmoor::files
