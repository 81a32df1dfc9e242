#pragma once
// The bank view: a window of every sprite as a thumbnail, in number order.
// It follows the session's change notification, redrawing only the cells of
// what changed; a click or a key asks for a sprite to become current, and a
// drag of one cell onto another asks for a swap (Ctrl: a copy). What those
// requests do is its owner's.

#include "session/editing_session.h"
#include "ui/logic/bank_grid.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace pixmoor::ui {

class Bank_View : public QAbstractScrollArea {
  public:
    struct Requests {
        // Make the sprite current.
        std::function<void(int sprite)> Go_To;
        // Swap the two sprites, or copy `from` onto `to`.
        std::function<void(int from, int to, bool copy)> Drop;
        // A key the view has no use for; true when it was used.
        std::function<bool(QKeyCombination key)> Other_Key;
    };
    static constexpr const char* Title = "Bank";
    static constexpr int First_Columns = 8;
    static constexpr int First_Rows = 6;

    Bank_View(QWidget* owner, Editing_Session& session, Requests requests);
    ~Bank_View() override;

    // Shows the marks again where the animation range changed (the range
    // is not announced by the session).
    void Follow_Marks();
    // Puts the window where it was last time; false when it has no place yet.
    bool Restore_Place();

    // Where a sprite's cell lies in the scrolled area, seen or not.
    QRect Cell_Rect(int sprite) const;
    // The sprite under a point of the scrolled area.
    std::optional<int> Sprite_At(QPoint p) const;
    // What the status line says.
    QString Status() const;
    // The sprites whose thumbnails were drawn since the last call.
    std::vector<int> Take_Drawn();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // What the cells show beyond their pixels, as last drawn.
    struct Marks {
        int Current = -1;
        int Last = -1;
        int Anim_Start = 0, Anim_End = -1;
        TColor Transp = 0;
    };
    Marks Marks_Now() const;
    void Follow(const Session_Change& change);
    void Redraw_Sprite(int sprite);
    void Redraw_Sprites(int first, int last);
    void Draw_Cell(QPainter& painter, int sprite);
    void Lay_Out();
    void Show_Status(std::optional<int> sprite);
    void Remember_Place() const;
    void Make_Visible(int sprite);
    void Set_Drag_Target(int sprite);
    void End_Drag();

    Editing_Session& session_;
    Requests requests_;
    int subscription_ = 0;
    Bank_Grid grid_;
    Marks shown_;
    QImage scratch_; // one thumbnail, drawn and copied to the screen
    QLabel* status_ = nullptr;
    std::optional<int> hovered_;
    std::optional<int> pressed_;
    QPoint press_point_;
    bool dragging_ = false;
    int drag_target_ = -1;
    std::vector<int> drawn_;
};

} // namespace pixmoor::ui
