#pragma once
// The real-size preview: a small window beside the main one showing a sprite
// at 1x, 2x and 4x in the colours an ARGB1555 save gives it, transparent
// pixels as a checkerboard.

#include "core/sprite.h"

#include <QImage>
#include <QWidget>

namespace pixmoor::ui {

class Sprite_Preview : public QWidget {
  public:
    static constexpr int Scales[] = {1, 2, 4};
    static constexpr int Margin = 8;
    static constexpr int Picture_Width = Margin * 4 + Sprite_Edge * (1 + 2 + 4);
    static constexpr int Picture_Height = Margin * 2 + Sprite_Edge * 4;
    static constexpr TColor Background = 0x303030;

    explicit Sprite_Preview(QWidget* owner);

    // Draws the top-left wide x height cells of the sprite.
    void Show_Sprite(const TSprite& sprite, int wide, int height, TColor transp_color);

    const QImage& Picture() const { return picture_; }
    // Where the sprite's cell (0, 0) starts at each scale, in the picture.
    static QPoint Origin(int scale);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

} // namespace pixmoor::ui
