#include "ui/toolkit/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>

namespace pixmoor::ui {

namespace {

QStringList Filters_Of(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + " (" + parts[i + 1] + ")";
    return out;
}

// Qt's dialog reads a double quote in the typed name as a separator between
// several names and keeps only a piece. This one takes the name exactly as
// typed (or as picked, which puts the name in the same field).
class Exact_Name_Dialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;
    QString Chosen;

    void accept() override {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = edit ? edit->text() : QString();
        if (typed.isEmpty()) {
            QFileDialog::accept();
            if (result() == QDialog::Accepted && !selectedFiles().isEmpty())
                Chosen = selectedFiles().first();
            return;
        }
        const QString path = QDir(directory()).absoluteFilePath(typed);
        if (QFileInfo(path).isDir()) {
            // As Qt does: a folder's name opens that folder.
            setDirectory(path);
            edit->clear();
            return;
        }
        Chosen = path;
        QDialog::accept();
    }
};

class Qt_File_Dialog : public File_Dialog {
  public:
    Qt_File_Dialog(Kind kind, QWidget* parent) : kind_(kind), parent_(parent) {}

    bool Execute() override {
        Exact_Name_Dialog dialog(parent_, QString::fromStdString(Title),
                                 QString::fromStdString(InitialDir));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setAcceptMode(kind_ == Kind::Save ? QFileDialog::AcceptSave
                                                 : QFileDialog::AcceptOpen);
        // AnyFile: a typed name of a file that does not exist is accepted.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QString());
        const QStringList filters = Filters_Of(Filter);
        dialog.setNameFilters(filters);
        if (FilterIndex >= 1 && FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[FilterIndex - 1]);
        FileName.clear();
        if (dialog.exec() != QDialog::Accepted || dialog.Chosen.isEmpty()) return false;
        const QString chosen = dialog.Chosen;
        FileName = chosen.toStdString();
        InitialDir = QFileInfo(chosen).absolutePath().toStdString();
        return true;
    }

  private:
    Kind kind_;
    QWidget* parent_;
};

} // namespace

std::string Qt_Name_Filters(const std::string& filter) {
    return Filters_Of(filter).join(";;").toStdString();
}

std::unique_ptr<File_Dialog> Make_Qt_File_Dialog(File_Dialog::Kind kind, QWidget* parent) {
    return std::make_unique<Qt_File_Dialog>(kind, parent);
}

} // namespace pixmoor::ui
