#pragma once
// Turns the window toolkit's mouse events of an image into the order the
// image's handlers were written for: the holding rule of mouse_button.h
// (right and middle drags that leave the image end with a leave), the click
// comes before the mouse-up of its release, and the second press of a double
// click gives no click.

#include "ui/logic/mouse_button.h"

#include <cstdint>

namespace pixmoor {

// What the handlers of one image receive.
class Canvas_Mouse_Sink {
  public:
    virtual void Mouse_Down(TMouseButton button, std::int32_t x, std::int32_t y) = 0;
    virtual void Mouse_Move(std::int32_t x, std::int32_t y) = 0;
    virtual void Mouse_Up(TMouseButton button, std::int32_t x, std::int32_t y) = 0;
    virtual void Click() = 0;
    virtual void Mouse_Leave() = 0;

    virtual ~Canvas_Mouse_Sink() = default;
};

// One per image. The inputs mirror the toolkit's events, positions relative
// to the image's top-left corner; the toolkit keeps sending moves and releases
// from outside the image while any button is down.
//
// A sink call may throw (a failing handler). The router settles its own state
// for the event before it calls out, so the exception just propagates and the
// calls still due for that event are dropped; only a leave stays owed, and
// comes with the next sign that the pointer is off the image.
class Canvas_Mouse_Router {
  public:
    Canvas_Mouse_Router(std::int32_t width, std::int32_t height, Canvas_Mouse_Sink& sink);

    void Press(TMouseButton button, std::int32_t x, std::int32_t y, bool double_click);
    void Release(TMouseButton button, std::int32_t x, std::int32_t y);
    void Move(std::int32_t x, std::int32_t y);
    void Leave();
    void Enter();

    // True from a left press on the image until the left button is released.
    bool Holds_Mouse() const { return held_; }

  private:
    bool Inside(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    // The pointer is known to be off the image while nothing holds it.
    void Pointer_Outside();

    std::int32_t width_;
    std::int32_t height_;
    Canvas_Mouse_Sink* sink_;
    bool held_ = false;        // the left button, pressed on the image, is down
    bool click_armed_ = false; // its release over the image is a click
    bool over_ = false;        // the handlers have not been told the pointer left
    std::uint8_t pressed_ = 0; // buttons pressed on the image and not released, one bit each
};

} // namespace pixmoor
