// The Colours window through real keys and clicks: opening it with C, typed
// colours, palette files of each format, the colours in use, and replacing
// a colour in the sprite and in the bank.

#include "form_fixture.h"
#include "pictures/colour_text.h"
#include "pictures/png_codec.h"
#include "ui/colours_window.h"
#include "ui/swatch_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace pixmoor::ui::testing {
namespace {

// Tests of the Colours window, driven through real keys and clicks. Colours_Test starts the shown
// form and opens the window with C from the main window, waiting until the activation arrives.
// Helpers find the window's parts by object name and read swatch grids only after pending events
// are processed. Each case types colours, opens palette files through Ctrl+O with the fixture's
// open_ answering, clicks swatches with or without Shift, or replaces colours. It then checks the
// main window's drawing colour, the note label, the bank's pixels and the undo count. The last
// test checks, without a form, that the chosen palette is remembered in a state folder.
constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, Olive = RGB_To_Color(128, 110, 90);

class Colours_Test : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start_Shown());
        Open_Window();
    }
    // C is pressed while the focus is on a control of the main window. The same key hides the
    // window again when it is already shown, so this must be called only while the window is
    // hidden.
    void Open_Window() {
        F().Butt_FlipH->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C);
        ASSERT_NE(Window(), nullptr);
        // It is the active window once the activation has come through.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }));
    }
    // Gives null until C has opened the window once; the ASSERT_NE in Open_Window depends on that.
    Colours_Window* Window() const { return F().Tools->Colours(); }
    // Throws rather than returning null, so a part missing under that name fails the test at this
    // call instead of at a later dereference.
    template <class Control> Control* Part(const char* name) const {
        auto* part = Find_Control<Control>(*Window(), name);
        if (!part) throw std::logic_error(std::string("no part ") + name);
        return part;
    }
    QLineEdit* Text() const { return Part<QLineEdit>("Colour_Text"); }
    std::string Label(const char* name) const { return Part<QLabel>(name)->text().toStdString(); }
    Swatch_Grid* Grid(const char* name) const {
        QApplication::processEvents(); // the window redraws once a change is done
        return Part<Swatch_Grid>(name);
    }
    std::vector<TColor> Colours(const char* grid) const {
        std::vector<TColor> out;
        for (const auto& e : Grid(grid)->Entries())
            out.push_back(e.Colour);
        return out;
    }
    // Reads each entry's Label in grid order; in the sprite and bank grids that label is the count
    // of cells, as a string.
    std::vector<std::string> Counts(const char* grid) const {
        std::vector<std::string> out;
        for (const auto& e : Grid(grid)->Entries())
            out.push_back(e.Label);
        return out;
    }
    // Types into the colour field and presses Enter there.
    void Type(const std::string& text) {
        Text()->setFocus();
        // Selecting everything first makes the typed text replace the field's content.
        Text()->selectAll();
        // Typing an empty string sends no key at all, so Backspace clears the selection and Enter
        // then submits an empty field.
        if (text.empty()) QTest::keyClick(Text(), Qt::Key_Backspace);
        QTest::keyClicks(Text(), QString::fromStdString(text));
        QTest::keyClick(Text(), Qt::Key_Return);
    }
    void Click(const char* grid, int index, Qt::KeyboardModifiers mods = {}) {
        Swatch_Grid* g = Grid(grid);
        ASSERT_LT(index, static_cast<int>(g->Entries().size())) << grid;
        // The click lands on the centre of entry index; with Shift held, it makes that colour the
        // transparent one instead of the drawing colour.
        QTest::mouseClick(g, Qt::LeftButton, mods, g->Centre_Of(index));
    }
    void Open_Palette(const std::string& path) {
        // The open dialog answers the next Ctrl+O with this path.
        open_->Next = {path};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    }
    // The main window shows c as the drawing colour, as a palette click does.
    void Expect_Drawing(TColor c, const std::string& why) {
        // Checks the state, the swatch pixel and the R, G and B labels, so a colour that reached
        // only one of them fails.
        EXPECT_EQ(F().S.Act_Color, c) << why;
        EXPECT_EQ(F().ImgActcolor->Pixel(3, 3), c) << why;
        EXPECT_EQ(F().Lbl_R->text().toInt(), Get_Red(c)) << why;
        EXPECT_EQ(F().Lbl_G->text().toInt(), Get_Green(c)) << why;
        EXPECT_EQ(F().Lbl_B->text().toInt(), Get_Blue(c)) << why;
    }
};

