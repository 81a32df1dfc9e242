// The window and the programs around it: the clipboard, dropped files,
// Ctrl+S and the file's name in the caption, through the keys and Qt's
// drag-and-drop events a user's actions give the real window.

#include "../bank_bytes.h"
#include "files/binary_bank.h"
#include "form_fixture.h"
#include "pictures/png_codec.h"
#include "pictures/sprite_sheet.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <fstream>
#include <functional>
#include <iterator>

namespace pixmoor::ui::testing {
namespace {

using files::Pixel_Encoding;
using test_support::Bytes;

constexpr TColor Magenta = 0xFF00FF;
constexpr TColor Green = 0x00FF00;
const std::string Title = TForm1::Caption;

QImage Picture(int wide, int height, QRgb fill) {
    QImage image(wide, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

QByteArray Png_Of(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class Exchange_Test : public Form_Test {
  protected:
    void SetUp() override {
        Form_Test::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start_Shown());
        QApplication::clipboard()->clear();
    }

    // A key as the user presses it, with the keyboard focus on `where`.
    void Key(Qt::Key key, QWidget* where = nullptr) { Ctrl_Key(key, where); }

    // Drags the mime data over the window and drops it, as a file manager
    // does, and lets the window open what was dropped.
    void Drop(QMimeData* mime, QWidget* on = nullptr) {
        QWidget& window = on ? *on : F().Window;
        const QPoint at(200, 100);
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        EXPECT_TRUE(drop.isAccepted());
        QApplication::processEvents();
        delete mime;
    }
    void Drop_Files(const std::vector<std::string>& names, QWidget* on = nullptr) {
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const std::string& name : names)
            urls.append(QUrl::fromLocalFile(QString::fromStdString(Path(name))));
        mime->setUrls(urls);
        // File managers offer the paths as text too.
        mime->setText(QUrl::toStringList(urls).join('\n'));
        Drop(mime, on);
    }

    std::string Last_Error() const {
        return box_.Texts.empty() ? std::string() : First_Line(box_.Texts.back());
    }
    // What the clipboard, drops and keys say: plain notes with OK alone.
    std::string Last_Note() const { return box_.Notes.empty() ? std::string() : box_.Notes.back(); }
    // Whether the history holds a step to undo.
    bool Can_Undo() const { return F().Steps().Can_Undo(); }
};

// ---- the clipboard ----

TEST_F(Exchange_Test, CopyGivesTheWorkingSizeAsPngAndPasteTakesItBackAsOneStep) {
    Move_Away_From_Defaults(); // sprite 7 at 12 x 9, transparent colour magenta
    Paint(0, 0, 0xF8FCF8);     // white as a 16-bit word gives it
    Paint(1, 0, 0x123456);     // a colour of 8 bits a channel
    Paint(2, 0, 0xF800F8);     // magenta at 16 bits: the transparent colour
    Paint(11, 8, Green);       // the last cell of the working size
    Key(Qt::Key_C);

    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime && mime->hasFormat("image/png"));
    EXPECT_TRUE(mime->hasImage()) << "offered to programs that ask for other formats too";
    const QImage png =
        QImage::fromData(mime->data("image/png"), "PNG").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(png.size(), QSize(12, 9));
    EXPECT_EQ(png.pixel(0, 0), 0xFFFFFFFFu) << "0xFFFF is white";
    EXPECT_EQ(png.pixel(1, 0), 0xFF563412u) << "8-bit colours as they are";
    EXPECT_EQ(png.pixel(2, 0), 0x00FF00FFu) << "transparent, keeping its colour";
    EXPECT_EQ(png.pixel(11, 8), 0xFF00FF00u);

    // Into sprite 8 (32 x 32, black): it takes the picture and its size.
    F().ScrollSpriteNum->Set_Position(8);
    const Window_State on_8 = Take();
    Key(Qt::Key_V);
    EXPECT_TRUE(box_.Texts.empty()) << Last_Error();
    const TSprite& t = Sprite(8);
    EXPECT_EQ(t.Wide, 12);
    EXPECT_EQ(t.Height, 9);
    EXPECT_EQ(F().EditSprWide->Text(), "12");
    EXPECT_EQ(F().ScrollHeight->Position(), 9);
    EXPECT_EQ(t.Pixels[0][0], 0xFFFFFFu);
    EXPECT_EQ(t.Pixels[1][0], 0x123456u);
    EXPECT_EQ(t.Pixels[2][0], Magenta) << "alpha 0 takes the transparent colour";
    EXPECT_EQ(t.Pixels[11][8], Green);
    EXPECT_EQ(Canvas(11 * 10 + 5, 8 * 10 + 5), Green);
    EXPECT_TRUE(questions_.Notes.empty());
    // One step takes it all back.
    F().Undo_Step();
    Expect_Unchanged(on_8, "undo of the paste");
}

TEST_F(Exchange_Test, APictureFromAnotherProgramIsCutToTheSpriteWithANote) {
    // A picture Qt hands over (not PNG), 40 x 20: alpha 127 is transparent,
    // 128 opaque.
    QImage image = Picture(40, 20, qRgba(10, 20, 30, 255));
    image.setPixel(0, 0, qRgba(200, 100, 50, 127));
    image.setPixel(1, 0, qRgba(200, 100, 50, 128));
    image.setPixel(31, 19, qRgba(1, 2, 3, 255));
    QApplication::clipboard()->setImage(image);
    F().S.Transp_Color = Magenta;
    Key(Qt::Key_V);
    const TSprite& s = Sprite(0);
    EXPECT_EQ(s.Wide, 32);
    EXPECT_EQ(s.Height, 20);
    EXPECT_EQ(s.Pixels[0][0], Magenta);
    EXPECT_EQ(s.Pixels[1][0], 0x3264C8u);
    EXPECT_EQ(s.Pixels[31][19], 0x030201u);
    ASSERT_EQ(questions_.Notes.size(), 1u);
    EXPECT_EQ(questions_.Notes[0],
              "The picture is 40 x 20 pixels; its top-left 32 x 20 was pasted.");

    // With Fixed Size on, the sprite keeps the fixed size and the picture is
    // cut to it; a smaller picture leaves the rest of the sprite alone.
    F().ScrollSpriteNum->Set_Position(1);
    F().EditSprWide->Set_Text("8");
    F().EditSprHeight->Set_Text("6");
    F().Check_FixedSize->User_Toggle();
    ASSERT_TRUE(F().Check_FixedSize->Checked());
    Sprite(1).Pixels[7][5] = Green;
    QApplication::clipboard()->setMimeData([] {
        auto* mime = new QMimeData;
        mime->setData("image/png", Png_Of(Picture(7, 20, qRgb(9, 9, 9))));
        return mime;
    }());
    Key(Qt::Key_V);
    EXPECT_EQ(Sprite(1).Wide, 8);
    EXPECT_EQ(Sprite(1).Height, 6);
    EXPECT_EQ(Sprite(1).Pixels[6][5], 0x090909u);
    EXPECT_EQ(Sprite(1).Pixels[7][5], Green) << "beyond the picture's width";
    EXPECT_EQ(Sprite(1).Pixels[0][6], 0u) << "beyond the fixed size";
    ASSERT_EQ(questions_.Notes.size(), 2u);
    EXPECT_EQ(questions_.Notes[1], "The picture is 7 x 20 pixels; its top-left 7 x 6 was pasted.");
}

TEST_F(Exchange_Test, PasteWithoutAPictureSaysSoAndChangesNothing) {
    const Window_State before = Take();
    Key(Qt::Key_V);
    QApplication::clipboard()->setText("hello");
    Key(Qt::Key_V);
    QApplication::clipboard()->setMimeData([] {
        auto* mime = new QMimeData;
        mime->setData("image/png", "not a png");
        return mime;
    }());
    Key(Qt::Key_V);
    EXPECT_TRUE(box_.Texts.empty()) << Last_Error();
    ASSERT_EQ(box_.Notes.size(), 3u);
    const std::string no_picture = "The clipboard holds no picture: copy one (with Ctrl+C here, "
                                   "or in an image editor), then press Ctrl+V again.";
    EXPECT_EQ(box_.Notes[0], no_picture);
    EXPECT_EQ(box_.Notes[1], no_picture);
    Expect_Unchanged(before, "no picture");
    EXPECT_FALSE(Can_Undo());
}

TEST_F(Exchange_Test, InAFieldTheKeysKeepTextAndLeavePicturesToTheWindow) {
    TEdit* field = F().Txt_CopyFrom;
    Sprite(0).Pixels[0][0] = Green;
    // Selected text is the field's to copy.
    field->Set_Text("42");
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "42");
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());
    // Without a selection the key copies the sprite.
    field->deselect();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("image/png"));
    // A picture is pasted into the sprite, text into the field.
    F().ScrollSpriteNum->Set_Position(3);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Sprite(3).Pixels[0][0], Green);
    EXPECT_EQ(field->Text(), "42");
    QApplication::clipboard()->setText("7");
    field->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->Text(), "7");
    EXPECT_TRUE(box_.Texts.empty()) << Last_Error();
}

