#pragma once
// The undo history of the bank. A step keeps only what one change altered:
// the sprites it touched, before and after, and what a user sees with them.
// That view is the window's own value type (any type with ==); the history
// only keeps it. Memory is bounded: the oldest steps go first.

#include "core/sprite.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace pixmoor {

struct Sprite_Change {
    std::int32_t Number = 0;
    TSprite Before;
    TSprite After;
};

template <class View> struct Basic_History_Step {
    std::vector<Sprite_Change> Sprites;
    View Before;
    View After;
    std::uint64_t Id = 0; // set by the history; unique within one run

    // What the step costs in memory.
    std::size_t Bytes() const {
        return sizeof(Basic_History_Step) + Sprites.size() * sizeof(Sprite_Change);
    }
};

// Every sprite that differs between two banks.
std::vector<Sprite_Change> Changed_Sprites(const TBank& before, const TBank& after);

// The step that takes `before` to `after`: every sprite that differs, and the
// two views. Empty (no sprites, equal views) when nothing changed.
template <class View>
Basic_History_Step<View> Diff_Step(const TBank& before, const TBank& after, const View& view_before,
                                   const View& view_after) {
    Basic_History_Step<View> step;
    step.Before = view_before;
    step.After = view_after;
    step.Sprites = Changed_Sprites(before, after);
    return step;
}

template <class View> class Basic_History {
  public:
    using Step = Basic_History_Step<View>;
    static constexpr std::size_t Default_Max_Steps = 1000;
    static constexpr std::size_t Default_Max_Bytes = 64u << 20;

    explicit Basic_History(std::size_t max_steps = Default_Max_Steps,
                           std::size_t max_bytes = Default_Max_Bytes)
        : max_steps_(max_steps < 1 ? 1 : max_steps), max_bytes_(max_bytes) {}

    // Records a step after the steps that can be undone; the steps that could
    // be redone are dropped. Old steps go until both limits hold again (the
    // newest step always stays).
    void Push(Step step) {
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

    bool Can_Undo() const { return cursor_ > 0; }
    bool Can_Redo() const { return cursor_ < steps_.size(); }
    // The step to take back (apply its Before side), or nullptr.
    const Step* Undo() { return Can_Undo() ? &steps_[--cursor_] : nullptr; }
    // The step to do again (apply its After side), or nullptr.
    const Step* Redo() { return Can_Redo() ? &steps_[cursor_++] : nullptr; }

    // Names the state the bank is in now: the id of the last step done, or
    // of the last dropped one when every kept step is undone (0 at start).
    // Equal ids mean equal banks, so a saved state can be recognised.
    std::uint64_t Current_Id() const { return cursor_ > 0 ? steps_[cursor_ - 1].Id : base_id_; }

    std::size_t Size() const { return steps_.size(); }
    std::size_t Undo_Count() const { return cursor_; }
    std::size_t Bytes() const { return bytes_; }

  private:
    void Drop_Oldest() {
        base_id_ = steps_.front().Id;
        bytes_ -= steps_.front().Bytes();
        steps_.pop_front();
        --cursor_;
    }

    std::deque<Step> steps_;
    std::size_t cursor_ = 0; // steps_[0..cursor_) are done
    std::size_t bytes_ = 0;
    std::size_t max_steps_;
    std::size_t max_bytes_;
    std::uint64_t next_id_ = 1;
    std::uint64_t base_id_ = 0;
};

} // namespace pixmoor
