// The palette picker and the drawing and transparent colours.

#include "core/error.h"
#include "core/integer_text.h"
#include "files/bmp_header.h"
#include "ui/form1.h"
#include "ui/logic/program_folders.h"
#include "ui/toolkit/picture_memory.h"

#include <QFile>
#include <QImageReader>
#include <QLabel>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

namespace pixmoor::ui {

namespace {

// The top-left part of a picture that the palette uses.
constexpr int Used_Columns = Palette_Table::Columns;
constexpr int Used_Rows = Palette_Table::Rows;

[[noreturn]] void Palette_Error(const QString& name, const std::string& why) {
    throw Error("Cannot load the palette picture \"" + Escape_Text(name.toStdString()) +
                "\": " + why);
}

// Reads only the rows and columns the palette uses, straight from a file of
// plain 24- or 32-bit rows, however large the picture is. Rows are read in
// the order they are stored, several short ones at a time: every seek on a
// QFile reaches the system and empties its buffer, so a seek per row would
// cost the start-up system calls and copies for each of hundreds of rows.
QImage Read_Plain_Rows(QFile& file, const files::Bmp_Layout& bmp, const QString& name) {
    constexpr std::uint64_t Block_Bytes = 16 * 1024;
    const int columns = std::min(bmp.Width, Used_Columns);
    const int rows = std::min(bmp.Height, Used_Rows);
    const int bytes_per_pixel = bmp.Bits / 8;
    const auto used_bytes = static_cast<std::uint64_t>(columns * bytes_per_pixel);
    const std::uint64_t rows_per_block = std::min<std::uint64_t>(
        std::max<std::uint64_t>(Block_Bytes / std::max<std::uint64_t>(bmp.Row_Bytes, 1), 1),
        static_cast<std::uint64_t>(rows));
    // 24-bit rows are stored as Qt keeps BGR888 pictures: they are copied
    // as they are, and the picture is shown in that format.
    const bool as_stored = bytes_per_pixel == 3;
    QImage picture =
        Prefaulted_Picture(columns, rows, as_stored ? QImage::Format_BGR888 : QImage::Format_RGB32);
    // A block ends with the used part of its last row: no more of the file is
    // needed than the rows' used parts.
    std::vector<unsigned char> block(
        static_cast<std::size_t>((rows_per_block - 1) * bmp.Row_Bytes + used_bytes));
    const std::uint64_t first_stored = bmp.Top_Down ? 0 : bmp.Height - rows;
    for (int i = 0; i < rows;) {
        const auto count =
            std::min<std::uint64_t>(rows_per_block, static_cast<std::uint64_t>(rows - i));
        const auto bytes = static_cast<qint64>((count - 1) * bmp.Row_Bytes + used_bytes);
        const std::uint64_t stored = first_stored + static_cast<std::uint64_t>(i);
        if (!file.seek(static_cast<qint64>(bmp.Pixel_Offset + stored * bmp.Row_Bytes)) ||
            file.read(reinterpret_cast<char*>(block.data()), bytes) != bytes)
            Palette_Error(name, "The file cannot be read: " + file.errorString().toStdString());
        for (std::uint64_t k = 0; k < count; ++k, ++i) {
            const int y = bmp.Top_Down ? i : rows - 1 - i;
            const unsigned char* p = block.data() + k * bmp.Row_Bytes;
            if (as_stored) {
                std::memcpy(picture.scanLine(y), p, static_cast<std::size_t>(used_bytes));
                continue;
            }
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < columns; ++x, p += bytes_per_pixel)
                line[x] = qRgb(p[2], p[1], p[0]);
        }
    }
    return picture;
}

} // namespace