// ---- dropped files ----

Bytes Bank_Of(int count, std::uint16_t (*word)(int, int, int)) {
    return test_support::Bank_File(count, word);
}

TEST_F(Exchange_Test, ADroppedBankLoadsInTheFormatItsWordsShowOrAsAnswered) {
    // All words opaque and varied: ARGB1555. Many colours with bit 15 clear:
    // RGB565. One value only: either, so the window asks.
    Write("argb.bin", Bank_Of(2, [](int k, int x, int y) {
              return static_cast<std::uint16_t>(0x8000 | (k * 7 + x + 32 * y));
          }));
    Write("rgb.bin",
          Bank_Of(3, [](int, int x, int y) { return static_cast<std::uint16_t>(x + 32 * y); }));
    Write("flat.bin", Bank_Of(1, [](int, int, int) { return std::uint16_t{0x0421}; }));
    const struct {
        const char* file;
        int answer;
        std::optional<Pixel_Encoding> loaded; // none: nothing happens
        bool asked;
    } cases[] = {
        {"argb.bin", -1, Pixel_Encoding::ARGB1555, false},
        {"rgb.bin", -1, Pixel_Encoding::RGB565, false},
        {"flat.bin", 0, Pixel_Encoding::ARGB1555, true},
        {"flat.bin", 1, Pixel_Encoding::RGB565, true},
        {"flat.bin", -1, std::nullopt, true},
    };
    for (const auto& c : cases) {
        F().Butt_ClearAll->User_Click();
        Move_Away_From_Defaults();
        const Window_State before = Take();
        const std::size_t asked = questions_.Asked.size();
        questions_.Answer = c.answer;
        Drop_Files({c.file});
        const std::string why = std::string(c.file) + " answered " + std::to_string(c.answer);
        EXPECT_TRUE(box_.Texts.empty()) << why << ": " << Last_Error();
        ASSERT_EQ(questions_.Asked.size(), asked + (c.asked ? 1 : 0)) << why;
        if (c.asked) {
            EXPECT_EQ(questions_.Answers.back(), (std::vector<std::string>{"ARGB1555", "RGB565"}));
            EXPECT_NE(questions_.Asked.back().find("\"flat.bin\""), std::string::npos);
        }
        if (!c.loaded) {
            Expect_Unchanged(before, why);
            continue;
        }
        // The same bank as the button's load of the file.
        const Bytes file = Read(c.file);
        const files::Decoded_Bank expected = files::Decode_Bank(file, *c.loaded, 0);
        for (int k = 0; k < expected.Count(); ++k)
            ASSERT_TRUE(Sprite(k) == expected.Sprites[static_cast<std::size_t>(k)])
                << why << ", sprite " << k;
        EXPECT_EQ(F().S.Last_Sprite, expected.Count() - 1) << why;
        EXPECT_EQ(F().S.Act_Sprite, 0) << why;
        EXPECT_EQ(Caption(), Title + " - " + c.file) << why;
        F().Undo_Step();
        Expect_Unchanged(before, why + ", undone");
    }
}

