#include "core/history.h"

namespace pixmoor {

History_Step Diff_Step(const TBank& before, const TBank& after, const View_State& view_before,
                       const View_State& view_after) {
    History_Step step;
    step.Before = view_before;
    step.After = view_after;
    for (std::size_t n = 0; n < before.size(); ++n)
        if (before[n] != after[n])
            step.Sprites.push_back({static_cast<std::int32_t>(n), before[n], after[n]});
    return step;
}

bool Changes_Something(const History_Step& step) {
    const View_State& a = step.Before;
    const View_State& b = step.After;
    return !step.Sprites.empty() || a.Last_Sprite != b.Last_Sprite || a.Bar_Max != b.Bar_Max ||
           a.Transp_Color != b.Transp_Color || a.Transp_565 != b.Transp_565;
}

History::History(std::size_t max_steps, std::size_t max_bytes)
    : max_steps_(max_steps < 1 ? 1 : max_steps), max_bytes_(max_bytes) {}

void History::Push(History_Step step) {
    while (steps_.size() > cursor_) {
        bytes_ -= steps_.back().Bytes();
        steps_.pop_back();
    }
    step.Id = next_id_++;
    bytes_ += step.Bytes();
    steps_.push_back(std::move(step));
    cursor_ = steps_.size();
    while (steps_.size() > 1 && (steps_.size() > max_steps_ || bytes_ > max_bytes_))
        Drop_Oldest();
}

void History::Drop_Oldest() {
    base_id_ = steps_.front().Id;
    bytes_ -= steps_.front().Bytes();
    steps_.pop_front();
    --cursor_;
}

const History_Step* History::Undo() {
    if (!Can_Undo()) return nullptr;
    return &steps_[--cursor_];
}

const History_Step* History::Redo() {
    if (!Can_Redo()) return nullptr;
    return &steps_[cursor_++];
}

} // namespace pixmoor
