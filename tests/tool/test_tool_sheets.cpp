// to-png and from-png, checked pixel by pixel and byte by byte against the
// window program's loads and saves, and the round trip through a sheet.

#include "tool_fixture.h"

#include <QColor>
#include <QImage>

namespace pixmoor::tool::test {
namespace {

QImage Read_Png(const Bytes& bytes) {
    QImage image;
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Three sprites as a window save writes them with magenta transparent: a
// 32 x 32 one, a 16 x 8 one with colours outside its size, and a 32 x 32 one
// with no magenta.
std::vector<TSprite> Saved_Sprites() {
    std::vector<TSprite> s(3);
    for (int k = 0; k < 3; ++k)
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                s[static_cast<std::size_t>(k)].Pixels[x][y] =
                    RGB_To_Color(x * 8, y * 8, 40 + 60 * k);
    s[0].Wide = s[0].Height = s[2].Wide = s[2].Height = 32;
    s[1].Wide = 16;
    s[1].Height = 8;
    s[0].Pixels[3][4] = s[0].Pixels[31][31] = s[1].Pixels[0][0] = 0xFF00FF;
    return s;
}

constexpr std::uint16_t Magenta_565 = 0xF81F;

TEST_F(Tool_Test, ToPngDrawsEachLoadedSpriteInItsCell) {
    const Bytes file = files::Encode_Sprites(Saved_Sprites(), ARGB, Magenta_565);
    Write("bank.bin", file);
    for (const auto encoding : {ARGB, RGB}) {
        const bool argb = encoding == ARGB;
        const Result r = Run({"to-png", Path("bank.bin"), Path("sheet.png"), "--format",
                              argb ? "argb1555" : "rgb565", "--columns", "2", "--scale", "2"});
        ASSERT_EQ(r.Status, 0) << r.Err;
        const QImage sheet = Read_Png(Read("sheet.png"));
        ASSERT_EQ(sheet.width(), 2 * 64);
        ASSERT_EQ(sheet.height(), 2 * 64);

        // What the window's load of the same file holds.
        const files::Decoded_Bank loaded = files::Decode_Bank(file, encoding, 0);
        for (int k = 0; k < 4; ++k)
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const QRgb got = sheet.pixel((k % 2) * 64 + 2 * x + 1, (k / 2) * 64 + 2 * y);
                    const bool inside =
                        k < 3 && x < loaded.Sprites[k].Wide && y < loaded.Sprites[k].Height;
                    if (!inside) {
                        ASSERT_EQ(qAlpha(got), 0) << k << " at " << x << "," << y;
                        continue;
                    }
                    const TColor c = loaded.Sprites[static_cast<std::size_t>(k)].Pixels[x][y];
                    const bool clear = argb && Color_To_RGB565(c) == loaded.Transp_565;
                    ASSERT_EQ(qAlpha(got), clear ? 0 : 255) << k << " at " << x << "," << y;
                    // Widened from the format's bits: white stays white.
                    const TColor w = files::Widened_Color(encoding, c);
                    ASSERT_EQ(got & 0xFFFFFF,
                              QColor(Get_Red(w), Get_Green(w), Get_Blue(w)).rgb() & 0xFFFFFFu)
                        << k << " at " << x << "," << y;
                }
    }
}

TEST_F(Tool_Test, FromPngSavesTheCellsAsTheWindowSavesSuchSprites) {
    // 3 x 2 cells of 8 x 4; the first five become sprites.
    QImage sheet(24, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 24; ++x)
            sheet.setPixel(x, y, qRgba(x * 10, y * 30, 200 - x * 8, (x + y) % 5 == 0 ? 0 : 255));
    sheet.setPixel(9, 1, qRgba(0, 255, 0, 128)); // alpha 128 is opaque by default
    sheet.save(QString::fromStdString(Path("sheet.png")), "PNG");

    for (const auto encoding : {ARGB, RGB}) {
        const Result r = Run({"from-png", Path("sheet.png"), Path("out.bin"), "--format",
                              encoding == ARGB ? "argb1555" : "rgb565", "--cell", "8x4", "--count",
                              "5", "--transparent", "FF00FF"});
        ASSERT_EQ(r.Status, 0) << r.Err;

        // The window: a reset bank, the cells painted in, Set Transparent on
        // magenta, then the save of sprites 0..4.
        auto bank = std::make_unique<TBank>();
        Reset_Sprites(*bank, 0, Bank_Size - 1);
        const TColor transp_color = 0xFF00FF;
        for (int k = 0; k < 5; ++k) {
            TSprite& s = (*bank)[static_cast<std::size_t>(k)];
            s.Wide = 8;
            s.Height = 4;
            for (int x = 0; x < 8; ++x)
                for (int y = 0; y < 4; ++y) {
                    const QRgb p = sheet.pixel((k % 3) * 8 + x, (k / 3) * 4 + y);
                    s.Pixels[x][y] =
                        qAlpha(p) == 0 ? transp_color : RGB_To_Color(qRed(p), qGreen(p), qBlue(p));
                }
        }
        EXPECT_EQ(Read("out.bin"),
                  files::Encode_Bank(*bank, 0, 4, encoding, Color_To_RGB565(transp_color)));
    }
}

TEST_F(Tool_Test, BankThroughASheetComesBackTheSame) {
    std::vector<TSprite> sprites(5, Saved_Sprites()[0]);
    sprites[2] = Saved_Sprites()[2];
    sprites[4].Pixels[7][7] = 0xFF00FF;
    const Bytes file = files::Encode_Sprites(sprites, ARGB, Magenta_565);
    Write("bank.bin", file);

    ASSERT_EQ(Run({"to-png", Path("bank.bin"), Path("sheet.png"), "--format", "argb1555",
                   "--columns", "2"})
                  .Status,
              0);
    ASSERT_EQ(Run({"from-png", Path("sheet.png"), Path("back.bin"), "--format", "argb1555",
                   "--cell", "32x32", "--count", "5", "--transparent", "F800F8"})
                  .Status,
              0);
    EXPECT_EQ(Read("back.bin"), file);
}

} // namespace
} // namespace pixmoor::tool::test