void TForm1::Create_Palette16() {
    W.Palette_Colors.Clear();
    // The bare name: a picture in the current folder is the one, even a
    // broken one. Without it, the one installed with the program; without
    // both, the bare name's error.
    QString name = QStringLiteral("palette.bmp");
    std::error_code no_error;
    const std::string installed = Installed_Palette(W.App_Dir);
    if (std::filesystem::symlink_status(name.toStdString(), no_error).type() ==
            std::filesystem::file_type::not_found &&
        !installed.empty() && std::filesystem::exists(installed, no_error))
        name = QFile::decodeName(QByteArray::fromStdString(installed));
    // Opening a FIFO would wait for a writer; only a regular file is read.
    const auto type =
        std::filesystem::status(QFile::encodeName(name).toStdString(), no_error).type();
    if (type != std::filesystem::file_type::regular &&
        type != std::filesystem::file_type::not_found)
        Palette_Error(name, "It is not a regular file");
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) Palette_Error(name, file.errorString().toStdString());
    const QByteArray head = file.peek(files::Bmp_Header_Bytes);
    files::Bmp_Layout bmp;
    try {
        bmp = files::Check_Bmp(std::span(reinterpret_cast<const std::uint8_t*>(head.constData()),
                                         static_cast<std::size_t>(head.size())),
                               static_cast<std::uint64_t>(file.size()));
    } catch (const Error& e) {
        Palette_Error(name, e.what());
    }
    QImage picture;
    if (bmp.Plain_Rgb) {
        picture = Read_Plain_Rows(file, bmp, name);
    } else {
        // Other formats go through Qt's reader, allowed the memory the whole
        // picture takes (its default limit refuses large pictures).
        QImageReader reader(&file, "bmp");
        const std::uint64_t megabytes =
            std::uint64_t{static_cast<std::uint32_t>(bmp.Width)} * bmp.Height * 4 / (1 << 20) + 1;
        if (megabytes > 2048)
            Palette_Error(name, "The picture is too large to read in its format (" +
                                    std::to_string(bmp.Width) + " x " + std::to_string(bmp.Height) +
                                    ")");
        reader.setAllocationLimit(static_cast<int>(megabytes));
        picture = reader.read();
        if (picture.isNull()) Palette_Error(name, reader.errorString().toStdString());
    }
    ImgPalette16->Set_Picture(picture);
    // Entries the picture does not cover stay black. The table is made from
    // the picture the image keeps (shared, not copied) when first looked at.
    W.Palette_Colors.Fill_Later([picture = ImgPalette16->Picture()](Palette_Table& table) {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        const int columns = std::min(rgb.width(), Used_Columns);
        const int rows = std::min(rgb.height(), Used_Rows);
        for (int y = 0; y < rows; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < columns; ++x)
                table.Set(x, y,
                          RGB_To_Color(static_cast<std::uint32_t>(qRed(line[x])),
                                       static_cast<std::uint32_t>(qGreen(line[x])),
                                       static_cast<std::uint32_t>(qBlue(line[x]))));
        }
    });
}

void TForm1::ImgPalette16MouseMove(int x, int y) {
    // Drags beyond the picture report positions outside it; they are held
    // to its edges.
    W.Pal_X = std::clamp(x, 0, Palette_Table::Columns - 1);
    W.Pal_Y = std::clamp(y, 0, Palette_Table::Rows - 1);
    Show_Color(W.Palette_Colors.At(W.Pal_X, W.Pal_Y));
}

void TForm1::ImgPalette16Click() {
    session_.Set_Drawing_Colour(W.Palette_Colors.At(W.Pal_X, W.Pal_Y));
    Fill_Swatch(ImgActcolor, S.Act_Color);
}

void TForm1::ImgPalette16MouseLeave() {
    Show_Color(S.Act_Color);
}

void TForm1::ButtTransparentClick() {
    session_.Set_Transparent(S.Act_Color);
    Fill_Swatch(ImgTransparent, S.Transp_Color);
}

void TForm1::Show_Color(TColor c) {
    Fill_Swatch(ImgActcolor, c);
    Lbl_R->setText(QString::fromStdString(Int_To_Text(Get_Red(c))));
    Lbl_G->setText(QString::fromStdString(Int_To_Text(Get_Green(c))));
    Lbl_B->setText(QString::fromStdString(Int_To_Text(Get_Blue(c))));
}

} // namespace pixmoor::ui
