// Runs the widget tests on Qt's offscreen platform.

#include "ui/toolkit/controls.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    pixmoor::ui::Setup_Look();
    return RUN_ALL_TESTS();
}
