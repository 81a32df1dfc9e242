// The bank file commands through their buttons: dialog settings, the
// no-choice sentinel, loads, saves, the transparent colour and bad files.

#include "../bank_bytes.h"
#include "form_fixture.h"

#include <QDir>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace pixmoor::ui::testing {
namespace {

using test_support::Bytes;

// The colour of the canvas grid lines, as the canvas checks read it.
constexpr TColor Grey = 0x808080;
constexpr TColor Magenta = 0xFF00FF;
// Dialogs start in App_Dir until a choice is made. Sentinel is the File_Name the window keeps when
// a dialog gives no choice.
const std::string App_Dir = "/opt/pixmoor/bin/";
const std::string Sentinel = App_Dir + "\\dummy.bin";

using test_support::Bank_File;

// Every cell of every record carries the same word; the default word sets only the top bit.
Bytes Plain_File(int count, std::uint16_t word = 0x8000) {
    return Bank_File(count, [word](int, int, int) { return word; });
}

using test_support::Word_At;

class Bank_Files_Test : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        Start();
    }

    // Paths lie in the fixture's own folder_.
    std::string Path(const char* name) const { return folder_.filePath(name).toStdString(); }

    // Replaces any file at path. Read returns the whole content, or nothing when the file cannot
    // be opened.
    static void Write(const std::string& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    // Queues path as the scripted dialog's next answer, on the save dialog for the two save
    // buttons and on the open dialog otherwise, then clicks the button.
    void Choose(TButton* button, const std::string& path) {
        Scripted_Dialog* dialog =
            button == F().ButtSaveNew || button == F().ButtSave565 ? save_ : open_;
        dialog->Next.push_back(path);
        button->User_Click();
    }
    // The Last Sprite text is set without Enter, so the save command itself must read and limit
    // it.
    void Save(TButton* button, const std::string& path, const std::string& last_text) {
        F().EditLastSprite->Set_Text(last_text);
        Choose(button, path);
    }

    // A state far from the defaults: sprite 7 current at 12 x 9 with a
    // painted cell, Last Sprite 20, a transparent colour and key of its own.
    void Leave_Defaults() {
        Sprite(7).Pixels[3][4] = 0x00FF00;
        F().ScrollSpriteNum->User_Drag_To(7);
        F().ScrollWide->Set_Position(12);
        F().ScrollHeight->Set_Position(9);
        Type_And_Enter(F().EditLastSprite, "20");
        F().S.Act_Color = Magenta;
        // ButtTransparent takes Act_Color as the transparent colour.
        F().ButtTransparent->User_Click();
        // Set directly in S so that Expect_Unchanged also watches the key.
        F().S.Transp_565 = 0x1234;
    }

    // Only the newest box's first line is compared; the marker stands out in failure messages when
    // no box appeared.
    std::string Last_Message() const {
        return box_.Texts.empty() ? std::string("(no error)") : First_Line(box_.Texts.back());
    }
};

// One row per file button: the caption for messages, the button, whether it uses the save dialog,
// and the title, filter and filter index the dialog must receive.
struct Command {
    const char* caption;
    TButton* Form_Parts::*button;
    bool save;
    const char* title;
    const char* filter;
    int filter_index;
};

// Four rows use the open dialog and two the save dialog, the counts checked after the first test's
// loop.
const Command Commands[] = {
    {"Load ARGB1555", &Form_Parts::ButtLoadNew, false, "Load a Sprite file in ARGB1555",
     "Binary Sprites File|*.bin", 1},
    {"Load RGB565", &Form_Parts::ButtLoad565, false, "Load a Sprite file in RGB565",
     "Binary Sprites File|*.bin", 1},
    {"Save ARGB1555", &Form_Parts::ButtSaveNew, true, "Save a Sprite File in ARGB1555",
     "Binary Sprites File|*.bin", 1},
    {"Save RGB565", &Form_Parts::ButtSave565, true, "Save a Sprite File in RGB565",
     "Binary Sprites File|*.bin", 1},
    {"Import 2 Color", &Form_Parts::ButtImport2bit, false, "Load a 2 color Sprite file",
     "2 color Sprites File|*.fnt|2 color Sprites File|*.spr", 1},
    {"Import 8 Color", &Form_Parts::ButtImport3bit, false, "Load a 8 color Sprite file",
     "8 color Sprites File|*.fnt|8 color Sprites File|*.spr", 2},
};