TEST_F(Exchange_Test, ADroppedTextFileIsImportedAsAnswered) {
    Write("font.fnt", std::string("t\n2,3,0,0\nX X\n X \n"));
    Write("art.spr", std::string("2,0\n12\n34\n"));
    const struct {
        const char* file;
        int answer;
    } cases[] = {{"font.fnt", 0}, {"art.spr", 1}, {"font.fnt", -1}};
    for (const auto& c : cases) {
        Move_Away_From_Defaults();
        const Window_State before = Take();
        questions_.Answer = c.answer;
        Drop_Files({c.file});
        const std::string why = std::string(c.file) + " answered " + std::to_string(c.answer);
        ASSERT_FALSE(questions_.Asked.empty());
        EXPECT_EQ(questions_.Answers.back(), (std::vector<std::string>{"2 colours", "8 colours"}));
        EXPECT_TRUE(box_.Texts.empty()) << why << ": " << Last_Error();
        if (c.answer < 0) {
            Expect_Unchanged(before, why);
            continue;
        }
        // Both end with the imported sprite 0 current, 2- or 8-coloured.
        EXPECT_EQ(F().S.Last_Sprite, 0) << why;
        if (c.answer == 0) {
            EXPECT_EQ(Sprite(0).Wide, 3);
            EXPECT_EQ(Sprite(0).Pixels[0][0], clWhite);
            EXPECT_EQ(Sprite(0).Pixels[1][0], clBlack);
        } else {
            EXPECT_EQ(Sprite(0).Wide, 2);
            EXPECT_NE(Sprite(0).Pixels[0][0], Sprite(0).Pixels[1][0]) << "colours 1 and 2";
        }
        F().Undo_Step();
        Expect_Unchanged(before, why + ", undone");
    }
}

