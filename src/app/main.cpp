// The program body: application, main window, event loop.

#include "ui/form1.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // --version and --help answer without a window, as every program on the
    // system does; anything else on the command line is ignored.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("pixmoor " PIXMOOR_VERSION);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::puts("Usage: pixmoor [--version | --help]\n\n"
                  "Opens the Pixmoor sprite bank editor. It reads palette.bmp from the\n"
                  "current folder; F1 in the window lists every key. See pixmoor(1).");
        return 0;
    }
    // Otherwise the program reads no command line: Qt sees the program's name
    // only, so none of its own options (-reverse, -platform, ...) take effect.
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