// Nothing is queued in the dialogs, so every click ends without a choice: File_Name becomes
// Sentinel and the window matches its earlier state.
TEST_F(Bank_Files_Test, EachCommandSetsItsDialogAndNoChoiceRunsNothing) {
    Leave_Defaults();
    const Window_State before = Take();
    for (const Command& c : Commands) {
        Scripted_Dialog* dialog = c.save ? save_ : open_;
        const std::size_t shown = dialog->Seen.size();
        (F().*c.button)->User_Click();
        ASSERT_EQ(dialog->Seen.size(), shown + 1) << c.caption;
        const auto& seen = dialog->Seen.back();
        EXPECT_EQ(seen.Title, c.title);
        EXPECT_EQ(seen.Filter, c.filter) << c.caption;
        EXPECT_EQ(seen.FilterIndex, c.filter_index) << c.caption;
        EXPECT_EQ(seen.InitialDir, App_Dir) << c.caption;
        EXPECT_EQ(F().S.File_Name, Sentinel) << c.caption;
        Expect_Unchanged(before, c.caption);
    }
    EXPECT_EQ(open_->Seen.size(), 4u);
    EXPECT_EQ(save_->Seen.size(), 2u);
    EXPECT_TRUE(box_.Texts.empty());
    // A file really named dummy.bin in the program's folder is no sentinel.
    Choose(F().ButtLoadNew, App_Dir + "dummy.bin");
    // dummy.bin joined with a slash is an ordinary path, so the load runs and fails on the missing
    // file.
    EXPECT_EQ(Last_Message(), "File not found.");
}

// After one load from loads and one save to saves, the next dialog of each kind starts where its
// kind last went, whichever command opens it.
TEST_F(Bank_Files_Test, OpenAndSaveDialogsEachRememberTheirOwnFolder) {
    QDir(folder_.path()).mkdir("loads");
    QDir(folder_.path()).mkdir("saves");
    Write(Path("loads/one.bin"), Plain_File(1));
    Choose(F().ButtLoad565, Path("loads/one.bin"));
    Choose(F().ButtSaveNew, Path("saves/out.bin"));
    for (const Command& c : Commands)
        (F().*c.button)->User_Click();
    EXPECT_TRUE(box_.Texts.empty()) << Last_Message();
    // The loop added the last four open and two save dialogs, and only those are checked.
    for (std::size_t k = open_->Seen.size() - 4; k < open_->Seen.size(); ++k)
        EXPECT_EQ(open_->Seen[k].InitialDir, Path("loads")) << open_->Seen[k].Title;
    for (std::size_t k = save_->Seen.size() - 2; k < save_->Seen.size(); ++k)
        EXPECT_EQ(save_->Seen[k].InitialDir, Path("saves")) << save_->Seen[k].Title;
}

// Each of the four loads takes the missing path as File_Name, shows one box and changes nothing
// else.
TEST_F(Bank_Files_Test, AMissingFileRunsTheOperationWhichChangesNothing) {
    Leave_Defaults();
    const Window_State before = Take();
    for (const Command& c : Commands) {
        if (c.save) continue;
        const std::string missing = Path("missing.bin");
        Choose(F().*c.button, missing);
        EXPECT_EQ(F().S.File_Name, missing) << c.caption;
        EXPECT_EQ(Last_Message(), "File not found.") << c.caption;
        Expect_Unchanged(before, c.caption);
    }
    EXPECT_EQ(box_.Texts.size(), 4u);
}

