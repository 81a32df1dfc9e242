/*
 * Counts the colours of one sprite or of a run of bank sprites, recolours cells, and keeps a short
 * list of colours with the most recent first. Add_Sprite feeds sprite rows into a Colour_Tally,
 * and Most_Used_First reads the tally once at the end. Both Colours_In_Use overloads build a fresh
 * tally, so no count outlives a call.
 */
#include "core/colours_in_use.h"

#include <algorithm>
#include <unordered_map>

namespace pixmoor {

namespace {

class Colour_Tally {
  public:
    void Add_Sprite(const TSprite& sprite, int wide, int height) {
        wide = std::clamp(wide, 0, Sprite_Edge);
        height = std::clamp(height, 0, Sprite_Edge);
        // Runs of one colour are counted before they reach the table: most
        // cells of a sprite repeat their neighbour.
        for (int y = 0; y < height; ++y) {
            // The run starts at the row's first cell, so the first step never flushes an empty
            // run, and wide 0 adds nothing; row A A B gives Add(A, 2), then Add(B, 1) after the
            // loop.
            TColor run_colour = sprite.Pixels[0][y];
            std::uint32_t run = 0;
            for (int x = 0; x < wide; ++x) {
                const TColor c = sprite.Pixels[x][y];
                if (c != run_colour) {
                    Add(run_colour, run);
                    run_colour = c;
                    run = 0;
                }
                ++run;
            }
            if (run > 0) Add(run_colour, run);
        }
    }

    std::vector<Colour_Count> Most_Used_First() const {
        std::vector<Colour_Count> out(order_.size());
        for (std::size_t i = 0; i < order_.size(); ++i)
            out[i] = {order_[i], counts_.at(order_[i])};
        // Stable, so colours with equal counts keep the order they were first met in.
        std::stable_sort(out.begin(), out.end(), [](const Colour_Count& a, const Colour_Count& b) {
            return a.Count > b.Count;
        });
        return out;
    }

  private:
    void Add(TColor colour, std::uint32_t count) {
        const auto [it, added] = counts_.try_emplace(colour, 0);
        if (added) order_.push_back(colour);
        it->second += count;
    }

    std::unordered_map<TColor, std::uint32_t> counts_;
    std::vector<TColor> order_; // as first met
};

} // namespace

std::vector<Colour_Count> Colours_In_Use(const TSprite& sprite, int wide, int height) {
    Colour_Tally tally;
    tally.Add_Sprite(sprite, wide, height);
    return tally.Most_Used_First();
}

std::vector<Colour_Count> Colours_In_Use(const TBank& bank, int first, int last) {
    Colour_Tally tally;
    // Numbers outside 0..Bank_Size-1 are skipped; Add_Sprite clamps each sprite's own Wide and
    // Height to 32.
    for (int i = std::max(first, 0); i <= last && i < Bank_Size; ++i) {
        const TSprite& s = bank[static_cast<std::size_t>(i)];
        tally.Add_Sprite(s, s.Wide, s.Height);
    }
    return tally.Most_Used_First();
}

int Replace_Colour(TSprite& sprite, int wide, int height, TColor from, TColor to) {
    int changed = 0;
    // When from equals to, nothing is written and 0 is returned.
    for (int x = 0; x < std::min(wide, Sprite_Edge); ++x)
        for (int y = 0; y < std::min(height, Sprite_Edge); ++y)
            if (sprite.Pixels[x][y] == from && from != to) {
                sprite.Pixels[x][y] = to;
                ++changed;
            }
    return changed;
}

void Note_Recent_Colour(std::vector<TColor>& recent, TColor colour) {
    // Erasing first keeps each colour in the list once; the list is then trimmed to
    // Max_Recent_Colours.
    std::erase(recent, colour);
    recent.insert(recent.begin(), colour);
    if (recent.size() > Max_Recent_Colours) recent.resize(Max_Recent_Colours);
}

} // namespace pixmoor
