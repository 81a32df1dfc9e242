// The window and the programs around it: the current sprite through the
// clipboard as a picture (Ctrl+C, Ctrl+V), Ctrl+S to save again, and the
// caption that names the file and shows unsaved changes.

#include "colour/colour.h"
#include "core/error.h"
#include "files/binary_bank.h"
#include "pictures/png_codec.h"
#include "pictures/sprite_sheet.h"
#include "ui/form1.h"
#include "ui/toolkit/clipboard_reading.h"
#include "ui/toolkit/window_key.h"
#include "ui/toolkit/window_note.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>

#include <algorithm>
#include <filesystem>

namespace pixmoor::ui {

namespace {

const QString Png_Type = QStringLiteral("image/png");

// The fields keep Ctrl+C for selected text; Ctrl+V is the window's, which
// hands text on the clipboard to the field (reading the clipboard here to
// decide would wait on its owner).
class Field_Keys : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (!field || event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool window_copy = key->matches(QKeySequence::Copy) && !field->hasSelectedText();
        const bool window_paste = key->matches(QKeySequence::Paste);
        if (!window_copy && !window_paste) return false;
        event->ignore(); // not the field's: the window's shortcut runs
        return true;
    }
};

// The picture on the clipboard: a PNG as it is stored (no gamma or colour
// profile applied, 16-bit samples rounded to 8), or any other picture Qt
// reads.
pictures::Sheet Clipboard_Picture(const Clipboard_Content& content) {
    if (content.What == Clipboard_Content::Kind::Too_Large)
        throw Notice("The picture on the clipboard is too large to paste: copy a smaller part of it");
    if (content.What != Clipboard_Content::Kind::Picture)
        throw Notice("The clipboard holds no picture: copy one (with Ctrl+C here, or in an image editor), then press Ctrl+V again");
    if (!content.Png.isEmpty()) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(content.Png.constData());
        return pictures::Make_Png_Codec()->Decode_Picture(
            {data, static_cast<std::size_t>(content.Png.size())});
    }
    const QImage image = content.Image.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        throw Notice("The picture on the clipboard cannot be read: copy it again, or save it as a PNG and drop that on the window");
    pictures::Sheet picture;
    picture.Wide = image.width();
    picture.Height = image.height();
    picture.Pixels.resize(static_cast<std::size_t>(picture.Wide) *
                          static_cast<std::size_t>(picture.Height));
    for (int y = 0; y < picture.Height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::copy(row, row + picture.Wide, picture.Row(y));
    }
    return picture;
}

std::string Size_Text(int wide, int height) {
    return std::to_string(wide) + " x " + std::to_string(height);
}

} // namespace

void TForm1::Install_Exchange(Question_Box* questions) {
    questions_ = questions;
    if (!questions_) {
        own_questions_ = Make_Qt_Question_Box(this);
        questions_ = own_questions_.get();
    }
    auto add = [this](QKeySequence::StandardKey keys, const std::function<void()>& handler) {
        for (const QKeySequence& key : QKeySequence::keyBindings(keys))
            Add_Window_Key(this, dispatcher_, key, handler);
    };
    add(QKeySequence::Copy, [this] { Copy_Sprite(); });
    add(QKeySequence::Paste, [this] {
        QPointer<QLineEdit> field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        Read_Clipboard_Then(this, [this, field](const Clipboard_Content& content) {
            dispatcher_.Run_Feature([&] { Paste(content, field); });
        });
    });
    add(QKeySequence::Save, [this] { Save_Again(); });

    Prepare_Drops();
    auto* field_keys = new Field_Keys(this);
    setAcceptDrops(true);
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        field->installEventFilter(field_keys);
        // A file dropped on a field is a file for the window, not text.
        field->setAcceptDrops(false);
    }
}

void TForm1::Show_Caption() {
    setWindowTitle(QFile::decodeName(QByteArray::fromStdString(session_.Caption())));
}

// The working width x height of the current sprite as a PNG picture, and as a
// picture for programs that ask for another format. Pixels that an ARGB1555
// save writes transparent have alpha 0 and keep their colour.
void TForm1::Copy_Sprite() {
    const std::optional<pictures::Sheet> picture = session_.Current_Picture();
    if (!picture) return;
    QImage image(picture->Wide, picture->Height, QImage::Format_ARGB32);
    for (int y = 0; y < picture->Height; ++y)
        std::copy(picture->Row(y), picture->Row(y) + picture->Wide,
                  reinterpret_cast<QRgb*>(image.scanLine(y)));
    const std::vector<std::uint8_t> png = pictures::Make_Png_Codec()->Encode_Png(*picture);
    auto* mime = new QMimeData;
    mime->setImageData(image);
    mime->setData(Png_Type, QByteArray(reinterpret_cast<const char*>(png.data()),
                                       static_cast<qsizetype>(png.size())));
    QGuiApplication::clipboard()->setMimeData(mime);
}

// What Ctrl+V read from the clipboard: a picture for the current sprite, or
// text for the field that had the keys.
void TForm1::Paste(const Clipboard_Content& content, QLineEdit* field) {
    if (content.What == Clipboard_Content::Kind::No_Answer) {
        Show_Note_Over(this, QStringLiteral(
            "The program holding the clipboard did not answer, so nothing was pasted. "
            "Copy the picture again, or close that program."));
        return;
    }
    if (field && content.What != Clipboard_Content::Kind::Picture) {
        // A field takes text as its own paste would.
        if (content.What == Clipboard_Content::Kind::Text && !field->isReadOnly())
            field->insert(content.Text);
        return;
    }
    const pictures::Sheet picture = Clipboard_Picture(content);
    std::string note;
    {
        const pixmoor::Step_Scope step(session_);
        const pictures::Sprite_Size pasted =
            session_.Paste_Picture(picture, Check_FixedSize->Checked());
        if (pasted.Wide == 0) return;
        // Shows the pasted sprite anew (working size, size fields, bars,
        // canvas) and says when the picture was cut.
        ScrollSpriteNumChange();
        if (pasted.Wide != picture.Wide || pasted.Height != picture.Height)
            note = "The picture is " + Size_Text(picture.Wide, picture.Height) +
                   " pixels; its top-left " + Size_Text(pasted.Wide, pasted.Height) +
                   " was pasted.";
    }
    if (!note.empty()) questions_->Note(note);
}

// Saves to the file and in the format of the last load or save, by the save
// buttons' own rules; without one, as "Save ARGB1555" does.
void TForm1::Save_Again() {
    const std::optional<files::Pixel_Encoding> format = session_.Last_Format();
    if (session_.Last_File().empty() || !format) {
        ButtSaveNewClick();
        return;
    }
    const bool argb = *format == files::Pixel_Encoding::ARGB1555;
    const std::optional<bool> save = May_Save_To(session_.Last_File(), false);
    if (!save) {
        argb ? ButtSaveNewClick() : ButtSave565Click();
        return;
    }
    if (!*save) return;
    S.File_Name = session_.Last_File();
    argb ? Save_File_New2() : Save_File_RGB565();
}

} // namespace pixmoor::ui
