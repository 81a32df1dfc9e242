// The program body: application, main window, event loop.

#include "ui/form1.h"

#include <QApplication>
#include <QTimer>

int main(int, char** argv) {
    // The program reads no command line: Qt sees the program's name only, so
    // none of its own options (-reverse, -platform, ...) take effect.
    int qt_argc = 1;
    QApplication app(qt_argc, argv);
    QApplication::setApplicationName(pixmoor::ui::Dispatcher::Application_Title);
    pixmoor::ui::Setup_Look();
    pixmoor::ui::TForm1 form;
    form.Events().Run([&] { form.FormCreate(); });
    form.show();
    // Once the window is up: unsaved work left by a program that is gone.
    QTimer::singleShot(0, &form, [&] { form.Events().Run([&] { form.Offer_Recovery(); }); });
    return QApplication::exec();
}
