/*
 * Lays out colour swatches row by row in a fixed number of columns, and turns a left-button
 * release over one into an On_Click call with its colour and the Shift state. Set_Entries resizes
 * the widget to just the rows the entries need, so the layout follows the number of entries.
 * Set_Chosen only changes which colour gets the red frame. Painting, clicks and tips all map
 * pixels to entries the same way, row by row, with Index_At doing it for the pointer.
 */
#include "ui/swatch_grid.h"

#include "ui/toolkit/controls.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace pixmoor::ui {

namespace {

constexpr int Label_Height = 12;

} // namespace

Swatch_Grid::Swatch_Grid(QWidget* parent, int columns, int cell_wide, int cell_high)
    : QWidget(parent), columns_(columns), cell_wide_(cell_wide), cell_high_(cell_high) {
    // A click takes the keyboard from the colour field, so that the
    // window's letter keys work.
    setFocusPolicy(Qt::ClickFocus);
    // Even with no entries the widget still takes one row's height, because Set_Entries keeps at
    // least one row.
    Set_Entries({});
}

void Swatch_Grid::Set_Entries(std::vector<Entry> entries) {
    entries_ = std::move(entries);
    const int rows =
        std::max<int>(1, (static_cast<int>(entries_.size()) + columns_ - 1) / columns_);
    setFixedSize(columns_ * cell_wide_, rows * cell_high_);
    update();
}

void Swatch_Grid::Set_Chosen(std::optional<TColor> chosen) {
    chosen_ = chosen;
    update();
}

QPoint Swatch_Grid::Centre_Of(int index) const {
    // A quarter of the way down the cell lands inside the swatch even when a label takes the lower
    // part of the cell.
    return {(index % columns_) * cell_wide_ + cell_wide_ / 2,
            (index / columns_) * cell_high_ + cell_high_ / 4};
}

int Swatch_Grid::Index_At(QPoint p) const {
    // Points right of the last column are turned away here, since the index sum would carry them
    // into the next row. Points past the last entry fail the size check below.
    if (p.x() < 0 || p.y() < 0 || p.x() >= columns_ * cell_wide_) return -1;
    const int index = (p.y() / cell_high_) * columns_ + p.x() / cell_wide_;
    return index < static_cast<int>(entries_.size()) ? index : -1;
}

void Swatch_Grid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont small = font();
    small.setPixelSize(Label_Height - 2);
    painter.setFont(small);
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        const QRect cell((i % columns_) * cell_wide_, (i / columns_) * cell_high_, cell_wide_,
                         cell_high_);
        const int swatch_high = e.Label.empty() ? cell_high_ : cell_high_ - Label_Height;
        const QRect swatch(cell.left() + 1, cell.top() + 1, cell_wide_ - 2, swatch_high - 2);
        painter.fillRect(swatch, To_QColor(e.Colour));
        // Every swatch of the chosen colour is framed, so duplicates are all marked.
        const bool chosen = chosen_ && *chosen_ == e.Colour;
        painter.setPen(QPen(chosen ? Qt::red : Qt::gray, chosen ? 2 : 1));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        if (!e.Label.empty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRect(cell.left(), cell.top() + swatch_high, cell_wide_, Label_Height),
                             Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(e.Label));
        }
    }
}

void Swatch_Grid::mouseReleaseEvent(QMouseEvent* event) {
    const int index = Index_At(event->position().toPoint());
    // Nothing happens for other buttons, for releases outside any swatch, or when no handler is
    // set.
    if (event->button() != Qt::LeftButton || index < 0 || !On_Click) return;
    On_Click(entries_[static_cast<std::size_t>(index)].Colour,
             (event->modifiers() & Qt::ShiftModifier) != 0);
}

bool Swatch_Grid::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = Index_At(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(),
                               Qt::convertFromPlainText(QString::fromStdString(
                                   entries_[static_cast<std::size_t>(index)].Tip)),
                               this);
        else
            QToolTip::hideText();
        // Taking every tip event keeps the base class out of it; away from a swatch, any open tip
        // is hidden.
        return true;
    }
    return QWidget::event(event);
}

} // namespace pixmoor::ui
