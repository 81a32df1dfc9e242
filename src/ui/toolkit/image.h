#pragma once
// An image control: a stored 32-bit picture with the two drawing operations
// the window needs, shown as it is. Nothing is drawn in reply to a paint
// request except copying the stored picture to the screen.

#include "colour/colour.h"
#include "ui/logic/canvas_router.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <utility>

namespace pixmoor::ui {

class Dispatcher;

class TImage : public QWidget, private Canvas_Mouse_Sink {
  public:
    TImage(QWidget* parent, Dispatcher& dispatcher, int left, int top, int width, int height);

    // Fills left..right-1 by top..bottom-1: the right column and the bottom
    // row are not filled. An empty or inverted rectangle fills nothing.
    void Fill_Rect(int left, int top, int right, int bottom, TColor colour);
    // An axis-aligned line one pixel wide; the end point is not drawn.
    void Line(int x0, int y0, int x1, int y1, TColor colour);
    // Replaces the stored picture, shown from the top-left, not stretched.
    // It is kept as 32-bit RGB, or as given when it is 24-bit BGR.
    void Set_Picture(const QImage& picture);

    bool Has_Picture() const { return !picture_.isNull(); }
    const QImage& Picture() const { return picture_; }
    // The colour of a stored pixel, as 0x00BBGGRR.
    TColor Pixel(int x, int y) const;

    // Handlers of the original toolkit's mouse events, in its order.
    std::function<void(TMouseButton, int x, int y)> OnMouseDown;
    std::function<void(TMouseButton, int x, int y)> OnMouseUp;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void()> OnClick;
    std::function<void()> OnMouseLeave;

    Canvas_Mouse_Router& Router() { return router_; }

    // The area asked to be repainted since the last call, for checking that a
    // small change repaints only its own rectangle.
    QRect Take_Repainted_Area() { return std::exchange(repainted_, QRect()); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void Ensure_Picture();
    void Mouse_Down(TMouseButton button, int x, int y) override;
    void Mouse_Move(int x, int y) override;
    void Mouse_Up(TMouseButton button, int x, int y) override;
    void Click() override;
    void Mouse_Leave() override;

    Dispatcher& dispatcher_;
    void Schedule_Repaint(const QRect& area);

    QImage picture_;
    QRect repainted_;
    // Repaints are gathered while a handler draws and asked for once.
    QRect pending_;
    bool repaint_posted_ = false;
    Canvas_Mouse_Router router_;
};

} // namespace pixmoor::ui
