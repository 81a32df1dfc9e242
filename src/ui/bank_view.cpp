/*
 * Shows every sprite of the editing session's bank as a scrolling grid of thumbnails in a window
 * of its own, marking the current sprite, the animation range and the sprites past the last one.
 * Bank_Grid lays out the cells in content coordinates, and Cell_Rect and Sprite_At shift them by
 * the scroll bar's value. Through its subscription, Follow redraws only the changed sprites, and
 * Follow_Marks compares a snapshot of the marks with the one last shown so that only touched cells
 * are redrawn. While hidden it ignores changes, and showEvent redraws it whole. Keys, clicks and
 * drags become calls of Requests, and its geometry is kept in the user's settings.
 */
#include "ui/bank_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QToolTip>

#include <algorithm>

namespace pixmoor::ui {

namespace {

// The strip under the viewport, kept free by the viewport margins, where the status label sits.
constexpr int Status_Height = 20;
// The dim colour numbers the sprites past Last_Sprite.
constexpr QRgb Number_Colour = 0xE0E0E0, Dim_Number_Colour = 0x808080;
// On one cell the drag target's frame takes the place of the current sprite's frame.
constexpr QRgb Current_Colour = 0xFFD000, Target_Colour = 0x20C0FF;
constexpr QRgb Animation_Colour = 0x2E6B30; // behind the numbers of the animation's range

// The platform's settings of the user, where the window keeps its place.
QSettings User_Settings() {
    return QSettings(QStringLiteral("Pixmoor"), QStringLiteral("pixmoor"));
}
const QString Place_Key = QStringLiteral("bank_view/geometry");

// A band `width` pixels wide just outside `inner`.
void Frame(QPainter& painter, const QRect& inner, int width, QRgb colour) {
    // The four bands leave inner untouched: with inner at (10,10), 32 by 32, and width 3, the top
    // band covers rows 7..9 and the bottom one rows 42..44 over columns 7..44, and the sides cover
    // columns 7..9 and 42..44 over rows 10..41.
    const QRect outer = inner.adjusted(-width, -width, width, width);
    painter.fillRect(outer.left(), outer.top(), outer.width(), width, QColor(colour));
    painter.fillRect(outer.left(), inner.bottom() + 1, outer.width(), width, QColor(colour));
    painter.fillRect(outer.left(), inner.top(), width, inner.height(), QColor(colour));
    painter.fillRect(inner.right() + 1, inner.top(), width, inner.height(), QColor(colour));
}

std::optional<Grid_Key> Key_Of(int key) {
    // Other keys give no Grid_Key and pass on to the other cases of keyPressEvent.
    switch (key) {
    case Qt::Key_Left:
        return Grid_Key::Left;
    case Qt::Key_Right:
        return Grid_Key::Right;
    case Qt::Key_Up:
        return Grid_Key::Up;
    case Qt::Key_Down:
        return Grid_Key::Down;
    case Qt::Key_PageUp:
        return Grid_Key::Page_Up;
    case Qt::Key_PageDown:
        return Grid_Key::Page_Down;
    case Qt::Key_Home:
        return Grid_Key::Home;
    case Qt::Key_End:
        return Grid_Key::End;
    default:
        return std::nullopt;
    }
}

} // namespace

Bank_View::Bank_View(QWidget* owner, Editing_Session& session, Requests requests)
    : QAbstractScrollArea(owner), session_(session), requests_(std::move(requests)),
      scratch_(Thumb_Edge, Thumb_Edge, QImage::Format_RGB32) {
    // A top-level window of its own, although it has an owner.
    setWindowFlags(Qt::Window);
    // Opening it leaves the keys with the main window; a click in it gives
    // it the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QString::fromUtf8(Title));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // the columns stay as the width gives them
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bottom margin makes room for the status label below the viewport.
    setViewportMargins(0, 0, 0, Status_Height);
    // Tracking lets moves without a button pressed update the status for the hovered sprite.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false); // every paint fills what it draws
    setFocusPolicy(Qt::StrongFocus);
    // One look whether the window is active or not, so that a change of the
    // active window redraws nothing.
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(Grid_Background));
    look.setColor(QPalette::WindowText, QColor(Number_Colour));
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        look.setBrush(QPalette::Inactive, r, look.brush(QPalette::Active, r));
    }
    setPalette(look);
    setAutoFillBackground(true);
    status_ = new QLabel(this);
    status_->setContentsMargins(6, 0, 6, 0);
    // An arrow of the scroll bar moves half a row.
    verticalScrollBar()->setSingleStep(Grid_Cell_Height / 2);
    resize(First_Columns * Grid_Cell_Width + verticalScrollBar()->sizeHint().width(),
           First_Rows * Grid_Cell_Height + Status_Height);
    // The callback uses this, so the destructor must unsubscribe before the view goes.
    subscription_ = session_.Subscribe([this](const Session_Change& change) { Follow(change); });
}

