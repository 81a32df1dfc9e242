/*
 * Derives the working size and the current sprite from the editor state and the bank. Both
 * functions check that the current number lies inside the bank before they index it.
 */
#include "session/editor_state.h"

namespace pixmoor {

Working_Size Working_Size_Of(const Editor_State& state, const TBank& bank) {
    if (state.Fixed_Size) return {state.Fix_Wide, state.Fix_Height};
    // A negative number is rejected before the cast, so it never turns into a huge index.
    if (state.Act_Sprite < 0 || state.Act_Sprite >= Bank_Size) return {0, 0};
    const TSprite& s = bank[static_cast<std::size_t>(state.Act_Sprite)];
    return {s.Wide, s.Height};
}

TSprite* Current_Sprite(const Editor_State& state, TBank& bank) {
    if (state.Act_Sprite < 0 || state.Act_Sprite >= Bank_Size) return nullptr;
    return &bank[static_cast<std::size_t>(state.Act_Sprite)];
}

} // namespace pixmoor