// A saved bank is a little-endian two-byte count followed by 2052 bytes per sprite. "499" gives
// 500 sprites: 2 + 500 x 2052 = 1026002 bytes, with count bytes F4 01. "9" gives 20522 bytes,
// "600" is limited to 499, and "-3" to 0, one sprite of 2054 bytes.
TEST_F(Bank_Files_Test, SaveWritesFirstSpriteToTheNumberInLastSprite) {
    struct Case {
        const char* text; // typed, never confirmed
        std::size_t size;
        std::uint8_t first, second;
        std::int16_t last_sprite;
    } cases[] = {
        {"499", 1026002, 0xF4, 0x01, 499},
        {"9", 20522, 0x0A, 0x00, 9},
        {"600", 1026002, 0xF4, 0x01, 499},
        {"-3", 2054, 0x01, 0x00, 0},
    };
    // Both encodings must write the same sizes and counts.
    for (TButton* button : {F().ButtSaveNew, F().ButtSave565})
        for (const Case& c : cases) {
            const std::string path = Path("bank.bin");
            Save(button, path, c.text);
            const Bytes b = Read(path);
            ASSERT_EQ(b.size(), c.size) << c.text;
            EXPECT_EQ(b[0], c.first) << c.text;
            EXPECT_EQ(b[1], c.second) << c.text;
            EXPECT_EQ(F().S.Last_Sprite, c.last_sprite) << c.text;
            EXPECT_EQ(F().EditLastSprite->Text(), c.text) << "the field keeps its text";
            EXPECT_EQ(F().ScrollSpriteNum->Max(), 999) << "the bar keeps its maximum";
        }
    EXPECT_TRUE(box_.Texts.empty()) << Last_Message();
}

// After the count come the width at byte 2, the height at 4 and the cells from 6, in rows of 32
// cells of two bytes, so row 1 starts at 6 + 64. Red saves as 0xFC00 in ARGB1555, stored low byte
// first, and as 0xF800 in RGB565.
TEST_F(Bank_Files_Test, SavedWordsFollowTheEncodingRowByRow) {
    Sprite(0).Pixels[0][0] = 0x0000FF; // pure red
    Sprite(0).Pixels[0][1] = 0xFFFFFF; // first cell of row 1
    Sprite(0).Wide = 8;
    Sprite(0).Height = 5;
    Save(F().ButtSaveNew, Path("argb.bin"), "0");
    Save(F().ButtSave565, Path("rgb.bin"), "0");
    const Bytes argb = Read(Path("argb.bin"));
    const Bytes rgb = Read(Path("rgb.bin"));
    ASSERT_EQ(argb.size(), 2054u);
    EXPECT_EQ(Word_At(argb, 2), 8);
    EXPECT_EQ(Word_At(argb, 4), 5);
    EXPECT_EQ(argb[6], 0x00);
    EXPECT_EQ(argb[7], 0xFC);
    EXPECT_EQ(Word_At(argb, 8), 0x0000) << "black is the transparent key";
    EXPECT_EQ(Word_At(argb, 6 + 64), 0xFFFF);
    EXPECT_EQ(Word_At(rgb, 6), 0xF800);
    EXPECT_EQ(Word_At(rgb, 8), 0x0000);
    EXPECT_EQ(Word_At(rgb, 6 + 64), 0xFFFF);
}

