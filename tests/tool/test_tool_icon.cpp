// The shipped icon is what the tool makes of its text sprite.

#include "tool_fixture.h"

#include <QImage>

namespace pixmoor::tool::test {
namespace {

TEST_F(Tool_Test, ShippedIconIsTheToolsDrawingOfItsTextSprite) {
    // The text sprite becomes an ARGB1555 bank with an 8-colour palette.
    ASSERT_EQ(Run({"import-text", PIXMOOR_SOURCE_DIR "/asset_makers/pixmoor_icon.spr", "--colours",
                   "8", Path("icon.bin"), "--format", "argb1555"})
                  .Status,
              0);
    // At scale 2, a sprite in its 32 x 32 cell becomes the 64 x 64 picture checked below.
    ASSERT_EQ(
        Run({"to-png", Path("icon.bin"), Path("icon.png"), "--format", "argb1555", "--scale", "2"})
            .Status,
        0);
    // Both pictures go to ARGB32, so QImage equality compares pixels rather than how each file
    // stored them.
    const QImage made =
        QImage(QString::fromStdString(Path("icon.png"))).convertToFormat(QImage::Format_ARGB32);
    const QImage shipped =
        QImage(PIXMOOR_SOURCE_DIR "/assets/pixmoor.png").convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shipped.size(), QSize(64, 64));
    // On failure, the message names the build target that remakes the shipped icon.
    EXPECT_EQ(shipped, made) << "run: cmake --build <build> --target pixmoor_make_icon";
}

} // namespace
} // namespace pixmoor::tool::test