Bank_View::~Bank_View() {
    session_.Unsubscribe(subscription_);
    // A hidden view already stored its place in hideEvent.
    if (isVisible()) Remember_Place();
}

bool Bank_View::Restore_Place() {
    const QByteArray place = User_Settings().value(Place_Key).toByteArray();
    // False when nothing is stored or restoreGeometry refuses the stored bytes.
    return !place.isEmpty() && restoreGeometry(place);
}

void Bank_View::Remember_Place() const {
    User_Settings().setValue(Place_Key, saveGeometry());
}

QRect Bank_View::Cell_Rect(int sprite) const {
    const Grid_Point o = grid_.Cell_Origin(sprite);
    // Content to viewport coordinates: a cell whose origin lies at Y 300, with the scroll bar at
    // 250, starts 50 pixels down the viewport.
    return {o.X, o.Y - verticalScrollBar()->value(), Grid_Cell_Width, Grid_Cell_Height};
}

std::optional<int> Bank_View::Sprite_At(QPoint p) const {
    // The inverse of Cell_Rect: the viewport point is moved back into content coordinates before
    // the grid looks it up.
    return grid_.Sprite_At({p.x(), p.y() + verticalScrollBar()->value()});
}

Bank_View::Marks Bank_View::Marks_Now() const {
    const Editor_State& s = session_.S;
    // Everything besides the pixels that changes how a cell is drawn.
    return {s.Act_Sprite, s.Last_Sprite, s.Anim_Start, s.Anim_End, s.Transp_Color};
}

void Bank_View::Follow(const Session_Change& change) {
    // A hidden view is drawn whole when it is shown again.
    if (!isVisible()) return;
    // Only the sprites flagged in the change are redrawn for their pixels; the marks are handled
    // after.
    if (change.Sprites.any())
        for (int n = 0; n < Bank_Size; ++n)
            if (change.Sprites.test(static_cast<std::size_t>(n))) Redraw_Sprite(n);
    Follow_Marks();
}

void Bank_View::Follow_Marks() {
    if (!isVisible()) return;
    const Marks now = Marks_Now();
    const Marks was = std::exchange(shown_, now);
    // A new transparent colour shows in every thumbnail, so the whole viewport is redrawn and the
    // finer cases are skipped.
    if (now.Transp != was.Transp) {
        viewport()->update(); // every thumbnail's checkerboard
    } else {
        if (now.Current != was.Current) {
            Redraw_Sprite(was.Current);
            Redraw_Sprite(now.Current);
        }
        // The cells between the old and the new last sprite change their dimming: Last going from
        // 10 to 14 redraws 11..14, and going back from 14 to 10 does the same.
        if (now.Last != was.Last)
            Redraw_Sprites(std::min(now.Last, was.Last) + 1, std::max(now.Last, was.Last));
        if (now.Anim_Start != was.Anim_Start || now.Anim_End != was.Anim_End) {
            // Both the old and the new range, so the strip is drawn where it appears and cleared
            // where it left.
            Redraw_Sprites(was.Anim_Start, was.Anim_End);
            Redraw_Sprites(now.Anim_Start, now.Anim_End);
        }
    }
    // Scrolling follows only a change of the current sprite, not every session change.
    if (now.Current != was.Current) Make_Visible(now.Current);
    // The status may name the current sprite and its size, and either can have changed.
    Show_Status(hovered_);
}

void Bank_View::Redraw_Sprite(int sprite) {
    // -1, the drag target's value for none, and other numbers outside the bank are skipped, as are
    // cells scrolled out of view.
    if (!In_Bank(sprite)) return;
    const QRect cell = Cell_Rect(sprite);
    if (cell.intersects(viewport()->rect())) viewport()->update(cell);
}

void Bank_View::Redraw_Sprites(int first, int last) {
    first = std::max(first, 0);
    // Clamped to the bank, so a range reaching past it still redraws its part; a range left empty
    // by clamping redraws nothing.
    last = std::min(last, Bank_Size - 1);
    if (first > last) return;
    // Whole rows: the cells between lie on them.
    const int top = Cell_Rect(first).top();
    const int bottom = Cell_Rect(last).bottom();
    // The band spans whole rows from first's top to last's bottom, which covers every cell between
    // them in reading order.
    viewport()->update(QRect(0, top, viewport()->width(), bottom - top + 1));
}