// Ten records replace the whole bank. Last_Sprite, the field and the bar's range follow the count,
// and sprite 0 becomes current at its own size, whatever Leave_Defaults set.
TEST_F(Bank_Files_Test, LoadingTenSpritesShowsSpriteZeroAtItsOwnSize) {
    Leave_Defaults();
    F().ScrollSpriteNum->User_Drag_To(15);
    // Sprite 0 is 16 x 8 with a red cell at (3, 2); every cell of sprite k
    // elsewhere carries k in its blue bits.
    Bytes file = Bank_File(10, [](int k, int x, int y) {
        return static_cast<std::uint16_t>(k == 0 && x == 3 && y == 2 ? 0xFC00 : 0x8000 | k);
    });
    // Only the low bytes of sprite 0's width and height are written here.
    file[2] = 16;
    file[4] = 8;
    file.insert(file.end(), {1, 2, 3}); // bytes after the last record are not read
    Write(Path("ten.bin"), file);
    Choose(F().ButtLoadNew, Path("ten.bin"));
    ASSERT_TRUE(box_.Texts.empty()) << Last_Message();
    EXPECT_EQ(F().S.Last_Sprite, 9);
    EXPECT_EQ(F().EditLastSprite->Text(), "9");
    EXPECT_EQ(F().ScrollSpriteNum->Min(), 0);
    EXPECT_EQ(F().ScrollSpriteNum->Max(), 9);
    EXPECT_EQ(F().ScrollSpriteNum->Position(), 0);
    EXPECT_EQ(F().S.Act_Sprite, 0);
    EXPECT_EQ(F().EditSprNum->Text(), "0");
    EXPECT_FALSE(F().S.Fixed_Size);
    EXPECT_EQ(F().ScrollWide->Position(), 16);
    EXPECT_EQ(F().ScrollHeight->Position(), 8);
    EXPECT_EQ(F().EditSprWide->Text(), "16");
    EXPECT_EQ(F().EditSprHeight->Text(), "8");
    EXPECT_EQ(Sprite(0).Wide, 16);
    EXPECT_EQ(Sprite(0).Height, 8);
    // The ARGB1555 red word reads back as TColor 0x0000F8: full red with its low three bits clear.
    EXPECT_EQ(Sprite(0).Pixels[3][2], 0x0000F8u);
    // k lies in the low five bits, which hold blue in both encodings, so RGB565_To_Color(k) gives
    // the same colour.
    EXPECT_EQ(Sprite(9).Pixels[31][31], RGB565_To_Color(9));
    // Sprites past the file's ten are reset to 32 x 32 with black cells.
    for (int n : {10, 250, 499}) {
        EXPECT_EQ(Sprite(n).Wide, 32) << n;
        EXPECT_EQ(Sprite(n).Height, 32) << n;
        EXPECT_EQ(Sprite(n).Pixels[7][3], 0u) << n;
    }
    EXPECT_EQ(Sprite(7).Pixels[3][4], RGB565_To_Color(7)) << "the old bank is gone";
    // The canvas shows sprite 0 on a 16 x 8 grid.
    EXPECT_EQ(Canvas(35, 25), 0x0000F8u);
    // At ten canvas pixels to a cell, as (35, 25) landing in cell (3, 2) shows, grey at x 160 and
    // y 80 with black just past them marks the right and bottom edges of a 16 x 8 grid.
    EXPECT_EQ(Canvas(160, 5), Grey);
    EXPECT_EQ(Canvas(165, 5), 0u);
    EXPECT_EQ(Canvas(5, 80), Grey);
    EXPECT_EQ(Canvas(5, 90), 0u);
}

