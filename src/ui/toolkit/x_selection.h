#pragma once
// Reading an X selection (the clipboard, a drop's data) without trusting the
// program that owns it: through a connection of our own, with one limit on
// the whole wait. Qt's own reading waits five seconds for every request, and
// a paste makes many, so an owner that is stopped would freeze the window.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pixmoor::ui {

struct Selection_Reading {
    enum class Outcome {
        Delivered,  // Type and Bytes hold what the owner gave
        Nothing,    // no owner, no type wanted, or the owner refused
        No_Answer,  // the owner did not answer within the limit
        Too_Large,  // the owner offered more than Max_Selection_Bytes
    };
    Outcome Result = Outcome::Nothing;
    std::string Type;
    std::vector<unsigned char> Bytes;
};

// More than any picture a sprite could come from.
inline constexpr std::size_t Max_Selection_Bytes = 64u << 20;

// Chooses which of the offered types to read; none ("") reads nothing.
using Type_Chooser = std::function<std::string(const std::vector<std::string>& offered)>;

// Reads the selection named (CLIPBOARD, XdndSelection) from the X server of
// DISPLAY, asking its owner for the types it offers and then for the one
// chosen, waiting at most `limit` for both answers together. `time` is the
// time of the user's action that asks (0 for now).
Selection_Reading Read_X_Selection(const std::string& selection, const Type_Chooser& choose,
                                   std::chrono::milliseconds limit, std::uint32_t time = 0);

// Reads it as `type` without asking which types its owner offers (a drop's
// types come with the drop; not every program that drags lists them).
Selection_Reading Read_X_Selection_As(const std::string& selection, const std::string& type,
                                      std::chrono::milliseconds limit, std::uint32_t time = 0);

// The time of the last drop the X server delivered to this program, which a
// drop's data is asked for with; 0 before the first. Watching starts with
// the first call, before any drop.
std::uint32_t Last_X_Drop_Time();

} // namespace pixmoor::ui