TEST_F(Colours_Test, COpensAndHidesTheWindowWithTheColourFieldFocused) {
    EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Colours"));
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Text());
    EXPECT_TRUE(F().Window.isVisible());
    // The Colours window was active after Open_Window, so the main window is activated, and waited
    // for, before C is sent to it.
    F().Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &F().Window; }));
    F().Butt_FlipH->setFocus();
    QTest::keyClick(F().Butt_FlipH, Qt::Key_C);
    EXPECT_FALSE(Window()->isVisible());
    QTest::keyClick(F().Butt_FlipH, Qt::Key_C);
    EXPECT_TRUE(Window()->isVisible());
    Window()->close();
    EXPECT_FALSE(Window()->isVisible());
}

// Hex with and without #, and a comma triple with surrounding spaces, each set the drawing colour;
// the words label is compared character for character.
TEST_F(Colours_Test, ATypedColourIsTheDrawingColourWithItsBoardWords) {
    const struct {
        const char* Text;
        TColor Colour;
        const char* Words;
    } cases[] = {
        {"#2040c0", RGB_To_Color(0x20, 0x40, 0xC0),
         "Drawing #2040C0, on the board #2141C6\nRGB565 0x2218, ARGB1555 0x9118"},
        {"FFFFFF", clWhite,
         "Drawing #FFFFFF, on the board #FFFFFF\nRGB565 0xFFFF, ARGB1555 0xFFFF"},
        {"128,110,90", Olive,
         "Drawing #806E5A, on the board #846D5A\nRGB565 0x836B, ARGB1555 0xC1AB"},
        // Black is the transparent colour after start-up.
        {" 0,0,0 ", clBlack,
         "Drawing #000000, on the board #000000\nRGB565 0x0000, ARGB1555 0x0000 "
         "(transparent)"},
    };
    for (const auto& c : cases) {
        Type(c.Text);
        Expect_Drawing(c.Colour, c.Text);
        // The words label is updated through the event loop, so it is read only after pending
        // events run.
        QApplication::processEvents();
        EXPECT_EQ(Label("Colour_Words"), c.Words);
        EXPECT_EQ(Label("Colour_Note"), "");
    }
    EXPECT_EQ(F().Steps().Undo_Count(), 0u) << "the drawing colour is no change of the bank";
}

TEST_F(Colours_Test, ABadEntrySaysWhyInPlaceAndChangesNothing) {
    Type("#102030");
    const Window_State was = Take();
    for (const char* bad : {"#10203", "12,300,0", "purple", ""}) {
        Type(bad);
        // The expected note comes from the parser itself, so the test checks that the window shows
        // that reason unchanged rather than a wording of its own.
        EXPECT_EQ(Label("Colour_Note"), pictures::Read_Typed_Colour(bad).Why) << bad;
        Expect_Drawing(RGB_To_Color(0x10, 0x20, 0x30), bad);
        Expect_Unchanged(was, bad);
    }
    EXPECT_TRUE(box_.Texts.empty()) << "never the error box";
}

// The four files hold the same three colours in the same order, so each format must give exactly
// Red, Olive, Blue.
TEST_F(Colours_Test, EachPaletteFormatGivesSwatchesToDrawWithAndTheTransparentColour) {
    const struct {
        const char* Name;
        std::string Content;
    } files[] = {
        {"tiny.gpl", "GIMP Palette\nName: Tiny\n#\n255 0 0\tRed\n128 110 90 Olive\n0 0 255\n"},
        {"tiny.pal", "JASC-PAL\r\n0100\r\n3\r\n255 0 0\r\n128 110 90\r\n0 0 255\r\n"},
        {"tiny.txt", "; paint.net Palette File\nFFFF0000\nFF806E5A\nFF0000FF\n"},
        {"tiny.hex", "ff0000\n806e5a\n0000ff\n"},
    };
    for (const auto& f : files) {
        Write(f.Name, f.Content);
        Open_Palette(Path(f.Name));
        EXPECT_EQ(Label("Colour_Note"), "") << f.Name;
        ASSERT_EQ(Colours("Palette_Swatches"), (std::vector<TColor>{Red, Olive, Blue})) << f.Name;
        Click("Palette_Swatches", 1);
        Expect_Drawing(Olive, f.Name);
        Click("Palette_Swatches", 2, Qt::ShiftModifier);
        EXPECT_EQ(F().S.Transp_Color, Blue) << f.Name;
        EXPECT_EQ(F().ImgTransparent->Pixel(3, 3), Blue) << f.Name;
        EXPECT_EQ(F().S.Act_Color, Olive) << "Shift+click leaves the drawing colour";
        // Resets the transparent colour so that the next file's Shift+click starts from a colour
        // other than Blue.
        F().ButtTransparent->User_Click(); // back to another, for the next file
    }
    // Only the last palette opened is named: tiny.hex, with its 3 colours.
    EXPECT_EQ(Label("Palette_Name"), "Palette: tiny.hex (3 colours)");
    EXPECT_EQ(open_->Seen.back().Title, "Open a palette");
}

