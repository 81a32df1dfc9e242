// The file commands through Qt's real dialogs: saving, loading, cancelling
// and importing, seen on the screen and on disk.

#include "e2e_steps.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace pixmoor::e2e {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The centre of file button k: Load ARGB1555, Load RGB565, Save ARGB1555,
// Save RGB565, Import 2 Color, Import 8 Color.
enum File_Button { Load_ARGB, Load_565, Save_ARGB, Save_565, Import_2, Import_8 };
// Every file button shares this one column, so its centre x is the fixed sum 60.
constexpr int Button_X = 5 + 7 + 48;
// Buttons are 24 pixels apart in File_Button order: Load_ARGB is centred at y = 25, and Save_ARGB
// (2) at 5 + 8 + 48 + 12 = 73.
constexpr int Button_Y(File_Button k) {
    return 5 + 8 + 24 * k + 12;
}
// The test clicks here before typing the last sprite to save.
constexpr int Last_Sprite_X = 5 + 20 + 35, Last_Sprite_Y = 5 + 329 + 10;

// Appends w low byte first, the order Word_At reads back.
void Put_Word(Bytes& b, std::uint16_t w) {
    b.push_back(static_cast<std::uint8_t>(w & 0xFF));
    b.push_back(static_cast<std::uint8_t>(w >> 8));
}

// Each byte is cast to uint8_t before shifting, so a byte of 0x80 or more is not sign-extended
// through QByteArray's char. For example, bytes 0x03 0x00 give 3.
std::uint16_t Word_At(const QByteArray& b, int offset) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[offset]) |
                                      (static_cast<std::uint8_t>(b[offset + 1]) << 8));
}

// Writes content into the program's folder and returns the path for Choose. A failed open is
// recorded as a test failure, but the path is still returned.
std::string Write_File(const Program& p, const char* name, const QByteArray& content) {
    const QString path = p.Folder() + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path.toStdString();
}

// Cuts the 320 x 320 canvas out of a shot, so that canvases compare as whole images apart from the
// rest of the screen.
QImage Canvas_Of(const Program& p, const QImage& shot) {
    return shot.copy(p.Left() + Canvas_X, p.Top() + Canvas_Y, 320, 320);
}

// With the last sprite at 2, the save writes sprites 0 to 2. The file has a count word, then for
// each sprite a width word, a height word and 32 x 32 pixel words: 4 + 2048 = 2052 bytes each, so
// 2 + 2052 * 3 = 6158 bytes in all.
TEST(Files, SaveArgb1555WritesTheSpritesUpToLastSprite) {
    Program p;
    const unsigned colour = Paint_Cell(p, 3, 2);
    ASSERT_NE(colour, Black);
    p.Click(Last_Sprite_X, Last_Sprite_Y);
    Shell("xdotool windowfocus --sync " + p.Window_Id());
    Keys("ctrl+a");
    Text("2"); // not confirmed: the save reads the field as it stands
    p.Click(Button_X, Button_Y(Save_ARGB));
    const std::string path = p.Folder().toStdString() + "/saved.bin";
    Choose("Save a Sprite File in ARGB1555", path);
    QFile file(QString::fromStdString(path));
    // Polling on the full size means the bytes are read only once the file is complete.
    ASSERT_TRUE(Poll([&] { return file.exists() && file.size() == 2 + 2052 * 3; }))
        << "size " << file.size();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray b = file.readAll();
    EXPECT_EQ(Word_At(b, 0), 3);
    EXPECT_EQ(Word_At(b, 2), 32);
    EXPECT_EQ(Word_At(b, 4), 32);
    EXPECT_EQ(Word_At(b, 6), 0x0000) << "black, the transparent colour";
    // Sprite 0's pixels start at byte 6. Cell (3, 2) is pixel 32 * 2 + 3 = 67, at byte 6 + 134 =
    // 140. Bit 15 set means opaque, and a value other than 0x8000 means the cell is not opaque
    // black.
    EXPECT_TRUE(Word_At(b, 6 + 2 * (32 * 2 + 3)) & 0x8000) << "the painted cell is opaque";
    EXPECT_NE(Word_At(b, 6 + 2 * (32 * 2 + 3)), 0x8000);
}

TEST(Files, ADoubleQuoteInATypedNameIsPartOfTheName) {
    Program p;
    Paint_Cell(p, 1, 1);
    const QString program_folder = QFileInfo(QStringLiteral(PIXMOOR_PROGRAM)).absolutePath();
    const QStringList before = QDir(p.Folder()).entryList(QDir::Files);
    ASSERT_FALSE(QFile::exists(program_folder + "/y.bin"));
    p.Click(Button_X, Button_Y(Save_565));
    const std::string path = p.Folder().toStdString() + "/x\"y.bin";
    Choose("Save a Sprite File in RGB565", path);
    QFile file(QString::fromStdString(path));
    // With no last sprite typed, this save writes 500 sprites: 2 + 2052 * 500 bytes.
    ASSERT_TRUE(Poll([&] { return file.exists() && file.size() == 2 + 2052 * 500; }))
        << "size " << file.size();
    QStringList added = QDir(p.Folder()).entryList(QDir::Files);
    // Removing every name that was there before leaves only what the save added.
    for (const QString& name : before)
        added.removeAll(name);
    EXPECT_EQ(added, QStringList{QStringLiteral("x\"y.bin")});
    EXPECT_FALSE(QFile::exists(program_folder + "/y.bin"));
    EXPECT_FALSE(QFile::exists(p.Folder() + "/y.bin"));
}

