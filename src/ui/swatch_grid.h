#pragma once
// A grid of colour swatches, each with a tip and an optional line of text
// under it, one of them perhaps marked as chosen. A click tells the colour
// and whether Shift was held.

#include "colour/colour.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pixmoor::ui {

class Swatch_Grid : public QWidget {
  public:
    struct Entry {
        TColor Colour = clBlack;
        std::string Tip;
        std::string Label; // under the swatch; empty for none
    };

    // columns swatches a row, each cell_wide x cell_high (its label included).
    Swatch_Grid(QWidget* parent, int columns, int cell_wide, int cell_high);

    void Set_Entries(std::vector<Entry> entries);
    const std::vector<Entry>& Entries() const { return entries_; }
    void Set_Chosen(std::optional<TColor> chosen);
    // Where the pointer clicks entry `index`.
    QPoint Centre_Of(int index) const;

    std::function<void(TColor colour, bool shift)> On_Click;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    int Index_At(QPoint p) const;

    int columns_, cell_wide_, cell_high_;
    std::vector<Entry> entries_;
    std::optional<TColor> chosen_;
};

} // namespace pixmoor::ui
