// The program body: application, main window, event loop.

#include "ui/form1.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // --version and --help answer without a window, as every program on the
    // system does; one file is opened in the window, anything else on the
    // command line is ignored.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("pixmoor " PIXMOOR_VERSION);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::puts("Usage: pixmoor [FILE | --version | --help]\n\n"
                  "Opens the Pixmoor sprite bank editor, with FILE (a bank, a PNG sheet or a\n"
                  "text sprite file) opened in it as a file dropped on the window is. It\n"
                  "reads palette.bmp from the current folder, else the one installed with\n"
                  "it; F1 in the window lists every key. See pixmoor(1).");
        return 0;
    }
    // Qt sees the program's name only, so none of its own options (-reverse,
    // -platform, ...) take effect.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int qt_argc = 1;
    QApplication app(qt_argc, argv);
    QApplication::setApplicationName(pixmoor::ui::Dispatcher::Application_Title);
    pixmoor::ui::Setup_Look();
    pixmoor::ui::TForm1 form;
    form.Events().Run([&] { form.FormCreate(); });
    form.show();
    // Once the window is up: unsaved work left by a program that is gone,
    // then the file named on the command line (restored work stays one Ctrl+Z
    // away).
    QTimer::singleShot(0, &form, [&] {
        form.Events().Run_Feature([&] { form.Offer_Recovery(); });
        form.Events().Run_Feature([&] { form.Open_Command_Line(arguments); });
    });
    return QApplication::exec();
}