TEST(Files, LoadArgb1555ShowsSpriteZeroAtItsSize) {
    Program p;
    // Three sprites; sprite 0 is 8 x 8 with red, green and blue cells.
    Bytes b;
    // The count word comes first. Each sprite then has its size words and a full 32 x 32 block of
    // words, even when it is only 8 x 8.
    Put_Word(b, 3);
    for (int k = 0; k < 3; ++k) {
        Put_Word(b, k == 0 ? 8 : 32);
        Put_Word(b, k == 0 ? 8 : 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // 0x8000 alone is opaque black. 0xFC00 sets all five red bits, 0x83E0 the green
                // and 0x801F the blue; the canvas shows them as 0xF80000, 0x00F800 and 0x0000F8.
                std::uint16_t w = 0x8000;
                if (k == 0 && x == 0 && y == 0) w = 0xFC00;
                if (k == 0 && x == 7 && y == 7) w = 0x83E0;
                if (k == 0 && x == 2 && y == 3) w = 0x801F;
                Put_Word(b, w);
            }
    }
    const std::string path = Write_File(
        p, "three.bin",
        QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())));
    // Before the load, the 32 x 32 grid still has lines at x = 90. After it, the 8 x 8 grid of
    // 10-pixel cells ends at 80.
    ASSERT_EQ(p.Rgb_At(p.Shot(), Canvas_X + 90, Canvas_Y + 5), Grey) << "the 32 x 32 grid";
    p.Click(Button_X, Button_Y(Load_ARGB));
    Choose("Load a Sprite file in ARGB1555", path);
    ASSERT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), 0xF80000));
    const QImage shot = p.Shot();
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(7), Cell_Y(7)), 0x00F800u);
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(2), Cell_Y(3)), 0x0000F8u);
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(1), Cell_Y(1)), Black);
    // The grid ends at 80 pixels both ways.
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 80, Canvas_Y + 5), Grey);
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 90, Canvas_Y + 5), Black);
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 5, Canvas_Y + 80), Grey);
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 5, Canvas_Y + 90), Black);
}

TEST(Files, CancelledDialogsChangeNothing) {
    Program p;
    Paint_Cell(p, 4, 4);
    const QImage before = Canvas_Of(p, p.Shot());
    const struct {
        File_Button button;
        const char* title;
    } commands[] = {
        {Load_ARGB, "Load a Sprite file in ARGB1555"}, {Load_565, "Load a Sprite file in RGB565"},
        {Save_ARGB, "Save a Sprite File in ARGB1555"}, {Save_565, "Save a Sprite File in RGB565"},
        {Import_2, "Load a 2 color Sprite file"},      {Import_8, "Load a 8 color Sprite file"},
    };
    // Each of the six buttons opens its dialog, and Escape must close it with the canvas
    // unchanged. Waiting for the close keeps the next click from landing while the dialog is still
    // up.
    for (const auto& c : commands) {
        p.Click(Button_X, Button_Y(c.button));
        ASSERT_FALSE(Wait_For_Dialog(c.title).empty()) << c.title;
        Keys("Escape");
        ASSERT_TRUE(Wait_Closed(c.title)) << c.title;
        EXPECT_TRUE(Canvas_Of(p, p.Shot()) == before) << c.title;
    }
    EXPECT_TRUE(p.Running());
}

TEST(Files, ImportsOfTheTwoExamplesShowTheirFirstSprite) {
    Program p;
    const std::string two =
        Write_File(p, "two.fnt", "sample\n3,4,0,1\nX  X\n XXX\nX  X\nXXXX\nX\nX X X\n");
    p.Click(Button_X, Button_Y(Import_2));
    Choose("Load a 2 color Sprite file", two);
    ASSERT_TRUE(p.Wait_For(Canvas_X + 90, Canvas_Y + 5, Black)) << "the grid shrinks to 4 x 3";
    QImage shot = p.Shot();
    const unsigned W = 0xFFFFFF, B = Black;
    // Each row is read straight off the file: "X  X" gives white, black, black, white.
    const unsigned rows[3][4] = {{W, B, B, W}, {B, W, W, W}, {W, B, B, W}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(p.Rgb_At(shot, Cell_X(x), Cell_Y(y)), rows[y][x]) << x << "," << y;
    // A 4 x 3 grid of 10-pixel cells ends at 40 pixels across and 30 down, so it is grey there and
    // black 10 pixels further on.
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 40, Canvas_Y + 5), Grey);
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 50, Canvas_Y + 5), Black);
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 5, Canvas_Y + 30), Grey);
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 5, Canvas_Y + 40), Black);

    // A 2 x 2 sprite of digits. The checks expect 1 as blue, 2 as cyan and 7 as white, with a grid
    // ending at 20 pixels each way.
    const std::string eight = Write_File(p, "eight.spr", "2,0\n12\n 7\n4x\n0\n");
    p.Click(Button_X, Button_Y(Import_8));
    Choose("Load a 8 color Sprite file", eight);
    ASSERT_TRUE(p.Wait_For(Cell_X(0), Cell_Y(0), 0x0000FF));
    shot = p.Shot();
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(1), Cell_Y(0)), 0x00FFFFu) << "cyan";
    EXPECT_EQ(p.Rgb_At(shot, Cell_X(1), Cell_Y(1)), W);
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 20, Canvas_Y + 5), Grey);
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 30, Canvas_Y + 5), Black);
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 5, Canvas_Y + 20), Grey);
    EXPECT_EQ(p.Rgb_At(shot, Canvas_X + 5, Canvas_Y + 30), Black);
}