TEST_F(Exchange_Test, ADroppedSheetIsCutAsFromPngCutsIt) {
    // A sheet drawn by the tool records its cells, sizes and transparent
    // colour; the drop gives back its sprites.
    std::vector<TSprite> sprites(3);
    sprites[0].Wide = 5, sprites[0].Height = 3;
    sprites[1].Wide = 7, sprites[1].Height = 2;
    sprites[2].Wide = 1, sprites[2].Height = 1;
    for (int k = 0; k < 3; ++k)
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                sprites[static_cast<std::size_t>(k)].Pixels[x][y] =
                    RGB565_To_Color(static_cast<std::uint16_t>(0x1000 * k + 64 * x + y + 1));
    sprites[1].Pixels[3][1] = 0xF800F8; // magenta at 16 bits
    const std::uint16_t key = Color_To_RGB565(Magenta);
    pictures::Sheet_Layout layout = pictures::Plan_Sheet(sprites, 2, 2, true);
    layout.Transparent = RGB565_To_Color(key);
    const auto png = pictures::Make_Png_Codec()->Encode_Png(
        pictures::Bank_To_Sheet(sprites, key, layout, files::Pixel_Encoding::RGB565));
    Write("tool.png", Bytes(png.begin(), png.end()));
    Move_Away_From_Defaults();
    const Window_State before = Take();
    Drop_Files({"tool.png"});
    EXPECT_TRUE(box_.Texts.empty()) << Last_Error();
    EXPECT_TRUE(questions_.Asked.empty());
    EXPECT_EQ(F().S.Last_Sprite, 2);
    EXPECT_EQ(F().S.Transp_Color, RGB565_To_Color(key)) << "the sheet's transparent colour";
    for (std::size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(Sprite(static_cast<int>(k)).Wide, sprites[k].Wide);
        ASSERT_EQ(Sprite(static_cast<int>(k)).Height, sprites[k].Height);
        for (int x = 0; x < sprites[k].Wide; ++x)
            for (int y = 0; y < sprites[k].Height; ++y)
                ASSERT_EQ(Color_To_RGB565(Sprite(static_cast<int>(k)).Pixels[x][y]),
                          Color_To_RGB565(sprites[k].Pixels[x][y]))
                    << "sprite " << k << " pixel " << x << "," << y;
    }
    EXPECT_EQ(Sprite(1).Pixels[3][1], RGB565_To_Color(key)) << "clear pixel";
    EXPECT_EQ(Caption(), Title + " *") << "a picture is no bank file";
    F().Undo_Step();
    Expect_Unchanged(before, "undo of the sheet");
}

