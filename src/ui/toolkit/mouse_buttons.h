#pragma once
// Qt's mouse buttons and the window's, one to one.

#include "ui/logic/mouse_button.h"

#include <Qt>

#include <optional>
#include <utility>

namespace pixmoor::ui {

inline constexpr std::pair<Qt::MouseButton, TMouseButton> Mouse_Buttons[] = {
    {Qt::LeftButton, mbLeft},   {Qt::RightButton, mbRight},    {Qt::MiddleButton, mbMiddle},
    {Qt::BackButton, mbExtra1}, {Qt::ForwardButton, mbExtra2},
};

constexpr std::optional<TMouseButton> Button_Of(Qt::MouseButton button) {
    for (const auto& [qt, ours] : Mouse_Buttons)
        if (qt == button) return ours;
    return std::nullopt;
}

constexpr Qt::MouseButton Qt_Button_Of(TMouseButton button) {
    for (const auto& [qt, ours] : Mouse_Buttons)
        if (ours == button) return qt;
    return Qt::NoButton;
}

// The Qt button that holds the mouse (Button_Holds_Mouse).
inline constexpr Qt::MouseButton Qt_Holding_Button = Qt_Button_Of(Holding_Button);

} // namespace pixmoor::ui