TEST_F(Colours_Test, APngOfSwatchesGivesItsDistinctColoursInReadingOrder) {
    pictures::Sheet sheet;
    sheet.Wide = 3;
    sheet.Height = 2;
    // Row by row: olive, olive, a fully transparent white, red, olive, blue. The expected Olive,
    // Red, Blue keeps the order of first appearance, drops the repeated olives and skips the pixel
    // whose alpha is 0.
    sheet.Pixels = {0xFF806E5A, 0xFF806E5A, 0x00FFFFFF, 0xFFFF0000, 0xFF806E5A, 0xFF0000FF};
    Write("swatches.png", pictures::Make_Png_Codec()->Encode_Png(sheet));
    Open_Palette(Path("swatches.png"));
    EXPECT_EQ(Colours("Palette_Swatches"), (std::vector<TColor>{Olive, Red, Blue}));
}

TEST_F(Colours_Test, ABadPaletteIsNamedInPlaceAndTheShownOneStays) {
    Write("good.hex", "ff0000\n");
    Open_Palette(Path("good.hex"));
    Write("bad.gpl", "GIMP Palette\nName: Bad\n1 2 three\n");
    Open_Palette(Path("bad.gpl"));
    // The note names the file and its third line, and the Red palette from good.hex stays shown.
    EXPECT_EQ(Label("Colour_Note"),
              "Cannot read the palette bad.gpl: Line 3 is not a colour of a GIMP palette (R G B, "
              "then a name): \"1 2 three\"");
    EXPECT_EQ(Colours("Palette_Swatches"), std::vector<TColor>{Red});
    EXPECT_TRUE(box_.Texts.empty());
    // A dialog closed without a choice changes nothing.
    open_->Next = {""};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Colours("Palette_Swatches"), std::vector<TColor>{Red});
}

TEST_F(Colours_Test, AGimpPaletteAsDebianShipsItAndTheLastPaletteAtTheNextStart) {
    const std::string tango = "/usr/share/gimp/2.0/palettes/Tango.gpl";
    // The test depends on a file installed on the system, so it is skipped when that file is
    // missing.
    if (!std::filesystem::exists(tango)) GTEST_SKIP() << "gimp-data is not installed";
    Open_Palette(tango);
    ASSERT_EQ(Grid("Palette_Swatches")->Entries().size(), 27u);
    EXPECT_EQ(Label("Palette_Name"), "Palette: Tango Icon Theme (27 colours)");
    EXPECT_EQ(Grid("Palette_Swatches")->Entries()[0].Tip, "Butter 1 #FCE94F");
    Click("Palette_Swatches", 0);
    Expect_Drawing(RGB_To_Color(252, 233, 79), "Butter 1");

    // The next start offers it again.
    parts_.reset();
    form_.reset();
    // Start(false) does not show the form, so the window is shown and activated here before C can
    // reach it.
    ASSERT_NO_FATAL_FAILURE(Start(false));
    F().Window.show();
    F().Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F().Window));
    Open_Window();
    EXPECT_EQ(Grid("Palette_Swatches")->Entries().size(), 27u);
}

TEST_F(Colours_Test, RecentColoursAndTheColoursOfTheSpriteAndTheBankWithCounts) {
    // With Last Sprite at 2, the bank colours cover sprites 0 to 2.
    Type_And_Enter(F().EditLastSprite, "2");
    for (const TColor c : {Red, Blue, Olive}) {
        Type(pictures::Colour_Text(c));
        // Red and Blue each paint one cell of sprite 0; Olive only becomes the drawing colour.
        if (c != Olive) Paint(0, c == Red ? 0 : 1, c);
    }
    Paint(1, 0, Red);
    F().ScrollSpriteNum->User_Drag_To(1);
    Paint(5, 5, Blue);
    EXPECT_EQ(Colours("Recent_Swatches"), (std::vector<TColor>{Olive, Blue, Red}));
    EXPECT_EQ(Colours("Sprite_Swatches"), (std::vector<TColor>{clBlack, Blue}));
    // Sprite 1 has 32 x 32 = 1024 cells: one Blue and 1023 black.
    EXPECT_EQ(Counts("Sprite_Swatches"), (std::vector<std::string>{"1023", "1"}));
    EXPECT_EQ(Colours("Bank_Swatches"), (std::vector<TColor>{clBlack, Red, Blue}));
    // Three sprites give 3072 cells: Red 2 (both in sprite 0), Blue 2 (one in sprite 0, one in
    // sprite 1), black 3068.
    EXPECT_EQ(Counts("Bank_Swatches"), (std::vector<std::string>{"3068", "2", "2"}))
        << "sprites 0 to 2, Last Sprite";
    EXPECT_EQ(Label("Bank_Title"), "Colours of the bank (sprites 0 to 2): 3");
    Click("Recent_Swatches", 2);
    Expect_Drawing(Red, "a recent colour");
    Click("Bank_Swatches", 2);
    Expect_Drawing(Blue, "a colour of the bank");
    // The colour just picked moves to the front: Red comes before Olive, and Blue, picked from the
    // bank, comes first.
    EXPECT_EQ(Colours("Recent_Swatches"), (std::vector<TColor>{Blue, Red, Olive}));
}

