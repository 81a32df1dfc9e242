#include "ui/sprite_preview.h"

#include "ui/logic/preview_colours.h"

#include <QPainter>

#include <algorithm>
#include <optional>

namespace pixmoor::ui {

namespace {

constexpr int Label_Height = 18;

QRgb To_Rgb(TColor c) {
    return qRgb(Get_Red(c), Get_Green(c), Get_Blue(c));
}

} // namespace

Sprite_Preview::Sprite_Preview(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus),
      picture_(Picture_Width, Picture_Height, QImage::Format_RGB32) {
    // A look at the sprite, never the place of the keyboard: the keys stay
    // with the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Pixmoor preview"));
    setFixedSize(Picture_Width, Picture_Height + Label_Height);
    picture_.fill(To_Rgb(Background));
}

QPoint Sprite_Preview::Origin(int scale) {
    int left = Margin;
    for (int s : Scales) {
        if (s == scale) break;
        left += Sprite_Edge * s + Margin;
    }
    return {left, Margin};
}

void Sprite_Preview::Show_Sprite(const TSprite& sprite, int wide, int height, TColor transp_color) {
    picture_.fill(To_Rgb(Background));
    wide = std::clamp(wide, 0, Sprite_Edge);
    height = std::clamp(height, 0, Sprite_Edge);
    // Each cell's look once, for every scale.
    std::optional<TColor> looks[Sprite_Edge][Sprite_Edge];
    for (int x = 0; x < wide; ++x)
        for (int y = 0; y < height; ++y)
            looks[x][y] = Saved_Look(sprite.Pixels[x][y], transp_color);
    // bits() once: scanLine() on a writable picture checks for sharing each time.
    uchar* const bits = picture_.bits();
    const qsizetype stride = picture_.bytesPerLine();
    for (int scale : Scales) {
        const QPoint o = Origin(scale);
        for (int x = 0; x < wide; ++x)
            for (int y = 0; y < height; ++y) {
                const std::optional<TColor>& look = looks[x][y];
                for (int dy = 0; dy < scale; ++dy) {
                    auto* row = reinterpret_cast<QRgb*>(bits + (o.y() + y * scale + dy) * stride);
                    for (int dx = 0; dx < scale; ++dx) {
                        // The checkerboard lies still under the sprite, square
                        // by square of the screen, at every scale.
                        const int px = x * scale + dx;
                        const int py = y * scale + dy;
                        row[o.x() + px] = To_Rgb(look ? *look : Checker_Colour(px, py));
                    }
                }
            }
    }
    update();
}

void Sprite_Preview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    painter.fillRect(0, Picture_Height, width(), Label_Height, QColor(To_Rgb(Background)));
    painter.setPen(Qt::white);
    for (int scale : Scales) {
        const QPoint o = Origin(scale);
        painter.drawText(QRect(o.x(), Picture_Height - 4, Sprite_Edge * scale, Label_Height),
                         Qt::AlignLeft | Qt::AlignTop, QStringLiteral("%1x").arg(scale));
    }
}

} // namespace pixmoor::ui
