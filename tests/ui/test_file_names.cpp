// File names reach the file commands exactly as typed or picked: quotes are
// ordinary characters, and a dialog closed without a choice is told apart
// from any chosen name.

#include "form_fixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <fstream>
#include <functional>

namespace pixmoor::ui::testing {
namespace {

// Runs Execute on Qt's own dialog and, once it is up, types into its name
// field and presses its accept button, once for each text given.
std::string Run_Qt_Dialog(File_Dialog::Kind kind, const std::string& folder,
                          const std::vector<QString>& typed) {
    auto dialog = Make_Qt_File_Dialog(kind, nullptr);
    dialog->InitialDir = folder;
    dialog->Filter = "Binary Sprites File|*.bin";
    std::size_t next = 0;
    std::function<void()> type_next = [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, type_next);
            return;
        }
        // Typed by a user, the field has the focus (the dialog only rewrites
        // a field without focus when it selects files in its list).
        QApplication::setActiveWindow(box);
        auto* edit = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        edit->setFocus();
        edit->setText(typed[next++]);
        QMetaObject::invokeMethod(box, "accept", Qt::DirectConnection);
        if (next < typed.size() && box->isVisible()) QTimer::singleShot(10, type_next);
    };
    QTimer::singleShot(0, type_next);
    return dialog->Execute() ? dialog->FileName : "(no choice)";
}

class File_Names_Test : public Form_Test {
  protected:
    std::string Folder() const { return folder_.path().toStdString(); }
};

TEST_F(File_Names_Test, QtDialogsGiveTheNameExactlyAsTyped) {
    std::ofstream(Folder() + "/ten.bin") << "x";
    QDir(folder_.path()).mkdir(QStringLiteral("sub"));
    const std::string f = Folder();
    struct Case {
        File_Dialog::Kind kind;
        std::vector<QString> typed;
        std::string chosen;
    } cases[] = {
        {File_Dialog::Kind::Save, {QString::fromStdString(f + "/x\"y.bin")}, f + "/x\"y.bin"},
        {File_Dialog::Kind::Open, {QStringLiteral("a\"ten.bin")}, f + "/a\"ten.bin"},
        {File_Dialog::Kind::Open,
         {QStringLiteral("\"ten.bin\" \"x.bin\"")},
         f + "/\"ten.bin\" \"x.bin\""},
        {File_Dialog::Kind::Save, {QStringLiteral("ten.bin")}, f + "/ten.bin"},
        // A folder's name opens the folder; the next name is taken there.
        {File_Dialog::Kind::Save,
         {QStringLiteral("sub"), QStringLiteral("q.bin")},
         f + "/sub/q.bin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run_Qt_Dialog(c.kind, f, c.typed), c.chosen) << c.typed[0].toStdString();
}

TEST_F(File_Names_Test, ANameLikeTheNoChoiceMarkerStillRunsTheOperation) {
    Start();
    const std::string marker = F().W.App_Dir + "\\dummy.bin";
    // Chosen: the load runs and reports that the file is not there.
    open_->Next.push_back(marker);
    F().ButtLoadNew->User_Click();
    ASSERT_EQ(box_.Texts.size(), 1u);
    EXPECT_EQ(First_Line(box_.Texts[0]), "File not found.");
    EXPECT_EQ(F().S.File_Name, marker);
    // Closed without a choice: the marker, and nothing runs.
    F().ButtLoadNew->User_Click();
    EXPECT_EQ(box_.Texts.size(), 1u);
    EXPECT_EQ(F().S.File_Name, marker);
}

} // namespace
} // namespace pixmoor::ui::testing
