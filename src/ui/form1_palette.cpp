// The palette picker and the drawing and transparent colours.

#include "core/error.h"
#include "core/integer_text.h"
#include "ui/form1.h"

#include <QImageReader>
#include <QLabel>

#include <algorithm>

namespace pixmoor::ui {

void TForm1::Create_Palette16() {
    S.Palette_Colors.Clear();
    // The bare name: the picture is looked for in the current folder.
    const QString name = QStringLiteral("palette.bmp");
    QImageReader reader(name);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw Error("Cannot load the palette picture \"" + name.toStdString() +
                    "\": " + reader.errorString().toStdString());
    ImgPalette16->Set_Picture(picture);
    // Entries the picture does not cover stay black.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int columns = std::min(rgb.width(), Palette_Table::Columns);
    const int rows = std::min(rgb.height(), Palette_Table::Rows);
    for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < columns; ++x)
            S.Palette_Colors.Set(x, y,
                                 RGB_To_Color(static_cast<std::uint32_t>(qRed(line[x])),
                                              static_cast<std::uint32_t>(qGreen(line[x])),
                                              static_cast<std::uint32_t>(qBlue(line[x]))));
    }
}

void TForm1::ImgPalette16MouseMove(int x, int y) {
    // Drags beyond the picture report positions outside it; they are held
    // to its edges.
    S.Pal_X = std::clamp(x, 0, Palette_Table::Columns - 1);
    S.Pal_Y = std::clamp(y, 0, Palette_Table::Rows - 1);
    Show_Color(S.Palette_Colors.At(S.Pal_X, S.Pal_Y));
}

void TForm1::ImgPalette16Click() {
    S.Act_Color = S.Palette_Colors.At(S.Pal_X, S.Pal_Y);
    Fill_Swatch(ImgActcolor, S.Act_Color);
}

void TForm1::ImgPalette16MouseLeave() {
    Show_Color(S.Act_Color);
}

void TForm1::ButtTransparentClick() {
    S.Transp_Color = S.Act_Color;
    Fill_Swatch(ImgTransparent, S.Transp_Color);
}

void TForm1::Show_Color(TColor c) {
    Fill_Swatch(ImgActcolor, c);
    Lbl_R->setText(QString::fromStdString(Int_To_Text(Get_Red(c))));
    Lbl_G->setText(QString::fromStdString(Int_To_Text(Get_Green(c))));
    Lbl_B->setText(QString::fromStdString(Int_To_Text(Get_Blue(c))));
}

} // namespace pixmoor::ui