// The state before a load does not reach the loaded bank: with Fixed Size
// on and another sprite current, sprite 0 still comes at its own size.
TEST_F(Bank_Files_Test, ALoadOverFixedSizeKeepsTheFirstSpritesOwnSize) {
    Leave_Defaults();
    F().ScrollSpriteNum->User_Drag_To(15);
    F().ScrollWide->User_Drag_To(20);
    // Fixed Size is switched on while sprite 15 is current at width 20.
    F().Check_FixedSize->User_Toggle();
    ASSERT_TRUE(F().S.Fixed_Size);
    Bytes file = Bank_File(3, [](int, int, int) { return std::uint16_t{0x8000}; });
    file[2] = 16;
    file[4] = 8;
    Write(Path("three.bin"), file);
    Choose(F().ButtLoadNew, Path("three.bin"));
    ASSERT_TRUE(box_.Texts.empty()) << Last_Message();
    // The load switches Fixed Size off, in both the check box and the state.
    EXPECT_FALSE(F().Check_FixedSize->Checked());
    EXPECT_FALSE(F().S.Fixed_Size);
    EXPECT_EQ(Sprite(0).Wide, 16);
    EXPECT_EQ(Sprite(0).Height, 8);
    EXPECT_EQ(F().S.Spr_Wide, 16);
    EXPECT_EQ(F().ScrollWide->Position(), 16);
    EXPECT_EQ(F().EditSprWide->Text(), "16");
    EXPECT_EQ(F().EditSprHeight->Text(), "8");
    EXPECT_EQ(F().ScrollSpriteNum->Position(), 0);
    EXPECT_EQ(F().ScrollSpriteNum->Max(), 2);
    EXPECT_EQ(Canvas(160, 5), Grey) << "a 16 x 8 grid";
    EXPECT_EQ(Canvas(165, 5), 0u);
    // One step: undo brings back the bank and the sprite that was current.
    F().Undo_Step();
    // The whole load is one undo step: a single undo brings sprite 15 back as current at width 20.
    EXPECT_EQ(F().S.Act_Sprite, 15);
    EXPECT_EQ(Sprite(15).Wide, 20);
}

// Width and height are written as little-endian words at bytes 2 to 5 and limited to 1..32 on
// load, so 0 becomes 1, and 33 and 65535 become 32.
TEST_F(Bank_Files_Test, SizesOutsideTheSpriteAreLimitedOnLoad) {
    struct Case {
        std::uint16_t wide, height;
        int limited_wide, limited_height;
    } cases[] = {{0, 5, 1, 5}, {33, 0, 32, 1}, {65535, 33, 32, 32}};
    for (const Case& c : cases) {
        Bytes file = Plain_File(2, 0xFFFF);
        file[2] = static_cast<std::uint8_t>(c.wide & 0xFF);
        file[3] = static_cast<std::uint8_t>(c.wide >> 8);
        file[4] = static_cast<std::uint8_t>(c.height & 0xFF);
        file[5] = static_cast<std::uint8_t>(c.height >> 8);
        Write(Path("sizes.bin"), file);
        Choose(F().ButtLoad565, Path("sizes.bin"));
        EXPECT_EQ(Sprite(0).Wide, c.limited_wide) << c.wide;
        EXPECT_EQ(Sprite(0).Height, c.limited_height) << c.height;
        EXPECT_EQ(F().ScrollWide->Position(), c.limited_wide) << c.wide;
        EXPECT_EQ(F().EditSprHeight->Text(), std::to_string(c.limited_height)) << c.height;
        // 0xFFFF in RGB565 reads as 0xF8FCF8, and cell (31, 31) is loaded even when the limited
        // size leaves it out.
        EXPECT_EQ(Sprite(0).Pixels[31][31], 0xF8FCF8u) << "every cell is kept";
    }
    EXPECT_TRUE(box_.Texts.empty()) << Last_Message();
}

TEST_F(Bank_Files_Test, ABadFileChangesNothing) {
    // The first file has a count of 2 but ends 100 bytes into the second record; the second is one
    // full record missing its last byte.
    Bytes short_record = Plain_File(2);
    short_record.resize(2 + 2052 + 100);
    Bytes one_byte_short = Plain_File(1);
    one_byte_short.pop_back();
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "Read past end of file."},
        {"half a count", {0x01}, "Read past end of file."},
        {"count only", {0x01, 0x00}, "Read past end of file."},
        {"inside the second record", short_record, "Read past end of file."},
        {"one byte short", one_byte_short, "Read past end of file."},
        {"count 0", {0x00, 0x00}, "The file holds no sprites."},
        {"count 501", Plain_File(501), "The file holds 501 sprites; the bank holds 500."},
    };
    // Every bad file is loaded through both buttons. Each load must give exactly one box and leave
    // the window as Leave_Defaults set it.
    Leave_Defaults();
    const Window_State before = Take();
    for (const Case& c : cases) {
        Write(Path("bad.bin"), c.bytes);
        for (TButton* button : {F().ButtLoadNew, F().ButtLoad565}) {
            const std::size_t errors = box_.Texts.size();
            Choose(button, Path("bad.bin"));
            ASSERT_EQ(box_.Texts.size(), errors + 1) << c.what;
            EXPECT_EQ(Last_Message(), c.message) << c.what;
            Expect_Unchanged(before, c.what);
        }
    }
}