TEST_F(Colours_Test, ReplaceInSpriteAndInBankEachOneUndoStep) {
    for (const int sprite : {0, 1}) {
        F().ScrollSpriteNum->User_Drag_To(sprite);
        Paint(0, 0, Red);
        Paint(2, 3, Red);
    }
    F().ScrollSpriteNum->User_Drag_To(0);
    Type("#806e5a");
    Grid("Sprite_Swatches")->setFocus();
    // With no colour chosen yet, R only puts a hint in the note.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
    EXPECT_EQ(Label("Colour_Note"),
              "Click a recent colour or one of the sprite or the bank first, then choose the "
              "drawing colour to put in its place.");
    const std::size_t steps = F().Steps().Undo_Count();
    Click("Sprite_Swatches", 1); // red: chosen, and drawn with
    EXPECT_EQ(Window()->Chosen(), Red);
    EXPECT_EQ(QApplication::focusWidget(), Grid("Sprite_Swatches")) << "R works after a click";
    // Red is both the chosen colour and the drawing colour, so R refuses.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
    EXPECT_EQ(Label("Colour_Note"), "The chosen colour is the drawing colour: choose another "
                                    "drawing colour to put in its place.");
    Type("#806e5a");
    // Marks the bank as matching its file, so the " *" checked after the replace can only come
    // from the replace.
    F().Session.Bank_Matches_File();
    QTest::keyClick(Text(), Qt::Key_R);
    EXPECT_EQ(Text()->text(), QStringLiteral("#806e5ar")) << "in the field R is text";
    Part<QPushButton>("Replace_In_Sprite")->click();
    // Only sprite 0 is replaced: its two red cells become olive, and sprite 1 keeps its red.
    EXPECT_EQ(Label("Colour_Note"), "2 cells of the sprite turned from #FF0000 into #806E5A.");
    EXPECT_EQ(Sprite(0).Pixels[2][3], Olive);
    EXPECT_EQ(Sprite(1).Pixels[2][3], Red);
    EXPECT_EQ(Canvas(25, 35), Olive) << "the canvas follows";
    EXPECT_EQ(F().Steps().Undo_Count(), steps + 1);
    EXPECT_NE(Caption().find(" *"), std::string::npos) << "unsaved";
    Grid("Bank_Swatches")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ShiftModifier);
    // The bank replace finds only sprite 1's two red cells, because sprite 0's were already
    // replaced.
    EXPECT_EQ(Label("Colour_Note"), "2 cells of the bank turned from #FF0000 into #806E5A.");
    EXPECT_EQ(Sprite(1).Pixels[0][0], Olive);
    EXPECT_EQ(F().Steps().Undo_Count(), steps + 2);
    // Undo and redo in this window, as in the main one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Sprite(1).Pixels[0][0], Red);
    EXPECT_EQ(Sprite(0).Pixels[0][0], Olive);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Sprite(1).Pixels[0][0], Olive);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    // Two undos take back both replaces.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Sprite(0).Pixels[0][0], Red);
    EXPECT_EQ(Canvas(5, 5), Red);
    // Into the transparent colour: those cells are transparent in a save,
    // as painted ones are.
    Click("Recent_Swatches", 0, Qt::ShiftModifier); // olive is now transparent
    Click("Sprite_Swatches", 1);
    Type("#806e5a");
    Part<QPushButton>("Replace_In_Sprite")->click();
    EXPECT_EQ(F().S.Transp_Color, Olive);
    // The alpha byte of the current picture at (0, 0) is 0, so the cells turned olive are saved as
    // transparent.
    EXPECT_EQ(F().Session.Current_Picture()->At(0, 0) >> 24, 0u);
    EXPECT_TRUE(box_.Texts.empty());
}

TEST(Colours_Memory, TheLastPaletteIsKeptInTheStateFolder) {
    const QTemporaryDir dir;
    const std::string folder = dir.filePath(QStringLiteral("state/pixmoor")).toStdString();
    EXPECT_EQ(Remembered_Palette(folder), "");
    // The path is stored with its newline intact.
    Remember_Palette(folder, "/some/where/odd\nname.gpl");
    EXPECT_EQ(Remembered_Palette(folder), "/some/where/odd\nname.gpl");
    // The folder is created with permissions for its owner only.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // An empty folder gives no remembered palette.
    EXPECT_EQ(Remembered_Palette(""), "");
}

} // namespace
} // namespace pixmoor::ui::testing
