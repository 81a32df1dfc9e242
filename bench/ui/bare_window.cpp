// The yardstick for the window's start-up: a bare Qt window with a label and
// a button, started the way pixmoor is.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int, char** argv) {
    int qt_argc = 1;
    QApplication app(qt_argc, argv);
    QWidget window;
    window.setWindowTitle("Bare window");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("A label"));
    layout->addWidget(new QPushButton("A button"));
    window.resize(721, 617);
    window.move(100, 100);
    window.show();
    return QApplication::exec();
}