TEST_F(Exchange_Test, APlainPictureIsCutIntoCellsOfTheWorkingSize) {
    // 2 x 1 cells of 16 x 8: the working size of the current sprite.
    QImage image = Picture(32, 8, qRgb(1, 2, 3));
    image.setPixel(16, 0, qRgba(4, 5, 6, 0));
    image.setPixel(31, 7, qRgb(7, 8, 9));
    ASSERT_TRUE(image.save(QString::fromStdString(Path("two.png"))));
    F().ScrollWide->Set_Position(16);
    F().ScrollHeight->Set_Position(8);
    ASSERT_EQ(F().S.Spr_Wide, 16);
    F().S.Transp_Color = Magenta;
    // Dropped on a field, the file is the window's, not text for the field.
    F().Txt_Anim_Start->Set_Text("5");
    Drop_Files({"two.png"}, F().Txt_Anim_Start);
    EXPECT_EQ(F().Txt_Anim_Start->Text(), "5");
    EXPECT_TRUE(box_.Texts.empty()) << Last_Error();
    EXPECT_EQ(F().S.Last_Sprite, 1);
    EXPECT_EQ(Sprite(1).Wide, 16);
    EXPECT_EQ(Sprite(1).Height, 8);
    EXPECT_EQ(Sprite(1).Pixels[0][0], Magenta) << "clear: the window's transparent colour";
    EXPECT_EQ(F().S.Transp_Color, Magenta);
    EXPECT_EQ(Sprite(1).Pixels[15][7], 0x090807u);
    EXPECT_EQ(Sprite(0).Pixels[0][0], 0x030201u);

    // Cells of 1 x 1 over a picture of 30 x 20: 600 cells, the first 500.
    F().ScrollWide->Set_Position(1);
    F().ScrollHeight->Set_Position(1);
    ASSERT_TRUE(Picture(30, 20, qRgb(5, 5, 5)).save(QString::fromStdString(Path("many.png"))));
    Drop_Files({"many.png"});
    EXPECT_EQ(F().S.Last_Sprite, 499);
    ASSERT_EQ(questions_.Notes.size(), 1u);
    EXPECT_EQ(questions_.Notes[0],
              "The sheet holds 600 cells of 1 x 1; the first 500 were taken, as many as the "
              "bank holds.");

    // A picture that does not divide into the cells is refused.
    ASSERT_TRUE(Picture(5, 3, qRgb(5, 5, 5)).save(QString::fromStdString(Path("odd.png"))));
    F().ScrollWide->Set_Position(2);
    const Window_State before = Take();
    Drop_Files({"odd.png"});
    EXPECT_EQ(Last_Note(), "The sheet of 5 x 3 pixels does not divide into cells of 2 x 1.");
    Expect_Unchanged(before, "an odd sheet");
}

