// The program body: application, main window, event loop.

#include "ui/form1.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(pixmoor::ui::Dispatcher::Application_Title);
    pixmoor::ui::Setup_Look();
    pixmoor::ui::TForm1 form;
    form.Events().Run([&] { form.FormCreate(); });
    form.show();
    // Once the window is up: unsaved work left by a program that is gone.
    QTimer::singleShot(0, &form, [&] { form.Events().Run([&] { form.Offer_Recovery(); }); });
    return QApplication::exec();
}
