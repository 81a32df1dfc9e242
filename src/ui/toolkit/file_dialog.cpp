#include "ui/toolkit/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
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

class Qt_File_Dialog : public File_Dialog {
  public:
    Qt_File_Dialog(Kind kind, QWidget* parent) : kind_(kind), parent_(parent) {}

    bool Execute() override {
        QFileDialog dialog(parent_, QString::fromStdString(Title),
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
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        const QString chosen = dialog.selectedFiles().first();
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