// The program's peak memory so far, in kB.
long Peak_Kb(const Program& p) {
    // VmHWM is the resident-memory high-water mark, so a short peak during an earlier refused file
    // still counts.
    std::ifstream status("/proc/" + std::to_string(p.Pid()) + "/status");
    std::string key;
    // The loop reads one token at a time and skips the rest of any line that is not VmHWM. It
    // returns -1 when the key is never found or the file does not open.
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

// The error box: a window of the program titled "Pixmoor" beside the main one.
std::string Error_Box(const Program& p) {
    // grep -vx drops the line that is exactly the main window's id, so only another window titled
    // Pixmoor counts.
    const std::string found =
        Shell("xdotool search --onlyvisible --pid " + std::to_string(p.Pid()) +
              " --name '^Pixmoor$' 2>/dev/null | grep -vx " + p.Window_Id() + " | head -n 1");
    return found.substr(0, found.find('\n'));
}

// None of the inputs can be read as a bank or as text: a FIFO that nothing writes to, a link to
// /dev/zero, a 4 GiB sparse file (4 << 30 bytes), a 3 MiB run of digits in one number, and a NUL
// in the header.
TEST(Files, FilesThatAreNoBankOrTextAreRefusedAtOnceAndTheBoxFitsTheScreen) {
    Program p;
    Paint_Cell(p, 5, 5);
    const QImage before = Canvas_Of(p, p.Shot());
    const std::string folder = p.Folder().toStdString();
    ASSERT_EQ(::mkfifo((folder + "/fifo.bin").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", (folder + "/zero.bin").c_str()), 0);
    { std::ofstream sparse(folder + "/sparse.bin", std::ios::binary); }
    ASSERT_EQ(::truncate((folder + "/sparse.bin").c_str(), std::int64_t{4} << 30), 0);
    const std::string digits =
        Write_File(p, "digits.fnt", QByteArray(3 << 20, '1') + QByteArray(",4,0,1\nX\n"));
    // The explicit length of 15 keeps the bytes after the embedded NUL; built from the pointer
    // alone, the array would stop at the NUL.
    const std::string nul = Write_File(p, "nul.fnt", QByteArray("3\0,4,0,1\nX\nX\nX\n", 15));
    const struct {
        File_Button button;
        const char* title;
        std::string path;
    } cases[] = {
        {Load_ARGB, "Load a Sprite file in ARGB1555", folder + "/fifo.bin"},
        {Load_565, "Load a Sprite file in RGB565", folder + "/zero.bin"},
        {Load_ARGB, "Load a Sprite file in ARGB1555", folder + "/sparse.bin"},
        {Import_2, "Load a 2 color Sprite file", digits},
        {Import_8, "Load a 8 color Sprite file", nul},
        {Import_2, "Load a 2 color Sprite file", folder + "/zero.bin"},
    };
    for (const auto& c : cases) {
        p.Click(Button_X, Button_Y(c.button));
        Choose(c.title, c.path);
        const auto chosen = std::chrono::steady_clock::now();
        std::string box;
        // Each refusal must show the error box within 5 seconds, narrower than 1024 pixels, with
        // peak memory under 200 MB. Return must then close the box, and the program must stay up
        // with its canvas unchanged.
        ASSERT_TRUE(Poll([&] { return !(box = Error_Box(p)).empty(); }, 10000)) << c.path;
        EXPECT_LT(std::chrono::steady_clock::now() - chosen, std::chrono::seconds(5)) << c.path;
        const std::string geometry = Shell("xdotool getwindowgeometry --shell " + box);
        const auto width = std::stoi(geometry.substr(geometry.find("WIDTH=") + 6));
        EXPECT_LT(width, 1024) << "wider than the screen: " << c.path;
        EXPECT_LT(Peak_Kb(p), 200 * 1024) << c.path;
        // The box gets the focus first so that Return reaches it and not the main window.
        Shell("xdotool windowfocus --sync " + box);
        Keys("Return");
        EXPECT_TRUE(Poll([&] { return Error_Box(p).empty(); }, 5000)) << "OK is slow: " << c.path;
        ASSERT_TRUE(p.Running());
        EXPECT_TRUE(Canvas_Of(p, p.Shot()) == before) << c.path;
    }
}

} // namespace
} // namespace pixmoor::e2e
