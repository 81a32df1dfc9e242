/*
 * Decides whether a history step is kept, by comparing its sprites and parts of the view state.
 */
#include "session/view_state.h"

namespace pixmoor {

bool Changes_Something(const History_Step& step) {
    const View_State& a = step.Before;
    const View_State& b = step.After;
    return !step.Sprites.empty() || a.Last_Sprite != b.Last_Sprite || a.Bar_Max != b.Bar_Max ||
           a.Transp_Color != b.Transp_Color || a.Transp_565 != b.Transp_565;
}

} // namespace pixmoor
