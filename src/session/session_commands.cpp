// The session's commands: every rule of a change of the bank or of what is
// current, each announcing what it changed.

#include "core/colours_in_use.h"
#include "core/copies.h"
#include "files/file_io.h"
#include "session/bank_file_rules.h"
#include "session/editing_session.h"

#include <algorithm>
#include <cstdlib>

namespace pixmoor {

namespace {

// The number must already lie inside the bank, because a negative value would convert to a huge
// index.
std::size_t Index(std::int32_t number) {
    return static_cast<std::size_t>(number);
}

} // namespace

// Adds the current sprite's bit to whatever the caller set, so a Picture or Layout change also
// reports that sprite. A current number outside the bank announces the rest without a sprite bit.
void Editing_Session::Announce_Current(Session_Change change) {
    if (In_Bank(S.Act_Sprite)) change.Sprites.set(Index(S.Act_Sprite));
    Announce(change);
}

// When black is set, clBlack is used instead of the drawing colour.
void Editing_Session::Paint_Cells(const std::vector<Cell>& cells, bool black) {
    Paint_Cells(cells, black ? clBlack : S.Act_Color);
}

// Cells outside the working size are skipped, and the box grows over the painted cells. For
// example, cells (3,5) and (1,7) give Left 1, Top 5, Right 3, Bottom 7. Nothing is announced when
// there is no current sprite or no cell lands inside.
void Editing_Session::Paint_Cells(const std::vector<Cell>& cells, TColor colour) {
    TSprite* sprite = Current_Sprite(S, *Sprites);
    if (!sprite) return;
    Session_Change change;
    for (const Cell& c : cells) {
        if (!In_Area(c.X, c.Y, S.Spr_Wide, S.Spr_Height)) continue;
        sprite->Pixels[c.X][c.Y] = colour;
        Cell_Box& box = change.Cells;
        // The first painted cell seeds the box. Without this, the default 0 corner would pull Left
        // and Top to 0.
        if (!change.Has_Cells) box = {c.X, c.Y, c.X, c.Y};
        box = {std::min(box.Left, c.X), std::min(box.Top, c.Y), std::max(box.Right, c.X),
               std::max(box.Bottom, c.Y)};
        change.Has_Cells = true;
    }
    if (change.Has_Cells) Announce_Current(change);
}

void Editing_Session::Paint_Stroke_To(Cell cell, bool black) {
    // stroke_cell_ holds the previous point of the stroke. While it is empty only the cell itself
    // is painted. After that, a line from the previous point is painted, so successive points join
    // up.
    Paint_Cells(stroke_cell_ ? Line_Cells(*stroke_cell_, cell) : std::vector<Cell>{cell}, black);
    stroke_cell_ = cell;
}

void Editing_Session::Draw_Shape(const std::vector<Cell>& cells, TColor colour) {
    const Step_Scope step(*this);
    Paint_Cells(cells, colour);
}

// Returns false, announcing nothing, when there is no current sprite or Flood_Fill reports 0
// cells. The fill's extent is not tracked, so the whole picture is announced.
bool Editing_Session::Fill_At(Cell cell, bool black) {
    TSprite* sprite = Current_Sprite(S, *Sprites);
    if (!sprite) return false;
    const Step_Scope step(*this);
    if (Flood_Fill(*sprite, cell, S.Spr_Wide, S.Spr_Height, black ? clBlack : S.Act_Color) == 0)
        return false;
    Session_Change change;
    change.Picture = true;
    Announce_Current(change);
    return true;
}

bool Editing_Session::Pick_At(int x, int y) {
    // A cell left of or above the sprite (possible while the left button
    // holds the mouse outside the canvas) picks nothing.
    const TSprite* sprite = Current_Sprite(S, *Sprites);
    // The check uses the full Sprite_Edge square rather than the working size. A stored cell right
    // of or below the working area therefore still gives its colour.
    if (!sprite || !In_Area(x, y, Sprite_Edge, Sprite_Edge)) return false;
    Set_Drawing_Colour(sprite->Pixels[x][y]);
    return true;
}

void Editing_Session::Set_Drawing_Colour(TColor colour) {
    S.Act_Color = colour;
    // The colour is noted among the recent colours before the State change is announced.
    Note_Recent_Colour(recent_colours_, colour);
    Session_Change change;
    change.State = true;
    Announce(change);
}

void Editing_Session::Choose_Tool(Drawing_Tool tool) {
    S.Tool = tool;
    Session_Change change;
    change.State = true;
    Announce(change);
}

void Editing_Session::Set_Transparent(TColor colour) {
    S.Transp_Color = colour;
    Session_Change change;
    change.State = true;
    Announce(change);
}

// The number becomes current even when it lies outside the bank; Layout and State are announced
// either way. With fixed_size, the sprite takes the fixed size and is reported only if its size
// actually changed. Otherwise the working size takes the sprite's own size.
void Editing_Session::Show_Sprite(std::int32_t number, bool fixed_size) {
    S.Act_Sprite = number;
    Session_Change change;
    change.Layout = true;
    change.State = true;
    if (TSprite* sprite = Current_Sprite(S, *Sprites)) {
        if (fixed_size) {
            // The whole sprite is copied only to compare its old width and height.
            const TSprite before = *sprite;
            sprite->Wide = To_Size_Field(S.Fix_Wide);
            sprite->Height = To_Size_Field(S.Fix_Height);
            if (sprite->Wide != before.Wide || sprite->Height != before.Height)
                change.Sprites.set(Index(number));
        } else {
            S.Spr_Wide = sprite->Wide;
            S.Spr_Height = sprite->Height;
        }
    }
    Announce(change);
}

void Editing_Session::Show_Frame(std::int32_t number) {
    S.Act_Sprite = number;
    Session_Change change;
    change.Picture = true;
    change.State = true;
    Announce(change);
}

// The member pointers select width or height, so one body serves both setters. The state keeps the
// value as given, while the sprite's 16-bit field gets To_Size_Field of it.
void Editing_Session::Set_Working_Side(std::int32_t Editor_State::*working,
                                       std::uint16_t TSprite::*side, std::int32_t value) {
    S.*working = value;
    if (TSprite* sprite = Current_Sprite(S, *Sprites)) sprite->*side = To_Size_Field(value);
    Session_Change change;
    change.Layout = true;
    Announce_Current(change);
}

void Editing_Session::Set_Working_Wide(std::int32_t wide) {
    Set_Working_Side(&Editor_State::Spr_Wide, &TSprite::Wide, wide);
}

void Editing_Session::Set_Working_Height(std::int32_t height) {
    Set_Working_Side(&Editor_State::Spr_Height, &TSprite::Height, height);
}

// The width callback is called before the height callback. Turning Fixed Size on sets both the
// fixed size and the working size from them. Turning it off sets only the working size, leaving
// the fixed size as it was.
void Editing_Session::Set_Fixed_Size(bool on, const std::function<std::int32_t()>& wide,
                                     const std::function<std::int32_t()>& height) {
    if (on) {
        S.Fix_Wide = wide();
        S.Fix_Height = height();
        S.Spr_Wide = S.Fix_Wide;
        S.Spr_Height = S.Fix_Height;
    } else {
        S.Spr_Wide = wide();
        S.Spr_Height = height();
    }
    S.Fixed_Size = on;
    Session_Change change;
    change.Layout = true;
    change.State = true;
    Announce(change);
}

void Editing_Session::Set_Last_Sprite(std::int32_t typed) {
    // Limited as a whole number before it goes into 16 bits.
    S.Last_Sprite = To_Int16(std::clamp<std::int32_t>(typed, S.First_Sprite, S.Max_Sprite));
    Session_Change change;
    change.State = true;
    Announce(change);
}

void Editing_Session::Transform_Current(Sprite_Transform transform) {
    // With no current sprite nothing is transformed, yet the Picture change is still announced
    // without a sprite bit.
    if (TSprite* sprite = Current_Sprite(S, *Sprites))
        Apply_Transform(transform, *sprite, S.Spr_Wide, S.Spr_Height);
    Session_Change change;
    change.Picture = true;
    Announce_Current(change);
}

void Editing_Session::Clear_Current() {
    // Only the working area is cleared, and the change is announced as a Layout change.
    if (TSprite* sprite = Current_Sprite(S, *Sprites))
        Clear_Area(*sprite, S.Spr_Wide, S.Spr_Height);
    Session_Change change;
    change.Layout = true;
    Announce_Current(change);
}

void Editing_Session::Reset_Bank() {
    // Only First_Sprite..Last_Sprite are passed for resetting, yet every sprite's bit is
    // announced.
    Reset_Sprites(*Sprites, S.First_Sprite, S.Last_Sprite);
    Session_Change change;
    change.Sprites.set();
    Announce(change);
}

// Changes nothing itself; it only announces Layout and State so views redraw the current sprite.
void Editing_Session::Show_Current() {
    Session_Change change;
    change.Layout = true;
    change.State = true;
    Announce(change);
}

int Editing_Session::Replace_In_Sprite(TColor from, TColor to) {
    TSprite* sprite = Current_Sprite(S, *Sprites);
    if (!sprite) return 0;
    const Step_Scope step(*this);
    // Only cells within the working size are replaced. The count is returned, and the change is
    // announced only when it is above 0.
    const int changed = Replace_Colour(*sprite, S.Spr_Wide, S.Spr_Height, from, to);
    if (changed > 0) {
        Session_Change change;
        change.Picture = true;
        Announce_Current(change);
    }
    return changed;
}

int Editing_Session::Replace_In_Bank(TColor from, TColor to) {
    const Step_Scope step(*this);
    Session_Change change;
    int changed = 0;
    // Runs from First_Sprite (at least 0) through Last_Sprite while inside the bank. Each sprite
    // is searched within its own size, not the working size.
    for (std::int32_t i = std::max<std::int32_t>(S.First_Sprite, 0);
         i <= S.Last_Sprite && In_Bank(i); ++i) {
        TSprite& sprite = (*Sprites)[Index(i)];
        const int cells = Replace_Colour(sprite, sprite.Wide, sprite.Height, from, to);
        if (cells == 0) continue;
        changed += cells;
        change.Sprites.set(Index(i));
        // Picture is raised only when the current sprite itself had cells replaced.
        change.Picture = change.Picture || i == S.Act_Sprite;
    }
    if (changed > 0) Announce(change);
    return changed;
}

bool Editing_Session::Copy_To_Neighbour(bool next) {
    // The copy goes to the next sprite, bounded by Last_Sprite, or to the previous one, bounded by
    // First_Sprite. The neighbour's number is used as an index only after a copy succeeded.
    const bool copied = next ? Copy_To_Next(*Sprites, S.Act_Sprite, S.Last_Sprite)
                             : Copy_To_Prev(*Sprites, S.Act_Sprite, S.First_Sprite);
    if (copied) {
        Session_Change change;
        change.Sprites.set(Index(S.Act_Sprite + (next ? 1 : -1)));
        Announce(change);
    }
    return copied;
}

bool Editing_Session::Copy_Block(std::int32_t from, std::int32_t to, std::int32_t at) {
    if (pixmoor::Copy_Block(*Sprites, from, to, at) > 0) {
        Session_Change change;
        // The range is inclusive and worked out in 64 bits. For example, from 8 to 5 gives 4
        // targets, at..at+3, and targets outside the bank are skipped.
        const std::int64_t count = std::abs(std::int64_t{to} - from) + 1;
        for (std::int64_t i = 0; i < count; ++i)
            if (In_Bank(at + i)) change.Sprites.set(static_cast<std::size_t>(at + i));
        Announce(change);
    }
    // This is computed whether or not anything was copied. It tells whether the current sprite
    // lies within the target range.
    const std::int64_t last_target = std::int64_t{at} + std::abs(std::int64_t{to} - from);
    return S.Act_Sprite >= at && S.Act_Sprite <= last_target;
}

bool Editing_Session::Swap_Sprites(std::int32_t a, std::int32_t b) {
    // Numbers outside the bank, or the same number twice, swap nothing and return false.
    if (!In_Bank(a) || !In_Bank(b) || a == b) return false;
    const Step_Scope step(*this);
    std::swap((*Sprites)[Index(a)], (*Sprites)[Index(b)]);
    Session_Change change;
    change.Sprites.set(Index(a));
    change.Sprites.set(Index(b));
    change.Layout = a == S.Act_Sprite || b == S.Act_Sprite;
    Announce(change);
    return true;
}

bool Editing_Session::Copy_Sprites(std::int32_t from, std::int32_t count, std::int32_t at) {
    if (count <= 0 || !In_Bank(from) || !In_Bank(at)) return false;
    // The run is cut at the end of the bank for both source and target. For example, from 495,
    // count 10, at 0 gives min(10, 5, 500) = 5.
    const std::int32_t n = std::min({count, Bank_Size - from, Bank_Size - at});
    const Step_Scope step(*this);
    // Through a copy, so overlapping runs keep their sources.
    const std::vector<TSprite> run(Sprites->begin() + from, Sprites->begin() + from + n);
    std::copy(run.begin(), run.end(), Sprites->begin() + at);
    Session_Change change;
    for (std::int32_t i = 0; i < n; ++i)
        change.Sprites.set(Index(at + i));
    // Layout is raised only when the current sprite is one of the targets.
    change.Layout = S.Act_Sprite >= at && S.Act_Sprite < at + n;
    Announce(change);
    return true;
}

void Editing_Session::Put_Sprites(const std::vector<TSprite>& sprites) {
    // The sprites overwrite the bank from sprite 0 onward, so the vector must hold no more than
    // Bank_Size sprites. Sprites after it keep their contents.
    std::copy(sprites.begin(), sprites.end(), Sprites->begin());
    Session_Change change;
    for (std::size_t i = 0; i < sprites.size() && i < change.Sprites.size(); ++i)
        change.Sprites.set(i);
    Announce(change);
}

void Editing_Session::Save_Bank(const std::string& path, files::Pixel_Encoding encoding,
                                const std::function<std::int32_t()>& typed_last) {
    // The key is settled first because Encode_Bank reads S.Transp_565.
    S.Transp_565 = Save_Key_Of(encoding, S.Transp_Color, S.Transp_565);
    // Limited into the bank, as Enter in "Last Sprite" would.
    S.Last_Sprite = To_Int16(std::clamp<std::int32_t>(typed_last(), 0, S.Max_Sprite));
    const auto bytes =
        files::Encode_Bank(*Sprites, S.First_Sprite, S.Last_Sprite, encoding, S.Transp_565);
    files::Replace_File(path, bytes);
    // The file is remembered and the bank marked as matching only after Replace_File has returned.
    Remember_File(encoding);
    Bank_Matches_File();
}

} // namespace pixmoor
