#pragma once
// The undo history of the bank. A step keeps only what one change altered:
// the sprites it touched, before and after, and what a user sees with them
// (the current sprite, Last Sprite, the sprite bar's end, the transparent
// colour, Fixed Size). Memory is bounded: the oldest steps go first.

#include "core/sprite.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace pixmoor {

struct View_State {
    std::int32_t Act_Sprite = 0;
    std::int16_t Last_Sprite = 0;
    std::int32_t Bar_Max = 0; // the sprite number bar's maximum
    TColor Transp_Color = 0;
    std::uint16_t Transp_565 = 0;
    bool Fixed_Size = false;
    std::int32_t Fix_Wide = 0;
    std::int32_t Fix_Height = 0;
    bool operator==(const View_State&) const = default;
};

struct Sprite_Change {
    std::int32_t Number = 0;
    TSprite Before;
    TSprite After;
};

struct History_Step {
    std::vector<Sprite_Change> Sprites;
    View_State Before;
    View_State After;
    std::uint64_t Id = 0; // set by the history; unique within one run

    // What the step costs in memory.
    std::size_t Bytes() const {
        return sizeof(History_Step) + Sprites.size() * sizeof(Sprite_Change);
    }
};

// The step that takes `before` to `after`: every sprite that differs, and the
// two views. Empty (no sprites, equal views) when nothing changed.
History_Step Diff_Step(const TBank& before, const TBank& after, const View_State& view_before,
                       const View_State& view_after);

// True when applying the step changes something a user keeps: a sprite, Last
// Sprite, the bar's end or the transparent colour. Moving to another sprite or
// toggling Fixed Size alone is no step.
bool Changes_Something(const History_Step& step);

class History {
  public:
    static constexpr std::size_t Default_Max_Steps = 1000;
    static constexpr std::size_t Default_Max_Bytes = 64u << 20;

    explicit History(std::size_t max_steps = Default_Max_Steps,
                     std::size_t max_bytes = Default_Max_Bytes);

    // Records a step after the steps that can be undone; the steps that could
    // be redone are dropped. Old steps go until both limits hold again (the
    // newest step always stays).
    void Push(History_Step step);

    bool Can_Undo() const { return cursor_ > 0; }
    bool Can_Redo() const { return cursor_ < steps_.size(); }
    // The step to take back (apply its Before side), or nullptr.
    const History_Step* Undo();
    // The step to do again (apply its After side), or nullptr.
    const History_Step* Redo();

    // Names the state the bank is in now: the id of the last step done, or
    // of the last dropped one when every kept step is undone (0 at start).
    // Equal ids mean equal banks, so a saved state can be recognised.
    std::uint64_t Current_Id() const { return cursor_ > 0 ? steps_[cursor_ - 1].Id : base_id_; }

    std::size_t Size() const { return steps_.size(); }
    std::size_t Undo_Count() const { return cursor_; }
    std::size_t Bytes() const { return bytes_; }

  private:
    void Drop_Oldest();

    std::deque<History_Step> steps_;
    std::size_t cursor_ = 0; // steps_[0..cursor_) are done
    std::size_t bytes_ = 0;
    std::size_t max_steps_;
    std::size_t max_bytes_;
    std::uint64_t next_id_ = 1;
    std::uint64_t base_id_ = 0;
};

} // namespace pixmoor