void Bank_View::Make_Visible(int sprite) {
    if (!In_Bank(sprite)) return;
    const QRect cell = Cell_Rect(sprite);
    QScrollBar* bar = verticalScrollBar();
    // Scrolls the least that shows the cell: up so its top meets the viewport's top, or down so
    // its bottom meets the viewport's bottom; setValue keeps the value within the range.
    if (cell.top() < 0)
        bar->setValue(bar->value() + cell.top());
    else if (cell.bottom() >= viewport()->height())
        bar->setValue(bar->value() + cell.bottom() + 1 - viewport()->height());
}

void Bank_View::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    // The only fill of the area, since the viewport's own fill is off.
    painter.fillRect(area, QColor(Grid_Background));
    const int scroll = verticalScrollBar()->value();
    // The rows are asked for in content coordinates; of their sprites, First up to End exclusive,
    // only those meeting the update region, which can be several rectangles, are drawn.
    const Bank_Grid::Span span = grid_.Sprites_In_Rows(area.top() + scroll, area.bottom() + scroll);
    for (int n = span.First; n < span.End; ++n)
        if (event->region().intersects(Cell_Rect(n))) Draw_Cell(painter, n);
}

void Bank_View::Draw_Cell(QPainter& painter, int sprite) {
    const Editor_State& s = session_.S;
    const QRect cell = Cell_Rect(sprite);
    const bool dimmed = sprite > s.Last_Sprite;
    // One scratch image serves every cell: Draw_Thumbnail writes its 32-bit pixels with a stride
    // of bytesPerLine / 4, and the image is drawn before the next cell reuses it.
    Draw_Thumbnail((*session_.Sprites)[static_cast<std::size_t>(sprite)], s.Transp_Color, dimmed,
                   reinterpret_cast<std::uint32_t*>(scratch_.bits()), scratch_.bytesPerLine() / 4);
    const QRect thumb(cell.topLeft() + QPoint(Thumb_Inset, Thumb_Inset), scratch_.size());
    painter.drawImage(thumb.topLeft(), scratch_);
    if (sprite == drag_target_)
        Frame(painter, thumb, 3, Target_Colour);
    else if (sprite == s.Act_Sprite)
        Frame(painter, thumb, 3, Current_Colour);
    // The number starts 3 pixels below the thumbnail, under the frame's 3-pixel band.
    const QRect number(cell.left(), thumb.bottom() + 3, cell.width(), Number_Height);
    if (sprite >= s.Anim_Start && sprite <= s.Anim_End)
        painter.fillRect(number, QColor(Animation_Colour));
    painter.setPen(QColor(dimmed ? Dim_Number_Colour : Number_Colour));
    painter.drawText(number, Qt::AlignCenter, QString::number(sprite));
    // Each drawn cell is logged for Take_Drawn.
    drawn_.push_back(sprite);
}

std::vector<int> Bank_View::Take_Drawn() {
    std::vector<int> drawn = std::move(drawn_);
    // The clear leaves drawn_ empty whatever the move left in it; the list returns sorted without
    // repeats, so {7, 3, 7} comes back as {3, 7}.
    drawn_.clear();
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    return drawn;
}

void Bank_View::Lay_Out() {
    // The grid depends on the viewport's width alone; the scroll range is the content's height
    // beyond one viewport, never below 0.
    grid_ = Bank_Grid(viewport()->width());
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, grid_.Height() - viewport()->height()));
    bar->setPageStep(viewport()->height());
    // The label fills the strip that the bottom margin keeps under the viewport.
    status_->setGeometry(0, viewport()->height(), viewport()->width(), Status_Height);
}

void Bank_View::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Lay_Out();
}

void Bank_View::scrollContentsBy(int, int) {
    // Cells are placed from the scroll bar's value at paint time, so the whole viewport is
    // repainted rather than its pixels moved.
    viewport()->update();
}

void Bank_View::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // Changes were ignored while hidden, so the snapshot is taken afresh and everything is
    // repainted.
    shown_ = Marks_Now();
    Lay_Out();
    Make_Visible(shown_.Current);
    Show_Status(std::nullopt);
    viewport()->update();
}

void Bank_View::hideEvent(QHideEvent* event) {
    QAbstractScrollArea::hideEvent(event);
    // A drag ends with the window, and the place is stored each time it hides.
    End_Drag();
    Remember_Place();
}

QString Bank_View::Status() const {
    return status_->text();
}

