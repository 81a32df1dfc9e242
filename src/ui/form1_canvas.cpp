// The sprite canvas: grid, cells and the two colour swatches.

#include "ui/form1.h"
#include "ui/form1_tools.h"

namespace pixmoor::ui {

namespace {
constexpr TColor Grid_Grey = 0x808080;
constexpr int Canvas_Edge = 320;
} // namespace

void TForm1::Show_Change(const Session_Change& change) {
    if (change.Layout) {
        Redraw_Grid();
        Redraw_Actual_Sprite(S.Act_Sprite);
    } else if (change.Picture) {
        Redraw_Actual_Sprite(S.Act_Sprite);
    } else if (change.Has_Cells) {
        const Cell_Box& box = change.Cells;
        for (int x = box.Left; x <= box.Right; ++x)
            for (int y = box.Top; y <= box.Bottom; ++y)
                Show_Sprite_Pixel(x, y);
    }
    if (change.Caption) Show_Caption();
    // Unsaved work reaches its recovery copy a moment after a change.
    if (change.Recorded && !recovery_timer_->isActive()) recovery_timer_->start();
}

void TForm1::Clear_Canvas() {
    ImgSprite->Fill_Rect(0, 0, Canvas_Edge, Canvas_Edge, clBlack);
}

void TForm1::Redraw_Grid() {
    Clear_Canvas();
    const Working_Size size = Working_Size_Of(S, *Sprites);
    S.Spr_Wide = size.Wide;
    S.Spr_Height = size.Height;
    const int z = W.Zoom;
    for (int i = 0; i <= S.Spr_Wide; ++i)
        ImgSprite->Line(i * z, 0, i * z, S.Spr_Height * z, Grid_Grey);
    for (int j = 0; j <= S.Spr_Height; ++j)
        ImgSprite->Line(0, j * z, S.Spr_Wide * z, j * z, Grid_Grey);
}

void TForm1::Redraw_Actual_Sprite(std::int32_t) {
    // Every caller passes Act_Sprite, which is what is drawn.
    const Working_Size size = Working_Size_Of(S, *Sprites);
    S.Spr_Wide = size.Wide;
    S.Spr_Height = size.Height;
    for (int x = 0; x < S.Spr_Wide; ++x)
        for (int y = 0; y < S.Spr_Height; ++y)
            Show_Sprite_Pixel(x, y);
}

void TForm1::Show_Sprite_Pixel(std::int32_t x, std::int32_t y) {
    if (!In_Area(x, y, S.Spr_Wide, S.Spr_Height)) return;
    const TSprite* sprite = Current_Sprite(S, *Sprites);
    if (!sprite) return;
    const int z = W.Zoom;
    // The tools may show something else there: a shape being dragged, the
    // onion skin.
    const TColor c = sprite->Pixels[x][y];
    ImgSprite->Fill_Rect(x * z + 1, y * z + 1, x * z + z - 1, y * z + z - 1,
                         tools_ ? tools_->Shown(x, y, c) : c);
}

void TForm1::Fill_Swatch(TImage* image, TColor c) {
    image->Fill_Rect(0, 0, image->width(), image->height(), c);
}

} // namespace pixmoor::ui
