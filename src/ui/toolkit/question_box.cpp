/*
 * Implements Question_Box with Qt's modal dialogs, each titled with the application title and
 * shown in front of the stored parent. Every method blocks until the dialog closes and turns the
 * outcome into an answer index, a bool or an optional value, with cancelling giving -1, false or
 * none.
 */
#include "ui/toolkit/question_box.h"

#include "ui/toolkit/dispatch.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace pixmoor::ui {

namespace {

class Qt_Question_Box : public Question_Box {
  public:
    explicit Qt_Question_Box(QWidget* parent) : parent_(parent) {}

    int Ask(const std::string& text, const std::vector<std::string>& answers) override {
        QMessageBox box(QMessageBox::Question, QString::fromUtf8(Dispatcher::Application_Title),
                        QString::fromStdString(text), QMessageBox::NoButton, parent_);
        // Buttons are kept in the order of answers, so the position of the clicked button is the
        // index of its answer.
        std::vector<QPushButton*> buttons;
        for (const std::string& answer : answers)
            buttons.push_back(
                box.addButton(QString::fromStdString(answer), QMessageBox::AcceptRole));
        // Cancel is the escape button, so Escape makes it the clicked button and the search below
        // finds no answer.
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        box.setEscapeButton(cancel);
        // Enter picks the first answer; with no answers only Cancel is shown and the result is
        // always -1.
        if (!buttons.empty()) box.setDefaultButton(buttons.front());
        box.exec();
        // With answers {"Replace", "Keep"}, a click on Keep matches buttons[1] and returns 1.
        for (std::size_t k = 0; k < buttons.size(); ++k)
            if (box.clickedButton() == buttons[k]) return static_cast<int>(k);
        return -1;
    }

    bool Ask_Yes_No(const std::string& text) override {
        // No is the default button; only a Yes result returns true, so every other way of leaving
        // the box counts as No.
        return QMessageBox::warning(parent_, QString::fromUtf8(Dispatcher::Application_Title),
                                    QString::fromStdString(text),
                                    QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::No) == QMessageBox::Yes;
    }

    void Note(const std::string& text) override {
        QMessageBox::information(parent_, QString::fromUtf8(Dispatcher::Application_Title),
                                 QString::fromStdString(text));
    }

    std::optional<int> Ask_Number(const std::string& text, int min, int max, int value) override {
        bool ok = false;
        // The dialog limits the number to min..max in steps of 1, starting at value; ok stays
        // false when it is cancelled.
        const int number =
            QInputDialog::getInt(parent_, QString::fromUtf8(Dispatcher::Application_Title),
                                 QString::fromStdString(text), value, min, max, 1, &ok);
        if (!ok) return std::nullopt;
        return number;
    }

    std::optional<std::string> Ask_Text(const std::string& text,
                                        const std::string& value) override {
        bool ok = false;
        const QString typed = QInputDialog::getText(
            parent_, QString::fromUtf8(Dispatcher::Application_Title), QString::fromStdString(text),
            QLineEdit::Normal, QString::fromStdString(value), &ok);
        if (!ok) return std::nullopt;
        // The typed text comes back as UTF-8; an empty line is a valid answer, unlike a cancel.
        return typed.toStdString();
    }

  private:
    QWidget* parent_;
};

} // namespace

std::unique_ptr<Question_Box> Make_Qt_Question_Box(QWidget* parent) {
    return std::make_unique<Qt_Question_Box>(parent);
}

} // namespace pixmoor::ui
