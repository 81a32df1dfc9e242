/*
 * Keeps one image's mouse state: which buttons were pressed on it, whether a holding button holds
 * the mouse, whether a click is armed, and whether the handlers still think the pointer is over
 * it. From that state it decides which sink calls each toolkit event gives. Every leave goes
 * through Pointer_Outside, which sends it only while over_ is set.
 */
#include "ui/logic/canvas_router.h"

namespace pixmoor {

namespace {

constexpr std::uint8_t Button_Bit(TMouseButton button) {
    // Each button gets the bit of pressed_ given by its enumerator value.
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(button));
}

constexpr bool Known_Button(TMouseButton button) {
    return button >= mbLeft && button <= mbExtra2;
}

} // namespace

Canvas_Mouse_Router::Canvas_Mouse_Router(std::int32_t width, std::int32_t height,
                                         Canvas_Mouse_Sink& sink)
    : width_(width), height_(height), sink_(&sink) {}

void Canvas_Mouse_Router::Pointer_Outside() {
    // While the mouse is held the pointer may come back, so the leave waits; with over_ already
    // false it was sent.
    if (held_ || !over_) return;
    over_ = false;
    sink_->Mouse_Leave();
}

void Canvas_Mouse_Router::Press(TMouseButton button, std::int32_t x, std::int32_t y,
                                bool double_click) {
    if (!Known_Button(button)) return;
    const bool inside = Inside(x, y);
    if (!inside && !held_) {
        // The toolkit sends it only because another button grabbed the mouse;
        // the image does not hold it, so the press is not the image's.
        Pointer_Outside();
        return;
    }
    // The press is recorded before the sink call, so its release is routed even if the handler
    // throws.
    pressed_ |= Button_Bit(button);
    if (inside) over_ = true;
    if (Button_Holds_Mouse(button)) {
        held_ = true;
        click_armed_ = inside && !double_click;
    }
    sink_->Mouse_Down(button, x, y);
}

void Canvas_Mouse_Router::Release(TMouseButton button, std::int32_t x, std::int32_t y) {
    // A release whose press was never taken reaches no handler.
    if (!Known_Button(button) || (pressed_ & Button_Bit(button)) == 0) return;
    pressed_ &= static_cast<std::uint8_t>(~Button_Bit(button));
    const bool inside = Inside(x, y);
    bool click = false;
    // A non-holding button's release goes up only over the image or while a holding button still
    // holds the mouse.
    bool up = held_ || inside;
    if (Button_Holds_Mouse(button)) {
        click = click_armed_ && inside;
        click_armed_ = false;
        held_ = false;
        up = true;
    }
    if (inside) over_ = true;
    if (click) sink_->Click();
    if (up) sink_->Mouse_Up(button, x, y);
    if (!inside) Pointer_Outside();
}

void Canvas_Mouse_Router::Move(std::int32_t x, std::int32_t y) {
    if (Inside(x, y)) {
        over_ = true;
        sink_->Mouse_Move(x, y);
    } else if (held_) {
        sink_->Mouse_Move(x, y);
    } else {
        Pointer_Outside();
    }
}

void Canvas_Mouse_Router::Leave() {
    Pointer_Outside();
}

void Canvas_Mouse_Router::Enter() {
    over_ = true;
}

} // namespace pixmoor
