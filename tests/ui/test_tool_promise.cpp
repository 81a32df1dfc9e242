// pixmoor-tool writes what the window writes: its steps (a load in a freshly
// started program and the save that follows, a text import and its save)
// against a real window loading, importing and saving through its buttons.

#include "../bank_bytes.h"
#include "../temp_folder.h"
#include "form_fixture.h"
#include "tool/bank_steps.h"

#include <fstream>
#include <iterator>

namespace pixmoor::ui::testing {
namespace {

using test_support::Bank_File;
using test_support::Bytes;

void Set_Word(Bytes& b, std::size_t at, std::uint16_t w) {
    b[at] = static_cast<std::uint8_t>(w & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(w >> 8);
}

// Transparent words (blue early, magenta last), opaque ones, black of both
// kinds, and sizes the load limits into 1..32.
Bytes Mixed_Bank() {
    Bytes b = Bank_File(3, [](int k, int x, int y) -> std::uint16_t {
        if (k == 0 && x == 1 && y == 2) return 0x001F;
        if (k == 2 && x == 30 && y == 31) return 0x7C1F;
        if ((x + y) % 5 == 0) return 0x0000;
        if ((x + y) % 5 == 1) return 0x8000;
        return static_cast<std::uint16_t>(0x8000 | (97 * x + 331 * y + 7 * k));
    });
    Set_Word(b, 2 + 2052, 0);      // sprite 1: width 0
    Set_Word(b, 2 + 2052 + 2, 40); // and height 40
    Set_Word(b, 2 + 2 * 2052, 12); // sprite 2: 12 x 9
    Set_Word(b, 2 + 2 * 2052 + 2, 9);
    return b;
}

// Opaque words only: an ARGB1555 file without a transparent colour.
Bytes Opaque_Bank() {
    return Bank_File(2, [](int k, int x, int y) {
        return static_cast<std::uint16_t>(0x8000 | (x * 1000 + y * 31 + k));
    });
}

struct Promise_Case {
    const char* name;
    Bytes (*bank)();
    files::Pixel_Encoding from, to;
};

// Printed by its name: the case names in the test list stay the same from
// build to build.
void PrintTo(const Promise_Case& c, std::ostream* out) {
    *out << c.name;
}

// A freshly started window, and the file its save button writes.
class Promise_Window : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        Start();
    }
    Bytes Saved_By_The_Window(files::Pixel_Encoding e) {
        const std::string out = files_.Path("saved.bin");
        save_->Next.push_back(out);
        (e == files::Pixel_Encoding::ARGB1555 ? F().ButtSaveNew : F().ButtSave565)->User_Click();
        EXPECT_TRUE(box_.Texts.empty()) << First_Line(box_.Texts.back());
        std::ifstream in(out, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    test_support::Temp_Folder files_;
};

class Tool_Promise : public Promise_Window, public ::testing::WithParamInterface<Promise_Case> {};

TEST_P(Tool_Promise, ALoadAndSaveWritesWhatTheWindowWrites) {
    const Promise_Case& c = GetParam();
    const Bytes file = c.bank();
    open_->Next.push_back(files_.Put("bank.bin", file));
    (c.from == files::Pixel_Encoding::ARGB1555 ? F().ButtLoadNew : F().ButtLoad565)->User_Click();
    ASSERT_TRUE(box_.Texts.empty()) << First_Line(box_.Texts.back());
    const Bytes window = Saved_By_The_Window(c.to);

    EXPECT_EQ(tool::Save_After_Load(tool::Load_Fresh(file, c.from).Bank, c.to), window);
    Bytes converted = file;
    tool::Convert_After_Load(converted, c.from, c.to);
    EXPECT_EQ(converted, window);
}

using enum files::Pixel_Encoding;
INSTANTIATE_TEST_SUITE_P(
    EachFormat, Tool_Promise,
    ::testing::Values(Promise_Case{"MixedArgbToArgb", Mixed_Bank, ARGB1555, ARGB1555},
                      Promise_Case{"MixedArgbToRgb565", Mixed_Bank, ARGB1555, RGB565},
                      Promise_Case{"MixedRgb565ToArgb", Mixed_Bank, RGB565, ARGB1555},
                      Promise_Case{"MixedRgb565ToRgb565", Mixed_Bank, RGB565, RGB565},
                      Promise_Case{"OpaqueArgbToArgb", Opaque_Bank, ARGB1555, ARGB1555},
                      Promise_Case{"OpaqueArgbToRgb565", Opaque_Bank, ARGB1555, RGB565}),
    [](const auto& info) { return std::string(info.param.name); });

struct Import_Case {
    const char* name;
    int colours;
    const char* text;
    files::Pixel_Encoding to;
};

// Printed by its name: the case names in the test list stay the same from
// build to build.
void PrintTo(const Import_Case& c, std::ostream* out) {
    *out << c.name;
}

class Import_Promise : public Promise_Window, public ::testing::WithParamInterface<Import_Case> {};

TEST_P(Import_Promise, AnImportAndSaveWritesWhatTheWindowWrites) {
    const Import_Case& c = GetParam();
    open_->Next.push_back(files_.Put("sprites.spr", std::string_view(c.text)));
    (c.colours == 2 ? F().ButtImport2bit : F().ButtImport3bit)->User_Click();
    ASSERT_TRUE(box_.Texts.empty()) << First_Line(box_.Texts.back());
    const Bytes window = Saved_By_The_Window(c.to);

    const std::string_view text(c.text);
    const Bytes tool = tool::Save_Text_Import(
        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, c.colours, c.to);
    EXPECT_EQ(tool, window);
}

const char* const Two_Colours = "sample\n3,4,0,1\nX  X\n XXX\nX  X\nXXXX\nX\nX X X\n";
const char* const Eight_Colours = "2,0\n12\n 7\n4x\n0\n";

INSTANTIATE_TEST_SUITE_P(
    EachKind, Import_Promise,
    ::testing::Values(Import_Case{"TwoColoursToArgb", 2, Two_Colours, ARGB1555},
                      Import_Case{"TwoColoursToRgb565", 2, Two_Colours, RGB565},
                      Import_Case{"EightColoursToArgb", 8, Eight_Colours, ARGB1555},
                      Import_Case{"EightColoursToRgb565", 8, Eight_Colours, RGB565}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pixmoor::ui::testing