// A failing save must leave the old file's bytes and Last_Sprite alone. The folder listing, hidden
// entries included, must match the one taken first, so no new or temporary file remains; two boxes
// per button give four.
TEST_F(Bank_Files_Test, ASaveThatFailsLeavesTheFilesOnDiskAlone) {
    const std::string path = Path("old.bin");
    const Bytes old = Plain_File(3, 0x1234);
    Write(path, old);
    const QStringList entries = QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden);
    for (TButton* button : {F().ButtSaveNew, F().ButtSave565}) {
        const std::int16_t last = F().S.Last_Sprite;
        Save(button, path, "abc");
        EXPECT_EQ(Last_Message(), "\"abc\" is an invalid integer.");
        EXPECT_EQ(Read(path), old);
        EXPECT_EQ(F().S.Last_Sprite, last);
        Save(button, Path("nowhere/new.bin"), "5");
        EXPECT_EQ(Last_Message(), "File not found.");
        EXPECT_FALSE(QDir(folder_.path()).exists("nowhere"));
        EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden), entries)
            << "no file was created, no temporary file is left";
    }
    EXPECT_EQ(box_.Texts.size(), 4u);
    // The same name again replaces the file (the user says Yes to replacing it).
    Save(F().ButtSave565, path, "0");
    // 2054 bytes is a single sprite, the count taken from "0".
    EXPECT_EQ(Read(path).size(), 2054u);
}

// The transparent colour's life: each case runs its steps on a window just
// started, then checks Transp_Color, Transp_565 and the swatch.
enum class Step { Set_Magenta, Save_ARGB, Save_565, Load_ARGB_Keyed, Load_ARGB_Opaque, Load_565 };

// The steps run in order on a new window; then the transparent colour and its 16-bit key are
// compared.
struct Transparency_Case {
    const char* name;
    std::vector<Step> steps;
    TColor transp_color;
    std::uint16_t transp_565;
};

// Printed by its name: the case names in the test list stay the same from
// build to build.
void PrintTo(const Transparency_Case& c, std::ostream* out) {
    *out << c.name;
}

class Transparency_Test : public Bank_Files_Test,
                          public ::testing::WithParamInterface<Transparency_Case> {
  protected:
    // Each step drives the window through its buttons, and the load steps write their own file
    // first.
    void Run(Step step) {
        switch (step) {
        case Step::Set_Magenta:
            F().S.Act_Color = Magenta;
            F().ButtTransparent->User_Click();
            break;
        case Step::Save_ARGB:
            Save(F().ButtSaveNew, Path("saved.bin"), "1");
            break;
        case Step::Save_565:
            Save(F().ButtSave565, Path("saved.bin"), "1");
            break;
        case Step::Load_ARGB_Keyed: {
            // Two transparent colours: blue early, magenta last in file order.
            Write(Path("keyed.bin"), Bank_File(2, [](int k, int x, int y) {
                      if (k == 0 && x == 0 && y == 0) return std::uint16_t{0x001F};
                      if (k == 1 && x == 5 && y == 31) return std::uint16_t{0x7C1F};
                      return std::uint16_t{0xFC1F};
                  }));
            Choose(F().ButtLoadNew, Path("keyed.bin"));
            break;
        }
        case Step::Load_ARGB_Opaque:
            // 0x801F has the top bit set, so no cell of this file is transparent.
            Write(Path("opaque.bin"), Plain_File(1, 0x801F));
            Choose(F().ButtLoadNew, Path("opaque.bin"));
            break;
        case Step::Load_565:
            // An RGB565 word has no alpha bit, so every cell, 0xFFFF here, is a plain colour.
            Write(Path("rgb.bin"), Plain_File(1, 0xFFFF));
            Choose(F().ButtLoad565, Path("rgb.bin"));
            break;
        }
    }
};

