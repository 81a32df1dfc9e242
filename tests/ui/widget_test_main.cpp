// Runs the widget tests on Qt's offscreen platform.

#include "ui/toolkit/controls.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // No window of the tests keeps its recovery copy or its settings in the
    // user's folders.
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", state.filePath(QStringLiteral("config")).toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    pixmoor::ui::Setup_Look();
    return RUN_ALL_TESTS();
}