void Bank_View::Show_Status(std::optional<int> sprite) {
    hovered_ = sprite;
    // The hovered sprite, or the current one when none is hovered, as in "Sprite 5: 16 x 16
    // (current)".
    const int n = sprite.value_or(session_.S.Act_Sprite);
    // A sprite outside the bank leaves the label empty.
    if (!In_Bank(n)) return status_->clear();
    const TSprite& shown = (*session_.Sprites)[static_cast<std::size_t>(n)];
    status_->setText(
        QStringLiteral("Sprite %1: %2 x %3%4")
            .arg(n)
            .arg(shown.Wide)
            .arg(shown.Height)
            .arg(n == session_.S.Act_Sprite ? QStringLiteral(" (current)") : QString()));
}

bool Bank_View::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
        // The tip repeats the status text and is tied to the cell's rectangle; the event counts as
        // handled either way.
        if (const auto sprite = Sprite_At(static_cast<QHelpEvent*>(event)->pos())) {
            Show_Status(sprite);
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), Status(), viewport(),
                               Cell_Rect(*sprite));
        } else {
            QToolTip::hideText();
        }
        return true;
    case QEvent::Leave:
        // Leaving the grid turns the status back to the current sprite.
        Show_Status(std::nullopt);
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void Bank_View::keyPressEvent(QKeyEvent* event) {
    const std::optional<Grid_Key> key = Key_Of(event->key());
    // The keypad modifier is dropped, so the keypad's arrows, Home and End act like the main ones.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_V && mods == Qt::NoModifier) {
        // Closing hides the window, which stores its place through hideEvent.
        close();
    } else if (event->key() == Qt::Key_Escape && dragging_) {
        End_Drag();
    } else if (key && mods == Qt::NoModifier) {
        // A page is the number of whole rows the viewport shows.
        const int page_rows = viewport()->height() / Grid_Cell_Height;
        requests_.Go_To(Grid_Key_Target(*key, session_.S.Act_Sprite, grid_.Columns(), page_rows));
    } else if (!requests_.Other_Key(QKeyCombination(mods, Qt::Key(event->key())))) {
        QWidget::keyPressEvent(event);
    }
}

void Bank_View::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A press on empty space leaves pressed_ empty, so neither a drag nor a click can follow from
    // it.
    pressed_ = Sprite_At(event->position().toPoint());
    press_point_ = event->position().toPoint();
    dragging_ = false;
}

void Bank_View::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (!pressed_) {
        // Without a press only the hover status follows the pointer, and only when the sprite
        // under it changes.
        if (Sprite_At(p) != hovered_) Show_Status(Sprite_At(p));
        return;
    }
    // A drag starts once the pointer has moved the platform's start distance, measured as |dx| +
    // |dy|: a move of 4 across and 5 down counts as 9.
    if (!dragging_ && (p - press_point_).manhattanLength() < QApplication::startDragDistance())
        return;
    if (!dragging_) viewport()->setCursor(Qt::ClosedHandCursor);
    dragging_ = true;
    // Past the top or bottom edge the grid scrolls along.
    QScrollBar* bar = verticalScrollBar();
    // The grid scrolls by how far the pointer is past the edge.
    if (p.y() < 0)
        bar->setValue(bar->value() + p.y());
    else if (p.y() >= viewport()->height())
        bar->setValue(bar->value() + p.y() - viewport()->height() + 1);
    // The target is the sprite under the pointer, inside the viewport and other than the pressed
    // one; otherwise -1, none.
    const std::optional<int> over = viewport()->rect().contains(p) ? Sprite_At(p) : std::nullopt;
    Set_Drag_Target(over && over != pressed_ ? *over : -1);
}

void Bank_View::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    // Read before End_Drag resets them.
    const int from = *pressed_;
    const int to = drag_target_;
    const bool dragged = dragging_;
    // Ctrl held at the release makes the drop a copy.
    const bool copy = (event->modifiers() & Qt::ControlModifier) != 0;
    End_Drag();
    if (!dragged) {
        // A click picks the sprite only when released on the one pressed.
        if (Sprite_At(event->position().toPoint()) == from) requests_.Go_To(from);
    } else if (to >= 0) {
        // A drag ended over no target does nothing.
        requests_.Drop(from, to, copy);
    }
}

void Bank_View::Set_Drag_Target(int sprite) {
    if (sprite == drag_target_) return;
    // Both the old and the new target are redrawn; -1 redraws nothing.
    Redraw_Sprite(std::exchange(drag_target_, sprite));
    Redraw_Sprite(sprite);
}

void Bank_View::End_Drag() {
    // Clears all drag state and the cursor; it runs on release, on Escape and on hide.
    pressed_.reset();
    dragging_ = false;
    Set_Drag_Target(-1);
    viewport()->unsetCursor();
}

} // namespace pixmoor::ui