// The swatch at (50, 15) must show the same colour as Transp_Color.
TEST_P(Transparency_Test, TransparentColourTravelsThroughTheKey) {
    for (Step step : GetParam().steps)
        Run(step);
    ASSERT_TRUE(box_.Texts.empty()) << Last_Message();
    EXPECT_EQ(F().S.Transp_Color, GetParam().transp_color);
    EXPECT_EQ(F().S.Transp_565, GetParam().transp_565);
    EXPECT_EQ(F().ImgTransparent->Pixel(50, 15), GetParam().transp_color);
}

using enum Step;
// The keyed file's last transparent word is 0x7C1F, kept as TColor 0xF800F8 with key 0xF81F. An
// ARGB1555 save turns the transparent colour into the key, and an RGB565 save does not. An RGB565
// load restores the last key, or gives black when none was set, so after Set_Magenta and an
// ARGB1555 save it gives 0xF800F8, not 0xFF00FF.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Transparency_Test,
    ::testing::Values(
        Transparency_Case{"SetTransparentLeavesTheKey", {Set_Magenta}, Magenta, 0},
        Transparency_Case{"Rgb565SaveIgnoresIt", {Set_Magenta, Save_565}, Magenta, 0},
        Transparency_Case{"ArgbSaveTakesIt", {Set_Magenta, Save_ARGB}, Magenta, 0xF81F},
        Transparency_Case{
            "ArgbLoadTakesTheLastTransparentWord", {Load_ARGB_Keyed}, 0xF800F8, 0xF81F},
        Transparency_Case{
            "Rgb565LoadRestoresTheLastKey", {Load_ARGB_Keyed, Load_565}, 0xF800F8, 0xF81F},
        Transparency_Case{
            "OpaqueArgbFileKeepsTheKey", {Load_ARGB_Keyed, Load_ARGB_Opaque}, 0xF800F8, 0xF81F},
        Transparency_Case{"Rgb565LoadWithoutAKeyGivesBlack", {Set_Magenta, Load_565}, 0, 0},
        Transparency_Case{
            "Rgb565LoadAfterAnArgbSave", {Set_Magenta, Save_ARGB, Load_565}, 0xF800F8, 0xF81F}),
    [](const auto& info) { return std::string(info.param.name); });

// Cells (0, 0) to (3, 0) land at bytes 6, 8, 10 and 12. Colours sharing the key's RGB565 form save
// with the top bit clear as 0x7C1F, and every other colour keeps the bit set.
TEST_F(Bank_Files_Test, ArgbSaveWritesTheKeyColoursTransparent) {
    F().S.Act_Color = Magenta;
    F().ButtTransparent->User_Click();
    TSprite& s = Sprite(0);
    s.Pixels[0][0] = Magenta;
    s.Pixels[1][0] = 0xFC03FB; // same RGB565 form as magenta
    s.Pixels[2][0] = 0xFF04FF; // differs in the sixth green bit
    Save(F().ButtSaveNew, Path("keyed.bin"), "0");
    const Bytes b = Read(Path("keyed.bin"));
    EXPECT_EQ(Word_At(b, 6), 0x7C1F);
    EXPECT_EQ(Word_At(b, 8), 0x7C1F);
    EXPECT_EQ(Word_At(b, 10), 0xFC1F);
    EXPECT_EQ(Word_At(b, 12), 0x8000) << "black is opaque now";
}

} // namespace
} // namespace pixmoor::ui::testing