TEST_F(Exchange_Test, OtherDropsAreRefusedWithTheButtonsMessagesOrTheirOwn) {
    Write("a.bin", Bank_Of(1, [](int, int, int) { return std::uint16_t{0x8001}; }));
    Write("b.bin", Bank_Of(1, [](int, int, int) { return std::uint16_t{0x8001}; }));
    Write("notes.txt", std::string("hello\n"));
    Bytes short_file = Bank_Of(2, [](int, int, int) { return std::uint16_t{0x8001}; });
    short_file.resize(3000);
    Write("short.bin", short_file);
    Write("short.spr", std::string("1,z,x,0\nX\n"));
    Move_Away_From_Defaults();
    const Window_State before = Take();

    Drop_Files({"a.bin", "b.bin"});
    EXPECT_EQ(Last_Note(), "Drop one file at a time (2 files were dropped).");
    Drop_Files({"notes.txt"});
    EXPECT_EQ(Last_Note(),
              "\"notes.txt\" cannot be opened here: drop a bank (.bin), a PNG sheet (.png) or a "
              "text sprite file (.spr, .fnt).");
    auto* text = new QMimeData;
    text->setText("a.bin");
    Drop(text);
    EXPECT_EQ(Last_Note(), "Only files can be dropped here: a bank (.bin), a PNG sheet (.png) "
                            "or a text sprite file (.spr, .fnt).");
    auto* web = new QMimeData;
    web->setUrls({QUrl("https://example.org/a.bin")});
    Drop(web);
    EXPECT_EQ(Last_Note(), "Only files can be dropped here: a bank (.bin), a PNG sheet (.png) "
                            "or a text sprite file (.spr, .fnt).");
    EXPECT_TRUE(questions_.Asked.empty());
    Expect_Unchanged(before, "refused drops");

    // A bad file gives the message its button gives.
    for (const auto& [name, button, answer] : {std::tuple{"short.bin", F().ButtLoadNew, -1},
                                               std::tuple{"short.spr", F().ButtImport2bit, 0}}) {
        questions_.Answer = answer;
        Drop_Files({name});
        const std::string dropped = Last_Note();
        open_->Next.push_back(Path(name));
        button->User_Click();
        EXPECT_EQ(dropped, Last_Error()) << name;
        EXPECT_FALSE(dropped.empty()) << name;
        Expect_Unchanged(before, name);
    }
}

// ---- what these features say ----

// Every message of the clipboard, drops, Ctrl+S and the command line is a
// plain note with OK alone: never the error box, whose Cancel ends the
// program; the bank stays as it was.
TEST_F(Exchange_Test, EveryMessageOfTheseFeaturesIsAPlainNote) {
    Write("a.bin", Bank_Of(1, [](int, int, int) { return std::uint16_t{0x8001}; }));
    Bytes short_file = Bank_Of(2, [](int, int, int) { return std::uint16_t{0x8001}; });
    short_file.resize(3000);
    Write("short.bin", short_file);
    open_->Next.push_back(Path("a.bin"));
    F().ButtLoadNew->User_Click(); // Ctrl+S has a file to save to
    Paint(3, 4, Green);
    const std::string last_sprite = F().EditLastSprite->Text();
    box_.Answer_OK = false; // a Cancel, were the error box shown
    const Window_State before = Take();
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* begins;
    } cases[] = {
        {"Ctrl+V with text on the clipboard",
         [&] {
             QApplication::clipboard()->setText("hello");
             Key(Qt::Key_V);
         },
         "The clipboard holds no picture: "},
        {"Ctrl+V with a picture that is no PNG",
         [&] {
             auto* mime = new QMimeData;
             mime->setData("image/png", "not a png");
             QApplication::clipboard()->setMimeData(mime);
             Key(Qt::Key_V);
         },
         ""},
        {"two files dropped", [&] { Drop_Files({"a.bin", "short.bin"}); }, "Drop one file"},
        {"a bank that is too short dropped", [&] { Drop_Files({"short.bin"}); }, ""},
        {"Ctrl+S refused by its rules",
         [&] {
             F().EditLastSprite->Set_Text("x");
             Key(Qt::Key_S);
             F().EditLastSprite->Set_Text(last_sprite);
         },
         "\"x\" is an invalid integer."},
        {"the command line naming a bank that is too short",
         [&] {
             F().Events().Run_Feature([&] { F().Window.Open_Command_Line({Path("short.bin")}); });
         },
         ""},
    };
    for (const Case& c : cases) {
        const std::size_t notes = box_.Notes.size();
        c.act();
        EXPECT_TRUE(box_.Texts.empty()) << c.what << ": " << Last_Error();
        ASSERT_EQ(box_.Notes.size(), notes + 1) << c.what;
        EXPECT_EQ(box_.Notes.back().rfind(c.begins, 0), 0u) << c.what << ": " << Last_Note();
        EXPECT_EQ(terminated_, 0) << c.what;
        Expect_Unchanged(before, c.what);
    }
}

// ---- Ctrl+S and the caption ----

