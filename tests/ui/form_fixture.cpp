/*
 * Runs each window test in its own temporary folder and builds the window with scripted services
 * in place of the real error box, file dialogs, prompts and questions. SetUp saves the current
 * folder and switches into the temporary one. Start can copy the palette picture there, then wires
 * the recording box, both scripted dialogs, the prompt, the questions and a termination counter
 * into Form_Services. It builds the window and its parts view, and runs FormCreate through the
 * window's dispatcher. TearDown destroys the parts view before the window and then restores the
 * folder; the other helpers act on controls as a user would, or on files in the temporary folder.
 */
#include "form_fixture.h"

#include <QTest>

#include <QDir>
#include <QFile>

#include <fstream>
#include <iterator>

namespace pixmoor::ui::testing {

// When the text has no newline, find returns npos and substr keeps the whole text; "a\nb" gives
// "a".
std::string First_Line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

void Form_Test::SetUp() {
    old_folder_ = QDir::currentPath();
    // old_folder_ is saved before this check, so TearDown can restore it even when the temporary
    // folder could not be made and the test stops here.
    ASSERT_TRUE(folder_.isValid());
    // Relative paths the window opens now resolve inside the temporary folder.
    QDir::setCurrent(folder_.path());
}

void Form_Test::TearDown() {
    // The parts view holds references and pointers into the window, so it must go first; the
    // folder is restored only after the window is gone.
    parts_.reset();
    form_.reset();
    QDir::setCurrent(old_folder_);
}

void Form_Test::Start(bool with_palette) {
    if (with_palette) {
        // QFile::copy does not overwrite an existing file, so Start with the palette can succeed
        // only once per test.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PIXMOOR_SOURCE_DIR "/assets/palette.bmp"),
                                folder_.filePath(QStringLiteral("palette.bmp"))));
    }
    Form_Services services;
    services.Box = &box_;
    // Counts each call instead of ending the process, so tests can check terminated_.
    services.Terminate = [this] { ++terminated_; };
    auto open = std::make_unique<Scripted_Dialog>();
    auto save = std::make_unique<Scripted_Dialog>();
    // The raw pointers are taken before the unique_ptrs move into services, so tests can still
    // script Next and read Seen afterwards.
    open_ = open.get();
    save_ = save.get();
    services.Open = std::move(open);
    services.Save = std::move(save);
    services.Program_Path = program_path_;
    // Ignores the folder it is asked about; program_folder_writable_ is read on each call, so a
    // change by the test takes effect even after Start.
    services.Folder_Writable = [this](const std::string&) { return program_folder_writable_; };
    services.Prompt = &prompt_;
    services.Questions = &questions_;
    // Recovery copies go under the temporary folder, so each test starts with none from other
    // tests.
    services.Recovery_Folder = State_Folder();
    form_ = std::make_unique<TForm1>(std::move(services));
    // Built only once the window exists, because its constructor looks up every control by name.
    parts_ = std::make_unique<Form_Parts>(*form_);
    // FormCreate runs inside the dispatcher, as the program runs it, rather than as a plain call.
    form_->Events().Run([this] { form_->FormCreate(); });
}

std::string Form_Test::State_Folder() const {
    return folder_.filePath(QStringLiteral("state/pixmoor")).toStdString();
}

// Copies the bank into a vector and takes deep copies of both pictures, so later edits cannot
// change the snapshot.
Window_State Form_Test::Take() {
    const Form_Parts& f = F();
    return {std::vector<TSprite>(f.Sprites->begin(), f.Sprites->end()),
            f.S.Last_Sprite,
            f.S.Act_Sprite,
            f.S.Spr_Wide,
            f.S.Spr_Height,
            f.S.Fixed_Size,
            f.S.Transp_Color,
            f.S.Transp_565,
            f.EditLastSprite->Text(),
            f.EditSprNum->Text(),
            f.EditSprWide->Text(),
            f.EditSprHeight->Text(),
            f.ScrollSpriteNum->Position(),
            f.ScrollSpriteNum->Max(),
            f.ScrollWide->Position(),
            f.ScrollHeight->Position(),
            f.ImgSprite->Picture().copy(),
            f.ImgTransparent->Picture().copy()};
}

