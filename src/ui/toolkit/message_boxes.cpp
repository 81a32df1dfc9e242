/*
 * Implements the Qt side of the error box and the recovery prompt, handed out through two factory
 * functions as the abstract interfaces so that tests can put scripted ones in their place. Each
 * method builds a modal QMessageBox, runs exec() and turns the button that closed it into the
 * interface's answer. The parent pointer is stored as given and is read only when a box is shown.
 */
#include "ui/toolkit/message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace pixmoor::ui {

namespace {

class Qt_Error_Box : public Error_Box {
  public:
    explicit Qt_Error_Box(QWidget* parent) : parent_(parent) {}
    bool Show(const std::string& title, const std::string& text) override {
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(title),
                        QString::fromStdString(text), QMessageBox::Ok | QMessageBox::Cancel,
                        parent_->isVisible() ? parent_ : nullptr);
        box.setDefaultButton(QMessageBox::Ok);
        // Only a Cancel result gives false, so Ok, the default, and any other way of closing that
        // does not report Cancel count as going on.
        return box.exec() != QMessageBox::Cancel;
    }
    void Show_Note(const std::string& title, const std::string& text) override {
        QMessageBox box(QMessageBox::Information, QString::fromStdString(title),
                        QString::fromStdString(text), QMessageBox::Ok,
                        parent_->isVisible() ? parent_ : nullptr);
        // Escape closes the note as Ok does.
        box.setEscapeButton(QMessageBox::Ok);
        box.exec();
    }

  private:
    QWidget* parent_;
};

class Qt_Recovery_Prompt : public Recovery_Prompt {
  public:
    explicit Qt_Recovery_Prompt(QWidget* parent) : parent_(parent) {}
    bool Ask_Restore(const std::string& text) override {
        QMessageBox box(QMessageBox::Question, QString::fromUtf8(Dispatcher::Application_Title),
                        QString::fromStdString(text), QMessageBox::NoButton, parent_);
        QPushButton* restore = box.addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
        box.setDefaultButton(restore);
        // Escape also picks Restore, so dismissing the box keeps the unsaved work; only a click on
        // Discard gives false.
        box.setEscapeButton(restore);
        box.exec();
        return box.clickedButton() == restore;
    }
    bool Ask_Close(const std::string& text) override {
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(Dispatcher::Application_Title),
                        QString::fromStdString(text), QMessageBox::NoButton, parent_);
        QPushButton* close = box.addButton(QStringLiteral("Close"), QMessageBox::DestructiveRole);
        QPushButton* stay = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        // Cancel is both the default and the escape button, so Enter and Escape keep the window
        // open; only a click on Close returns true.
        box.setDefaultButton(stay);
        box.setEscapeButton(stay);
        box.exec();
        return box.clickedButton() == close;
    }
    // A warning box with Qt's single OK button; its result is not used.
    void Tell(const std::string& text) override {
        QMessageBox::warning(parent_, QString::fromUtf8(Dispatcher::Application_Title),
                             QString::fromStdString(text));
    }

  private:
    QWidget* parent_;
};

} // namespace

// The box only keeps the pointer; parent must outlive it.
std::unique_ptr<Error_Box> Make_Qt_Error_Box(QWidget* parent) {
    return std::make_unique<Qt_Error_Box>(parent);
}

std::unique_ptr<Recovery_Prompt> Make_Qt_Recovery_Prompt(QWidget* parent) {
    return std::make_unique<Qt_Recovery_Prompt>(parent);
}

} // namespace pixmoor::ui