TEST_F(Exchange_Test, CtrlSSavesAgainToTheLastFileInItsFormat) {
    // Before any load or save: the ARGB1555 save dialog.
    save_->Next.push_back(Path("first.bin"));
    Paint(1, 1, Green);
    Key(Qt::Key_S);
    ASSERT_EQ(save_->Seen.size(), 1u);
    EXPECT_EQ(save_->Seen[0].Title, "Save a Sprite File in ARGB1555");
    EXPECT_EQ(Caption(), Title + " - first.bin");
    // Again: no dialog, the same file.
    Paint(2, 1, Green);
    Key(Qt::Key_S);
    EXPECT_EQ(save_->Seen.size(), 1u);
    EXPECT_EQ(
        files::Decode_Bank(Read("first.bin"), Pixel_Encoding::ARGB1555, 0).Sprites[0].Pixels[2][1],
        files::Stored_Color(Pixel_Encoding::ARGB1555, Green));

    // After a load in RGB565 Ctrl+S writes RGB565 to that file, the same
    // bytes as the button's save.
    Write("loaded.bin",
          Bank_Of(3, [](int, int x, int y) { return static_cast<std::uint16_t>(x + 32 * y); }));
    open_->Next.push_back(Path("loaded.bin"));
    F().ButtLoad565->User_Click();
    Paint(0, 0, Green);
    F().EditLastSprite->Set_Text("1");
    Key(Qt::Key_S);
    save_->Next.push_back(Path("button.bin"));
    F().ButtSave565->User_Click();
    EXPECT_EQ(Read("loaded.bin"), Read("button.bin"));
    EXPECT_EQ(Read("loaded.bin").size(), files::Bank_File_Bytes(2));

    // After a save-as in RGB565 Ctrl+S goes to the new file.
    Paint(3, 3, Green);
    Key(Qt::Key_S);
    EXPECT_EQ(
        files::Decode_Bank(Read("button.bin"), Pixel_Encoding::RGB565, 0).Sprites[0].Pixels[3][3],
        files::Stored_Color(Pixel_Encoding::RGB565, Green));
    EXPECT_EQ(save_->Seen.size(), 2u);

    // A save refused by its rules says why, as the button's does.
    F().EditLastSprite->Set_Text("x");
    Key(Qt::Key_S);
    EXPECT_EQ(Last_Note(), "\"x\" is an invalid integer.");

    // A 2-colour import has no format to save in: the dialog again.
    Write("font.fnt", std::string("t\n1,1,0,0\nX\n"));
    open_->Next.push_back(Path("font.fnt"));
    F().ButtImport2bit->User_Click();
    EXPECT_EQ(Caption(), Title + " - font.fnt");
    Key(Qt::Key_S);
    EXPECT_EQ(save_->Seen.size(), 3u);
}

TEST_F(Exchange_Test, TheCaptionNamesTheFileAndShowsUnsavedChanges) {
    EXPECT_EQ(Caption(), Title) << "at start exactly the documented caption";
    Write("hero.bin", Bank_Of(2, [](int k, int x, int y) {
              return static_cast<std::uint16_t>(0x8000 | (k + x + 32 * y));
          }));
    open_->Next.push_back(Path("hero.bin"));
    F().ButtLoadNew->User_Click();
    EXPECT_EQ(Caption(), Title + " - hero.bin");
    Paint(4, 4, Green);
    EXPECT_EQ(Caption(), Title + " - hero.bin *");
    F().Undo_Step();
    EXPECT_EQ(Caption(), Title + " - hero.bin") << "back to the saved state";
    F().Redo_Step();
    EXPECT_EQ(Caption(), Title + " - hero.bin *");
    save_->Next.push_back(Path("hero2.bin"));
    F().ButtSaveNew->User_Click();
    EXPECT_EQ(Caption(), Title + " - hero2.bin");
    F().Butt_ClearAll->User_Click();
    EXPECT_EQ(Caption(), Title + " - hero2.bin *");
    // A refused file changes nothing, the caption neither.
    open_->Next.push_back(Path("missing.bin"));
    F().ButtLoadNew->User_Click();
    EXPECT_EQ(Caption(), Title + " - hero2.bin *");
}

} // namespace
} // namespace pixmoor::ui::testing