void Form_Test::Expect_Unchanged(const Window_State& was, const std::string& why) {
    const Window_State now = Take();
    // The bank is compared as one boolean, so a difference reports only the reason and not two
    // whole banks.
    const bool same_bank = was.bank == now.bank;
    EXPECT_TRUE(same_bank) << why;
    EXPECT_EQ(was.last_sprite, now.last_sprite) << why;
    EXPECT_EQ(was.act_sprite, now.act_sprite) << why;
    EXPECT_EQ(was.spr_wide, now.spr_wide) << why;
    EXPECT_EQ(was.spr_height, now.spr_height) << why;
    EXPECT_EQ(was.fixed_size, now.fixed_size) << why;
    EXPECT_EQ(was.transp_color, now.transp_color) << why;
    EXPECT_EQ(was.transp_565, now.transp_565) << why;
    EXPECT_EQ(was.last_text, now.last_text) << why;
    EXPECT_EQ(was.number_text, now.number_text) << why;
    EXPECT_EQ(was.wide_text, now.wide_text) << why;
    EXPECT_EQ(was.height_text, now.height_text) << why;
    EXPECT_EQ(was.number_pos, now.number_pos) << why;
    EXPECT_EQ(was.number_max, now.number_max) << why;
    EXPECT_EQ(was.wide_pos, now.wide_pos) << why;
    EXPECT_EQ(was.height_pos, now.height_pos) << why;
    EXPECT_TRUE(was.canvas == now.canvas) << why;
    EXPECT_TRUE(was.swatch == now.swatch) << why;
}

// The drag selects sprite 7 before its width and height are set, so the new size applies to sprite
// 7. Act_Color is set just before ButtTransparent is clicked; Transp_565 is then assigned
// directly, so whatever the click stored there is replaced by 0x1234.
void Form_Test::Move_Away_From_Defaults() {
    F().ScrollSpriteNum->User_Drag_To(7);
    F().ScrollWide->Set_Position(12);
    F().ScrollHeight->Set_Position(9);
    Type_And_Enter(F().EditLastSprite, "20");
    F().S.Act_Color = 0xFF00FF;
    F().ButtTransparent->User_Click();
    F().S.Transp_565 = 0x1234;
}

void Form_Test::Type_And_Enter(TEdit* edit, const std::string& text) {
    // The text is set first and Return is sent after it, so the field's Enter handling sees the
    // new text.
    edit->Set_Text(text);
    edit->User_Key_Down(VK_RETURN);
}

// Act_Color is swapped to c only while the pointer moves over the palette at (0, 0) and leaves it,
// then put back; the swatch and labels keep showing c.
void Form_Test::Show_Colour(TColor c) {
    const TColor drawing = F().S.Act_Color;
    F().S.Act_Color = c;
    Canvas_Mouse_Router& palette = F().ImgPalette16->Router();
    palette.Move(0, 0);
    palette.Leave();
    F().S.Act_Color = drawing;
}

void Form_Test::Paint(int x, int y, TColor colour) {
    F().S.Act_Color = colour;
    Canvas_Mouse_Router& r = F().ImgSprite->Router();
    // Aims at the centre of a 10-pixel cell: cell (2, 3) is hit at (25, 35). The move comes before
    // the press so the router already has the pointer there.
    r.Move(x * 10 + 5, y * 10 + 5);
    r.Press(mbLeft, x * 10 + 5, y * 10 + 5, false);
    r.Release(mbLeft, x * 10 + 5, y * 10 + 5);
}

void Form_Test::Ctrl_Key(Qt::Key key, QWidget* where) {
    // With no widget given, Butt_FlipH takes the focus, so the key goes to a control of the
    // window.
    QWidget* target = where ? where : F().Butt_FlipH;
    target->setFocus();
    QTest::keyClick(target, key, Qt::ControlModifier);
}

std::string Form_Test::Path(const std::string& name) const {
    return folder_.filePath(QString::fromStdString(name)).toStdString();
}

void Form_Test::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    // Binary mode stores the bytes unchanged; if the file cannot be opened, nothing is written and
    // no error is reported.
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void Form_Test::Write(const std::string& name, const std::string& text) const {
    // The text goes out as its raw bytes, with no line-ending conversion.
    Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> Form_Test::Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    // Reads to end of file; a missing file yields an empty vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Form_Test::Start_Shown() {
    Start();
    F().Window.show();
    F().Window.activateWindow();
    // Key and clipboard tests need the window active; the test stops if it does not become active
    // within the wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F().Window));
}

} // namespace pixmoor::ui::testing
