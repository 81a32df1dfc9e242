// End-to-end tests need an X server with xdotool and ImageMagick's import.

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        fprintf(stderr, "DISPLAY is not set: run these tests under run_under_xvfb.sh\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
