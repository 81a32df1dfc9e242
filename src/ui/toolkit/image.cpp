/*
 * Shows a QImage picture, created lazily at the widget's size and drawn on through Fill_Rect and
 * Line. Each drawing call adds its area to a pending rectangle, and one queued call turns all of
 * them into a single update. paintEvent copies just the dirty part of the picture. Mouse events
 * become truncated pixel positions passed to router_, and the Mouse_Down, Mouse_Move, Mouse_Up,
 * Click and Mouse_Leave methods run the user's handlers through the dispatcher.
 */
#include "ui/toolkit/image.h"

#include "ui/logic/pixel_fill.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/dispatch.h"
#include "ui/toolkit/mouse_buttons.h"
#include "ui/toolkit/picture_memory.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <optional>

namespace pixmoor::ui {

namespace {

// Truncated toward zero, as the handlers expect of pixel positions.
int Pixel_Of(qreal v) {
    // For example, 3.9 gives 3 and -0.7 gives 0.
    return static_cast<int>(v);
}

} // namespace

TImage::TImage(QWidget* parent, Dispatcher& dispatcher, int left, int top, int width, int height)
    : QWidget(parent), dispatcher_(dispatcher), router_(width, height, *this) {
    setGeometry(left, top, width, height);
    setMouseTracking(true);
    // Qt does not clear the background before paintEvent, so paintEvent must cover every dirty
    // pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::Ensure_Picture() {
    // Created black at the current widget size; a picture of another format, such as a BGR888 one
    // from Set_Picture, is converted once here.
    if (picture_.isNull()) {
        picture_ = Prefaulted_Picture(width(), height(), QImage::Format_RGB32);
        picture_.fill(Qt::black);
    } else if (picture_.format() != QImage::Format_RGB32) {
        picture_ = picture_.convertToFormat(QImage::Format_RGB32); // drawn on as 32 bits
    }
}

void TImage::Fill_Rect(int left, int top, int right, int bottom, TColor colour) {
    Ensure_Picture();
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, picture_.width());
    bottom = std::min(bottom, picture_.height());
    // Right and bottom are exclusive; a rectangle clipped to nothing draws and schedules nothing.
    if (right <= left || bottom <= top) return;
    const QRgb rgb = Is_System_Color(colour)
                         ? To_QColor(colour).rgb()
                         : qRgb(Get_Red(colour), Get_Green(colour), Get_Blue(colour));
    // bits() once: scanLine() on a writable image checks for sharing each time.
    auto* bits = reinterpret_cast<QRgb*>(picture_.bits());
    // A row's length in pixels, taken from bytesPerLine rather than assumed from the width.
    const auto stride = static_cast<std::size_t>(picture_.bytesPerLine()) / sizeof(QRgb);
    // For example, Fill_Rect(-5, 2, 3, 4) on a 10×10 picture fills columns 0–2 of rows 2–3 and
    // schedules a 3×2 repaint.
    Fill_Pixels(bits + static_cast<std::size_t>(top) * stride + left, stride,
                static_cast<std::size_t>(right - left), bottom - top, rgb);
    Schedule_Repaint(QRect(left, top, right - left, bottom - top));
}

void TImage::Schedule_Repaint(const QRect& area) {
    // Every scheduled area is added to repainted_; it is never cleared here.
    if (!repainted_.contains(area)) repainted_ |= area;
    if (repaint_posted_) {
        // `|=` keeps the bounding rectangle: (0,0,1,1) and (9,9,1,1) give (0,0,10,10), one update
        // for all.
        if (!pending_.contains(area)) pending_ |= area;
        return;
    }
    pending_ = area;
    repaint_posted_ = true;
    // Queued with the widget as context, so it is dropped if the widget is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            repaint_posted_ = false;
            // pending_ is reset before update, so the next Schedule_Repaint starts a fresh area.
            update(std::exchange(pending_, QRect()));
        },
        Qt::QueuedConnection);
}

void TImage::Line(int x0, int y0, int x1, int y1, TColor colour) {
    // For example, Line(3,5,3,2) becomes Fill_Rect(3,3,4,6), filling rows 3–5.
    if (x0 == x1) {
        // Vertical: from y0 towards y1, y1 itself not drawn.
        if (y1 >= y0)
            Fill_Rect(x0, y0, x0 + 1, y1, colour);
        else
            Fill_Rect(x0, y1 + 1, x0 + 1, y0 + 1, colour);
    } else if (y0 == y1) {
        // Horizontal lines follow the same rule: Line(2,0,6,0) fills columns 2–5.
        if (x1 >= x0)
            Fill_Rect(x0, y0, x1, y0 + 1, colour);
        else
            Fill_Rect(x1 + 1, y0, x0 + 1, y0 + 1, colour);
    }
    // Slanted lines are never needed and are not drawn.
}

void TImage::Set_Picture(const QImage& picture) {
    // An opaque 24-bit picture is shown as it is; the first drawing on it
    // converts it.
    picture_ = picture.format() == QImage::Format_BGR888
                   ? picture
                   : picture.convertToFormat(QImage::Format_RGB32);
    // The whole widget is repainted, whatever the picture's size.
    Schedule_Repaint(rect());
}

TColor TImage::Pixel(int x, int y) const {
    if (picture_.isNull() || !picture_.valid(x, y)) return 0xFFFFFFFF;
    // pixel() reads both RGB32 and BGR888, so Pixel works before the first drawing converts the
    // picture.
    const QRgb p = picture_.pixel(x, y);
    return RGB_To_Color(static_cast<std::uint32_t>(qRed(p)), static_cast<std::uint32_t>(qGreen(p)),
                        static_cast<std::uint32_t>(qBlue(p)));
}

void TImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    // Where no picture covers the image, its panel shows through.
    if (picture_.isNull() || picture_.width() < width() || picture_.height() < height())
        painter.fillRect(dirty, palette().window());
    // Copies just the dirty part of the picture at the same position.
    if (!picture_.isNull()) painter.drawImage(dirty.topLeft(), picture_, dirty);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    // Buttons that Button_Of does not map are ignored; the last argument marks a double click.
    if (auto b = Button_Of(event->button()))
        router_.Press(*b, Pixel_Of(event->position().x()), Pixel_Of(event->position().y()), false);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (auto b = Button_Of(event->button()))
        router_.Press(*b, Pixel_Of(event->position().x()), Pixel_Of(event->position().y()), true);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (auto b = Button_Of(event->button()))
        router_.Release(*b, Pixel_Of(event->position().x()), Pixel_Of(event->position().y()));
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    // Moves are forwarded with or without a button held.
    router_.Move(Pixel_Of(event->position().x()), Pixel_Of(event->position().y()));
}

void TImage::enterEvent(QEnterEvent*) {
    router_.Enter();
}
void TImage::leaveEvent(QEvent*) {
    router_.Leave();
}

// Each event of the original order is a handler run of its own.
void TImage::Mouse_Down(TMouseButton button, int x, int y) {
    if (OnMouseDown) dispatcher_.Run([&] { OnMouseDown(button, x, y); });
}
void TImage::Mouse_Move(int x, int y) {
    if (OnMouseMove) dispatcher_.Run([&] { OnMouseMove(x, y); });
}
void TImage::Mouse_Up(TMouseButton button, int x, int y) {
    if (OnMouseUp) dispatcher_.Run([&] { OnMouseUp(button, x, y); });
}
void TImage::Click() {
    if (OnClick) dispatcher_.Run(OnClick);
}
void TImage::Mouse_Leave() {
    if (OnMouseLeave) dispatcher_.Run(OnMouseLeave);
}

} // namespace pixmoor::ui
