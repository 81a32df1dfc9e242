// The drawing tools around the canvas's own handlers, the onion skin, the
// real-size preview and the key list.

#include "ui/form1_tools.h"

#include "files/recovery.h"
#include "ui/colours_window.h"
#include "ui/toolkit/find_control.h"
#include "ui/form1.h"
#include "ui/toolkit/window_key.h"
#include "ui/sprite_preview.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace pixmoor::ui {

namespace {

// A cross with its centre on the cell under the pointer, and a small picture
// of the tool below right of it, so the tool shows where the user looks.
QCursor Tool_Cursor(Drawing_Tool tool) {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    const auto cross = [&](const QPen& pen) {
        g.setPen(pen);
        g.drawLine(7, 0, 7, 5);
        g.drawLine(7, 9, 7, 14);
        g.drawLine(0, 7, 5, 7);
        g.drawLine(9, 7, 14, 7);
    };
    cross(QPen(Qt::black, 3));
    cross(QPen(Qt::white, 1));
    g.setPen(QPen(Qt::black, 3));
    g.setBrush(Qt::NoBrush);
    const QRect box(17, 17, 12, 12);
    for (const QPen& pen : {QPen(Qt::black, 3), QPen(Qt::white, 1)}) {
        g.setPen(pen);
        switch (tool) {
        case Drawing_Tool::Line:
            g.drawLine(17, 29, 29, 17);
            break;
        case Drawing_Tool::Rectangle:
            g.drawRect(box);
            break;
        case Drawing_Tool::Filled_Rectangle:
            g.setBrush(pen.color());
            g.drawRect(box);
            g.setBrush(Qt::NoBrush);
            break;
        case Drawing_Tool::Fill: // a drop
            g.setBrush(pen.color());
            g.drawEllipse(QRect(18, 22, 9, 8));
            g.drawPolygon(QPolygon({QPoint(22, 15), QPoint(18, 25), QPoint(27, 25)}));
            g.setBrush(Qt::NoBrush);
            break;
        case Drawing_Tool::Picker: // a pipette
            g.drawLine(18, 29, 26, 21);
            g.drawEllipse(QRect(25, 16, 5, 5));
            break;
        case Drawing_Tool::Pencil:
            break;
        }
    }
    return QCursor(p, 7, 7);
}

QString Key_List_Html() {
    QString html = QStringLiteral("<table cellspacing=\"4\">");
    for (const Key_Help& k : Key_List())
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(QString::fromUtf8(k.Keys).toHtmlEscaped(),
                         QString::fromUtf8(k.Action).toHtmlEscaped());
    return html + QStringLiteral("</table>");
}

} // namespace

Form_Tools::Form_Tools(TForm1& form) : QObject(&form), form_(form) {
    form_.ImgSprite->installEventFilter(this);
    Wrap_Handlers();
    Install_Keys();
    // The preview follows every change of the session.
    subscription_ = form_.session_.Subscribe([this](const Session_Change&) { Canvas_Drawn(); });
}

Form_Tools::~Form_Tools() {
    form_.session_.Unsubscribe(subscription_);
    form_.tools_ = nullptr;
}

void Form_Tools::Wrap_Handlers() {
    TImage* canvas = form_.ImgSprite;
    canvas->OnMouseDown = [this, pencil = std::move(canvas->OnMouseDown)](
                              TMouseButton b, int x, int y) { Mouse_Down(b, x, y, pencil); };
    canvas->OnMouseMove = [this, pencil = std::move(canvas->OnMouseMove)](int x, int y) {
        Mouse_Move(x, y, pencil);
    };
    canvas->OnMouseUp = [this, pencil = std::move(canvas->OnMouseUp)](
                            TMouseButton b, int x, int y) { Mouse_Up(b, x, y, pencil); };
    canvas->OnClick = [this, pencil = std::move(canvas->OnClick)] { Click(pencil); };
    canvas->OnMouseLeave = [this, pencil = std::move(canvas->OnMouseLeave)] {
        Mouse_Leave(pencil);
    };

    // What the onion skin shows depends on the transparent colour and on
    // whether the animation runs; the preview on the transparent colour.
    const auto then = [this](Plain_Handler& handler, auto after) {
        handler = [this, before = std::move(handler), after] {
            before();
            after();
        };
    };
    then(form_.ButtTransparent->OnClick, [this] { Transparent_Changed(); });
    for (TButton* play : {form_.Butt_PlayForward, form_.Butt_PlayReverse, form_.Butt_PlayLoop,
                          form_.Butt_PlayPingPong})
        then(play->OnClick, [this] {
            if (state_.Onion() != Onion_Skin::Off) Redraw_Cells();
        });
    form_.Tmr_Speed->OnTimer = [this, tick = std::move(form_.Tmr_Speed->OnTimer)] {
        tick();
        // The last frame of a run that ends by itself gets its skin back.
        if (Onion_Shown()) Redraw_Cells();
    };
}

void Form_Tools::Install_Keys() {
    const auto add = [this](QKeyCombination key, std::function<void()> action) {
        Add_Window_Key(&form_, form_.dispatcher_, QKeySequence(key), std::move(action));
    };
    for (const Tool_Entry& t : Drawing_Tools())
        add(QKeyCombination(t.Shift ? Qt::ShiftModifier : Qt::NoModifier,
                            static_cast<Qt::Key>(t.Letter)),
            [this, tool = t.Tool] { Choose(tool); });
    add(QKeyCombination(Qt::Key_Escape), [this] { Escape(); });
    add(QKeyCombination(Qt::Key_O), [this] { Toggle_Onion(false); });
    add(QKeyCombination(Qt::ShiftModifier, Qt::Key_O), [this] { Toggle_Onion(true); });
    add(QKeyCombination(Qt::Key_P), [this] { Toggle_Preview(); });
    add(QKeyCombination(Qt::Key_C), [this] { Toggle_Colours(); });
    add(QKeyCombination(Qt::Key_F1), [this] { Show_Key_List(); });
}

bool Form_Tools::eventFilter(QObject*, QEvent* event) {
    // The canvas's handlers get no modifiers; the press is seen here first.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        shift_at_press_ = (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier) != 0;
    return false;
}

void Form_Tools::Mouse_Down(TMouseButton button, int x, int y, const Press_Handler& pencil) {
    Editor_State& s = form_.S;
    // A second button during a drag is ignored; during a pencil stroke it
    // follows the pencil's rules.
    if (state_.Dragging()) return;
    if (s.Mouse_Held) return pencil(button, x, y);
    state_.Forget_Press();
    const Press_Plan plan = Plan_Press(s.Tool, button);
    if (plan.Action == Press_Action::Pencil) {
        std::optional<Cell> from;
        if (shift_at_press_ && (button == mbLeft || button == mbRight))
            from = state_.Last_Painted_In(s.Act_Sprite);
        // A line ends at the cell pressed, wherever the last move left the pointer.
        if (from) form_.ImgSpriteMouseMove(x, y);
        pencil(button, x, y);
        if (from) Shift_Line(*from, plan.Black);
        return;
    }
    // The tools act on the cell pressed; nothing paints on this move, since
    // no stroke holds the mouse.
    form_.ImgSpriteMouseMove(x, y);
    form_.Mouse_Button = button;
    const Cell cell{form_.W.Pos_X, form_.W.Pos_Y};
    state_.Swallow(button);
    switch (plan.Action) {
    case Press_Action::Shape:
        if (!In_Area(cell.X, cell.Y, s.Spr_Wide, s.Spr_Height)) return;
        state_.Begin_Shape(s.Tool, button, cell, plan.Black ? clBlack : s.Act_Color);
        Redraw_Cells();
        break;
    case Press_Action::Fill:
        Fill_At(cell, plan.Black);
        break;
    case Press_Action::Pick:
        form_.Pick_Color_At(cell.X, cell.Y);
        break;
    case Press_Action::Pencil:
    case Press_Action::Nothing:
        break;
    }
}

void Form_Tools::Mouse_Move(int x, int y, const Move_Handler& pencil) {
    pencil(x, y);
    if (state_.Dragging()) {
        if (state_.Move_Shape(Pointer_Cell())) Redraw_Cells();
    } else if (form_.S.Mouse_Held) {
        Note_Painted();
    }
}

void Form_Tools::Click(const Plain_Handler& pencil) {
    if (state_.Swallowing()) return;
    pencil();
    Note_Painted();
}

void Form_Tools::Mouse_Up(TMouseButton button, int x, int y, const Press_Handler& pencil) {
    if (state_.Dragging() && button == state_.Shape_Button()) Commit_Shape();
    state_.Release(button);
    pencil(button, x, y);
}

void Form_Tools::Mouse_Leave(const Plain_Handler& pencil) {
    // Only a right or middle drag can leave: its release will not come, so
    // the shape is written as it stands.
    if (state_.Dragging()) Commit_Shape();
    state_.Forget_Press();
    pencil();
}

Cell Form_Tools::Pointer_Cell() const {
    const Editor_State& s = form_.S;
    return {std::clamp(form_.W.Pos_X, 0, std::max(s.Spr_Wide - 1, 0)),
            std::clamp(form_.W.Pos_Y, 0, std::max(s.Spr_Height - 1, 0))};
}

void Form_Tools::Note_Painted() {
    const Editor_State& s = form_.S;
    if ((form_.Mouse_Button == mbLeft || form_.Mouse_Button == mbRight) &&
        In_Area(form_.W.Pos_X, form_.W.Pos_Y, s.Spr_Wide, s.Spr_Height))
        state_.Painted(s.Act_Sprite, {form_.W.Pos_X, form_.W.Pos_Y});
}

void Form_Tools::Shift_Line(Cell from, bool black) {
    // Inside the stroke the press opened: one step with what follows.
    form_.session_.Paint_Cells(Line_Cells(from, {form_.W.Pos_X, form_.W.Pos_Y}), black);
    Note_Painted();
}

void Form_Tools::Fill_At(Cell cell, bool black) {
    form_.session_.Fill_At(cell, black);
}

void Form_Tools::Commit_Shape() {
    const Editor_State& s = form_.S;
    const TColor colour = state_.Shape_Colour();
    const bool line = s.Tool == Drawing_Tool::Line;
    const std::vector<Cell> cells = state_.Finish_Shape();
    form_.session_.Draw_Shape(cells, colour);
    // The shape is no longer shown over the cells it did not paint.
    Redraw_Cells();
    // A pencil Shift+click goes on from where a line ended.
    if (line && !cells.empty() && In_Area(cells.back().X, cells.back().Y, s.Spr_Wide, s.Spr_Height))
        state_.Painted(s.Act_Sprite, cells.back());
}

void Form_Tools::Choose(Drawing_Tool tool) {
    // A drag in progress is dropped with the tool it belonged to.
    const bool dropped = state_.Cancel_Shape();
    form_.session_.Choose_Tool(tool);
    if (dropped) Redraw_Cells();
    Show_Tool();
}

void Form_Tools::Escape() {
    if (state_.Cancel_Shape())
        Redraw_Cells();
    else
        Choose(Drawing_Tool::Pencil);
}

void Form_Tools::Show_Tool() {
    const Drawing_Tool tool = form_.S.Tool;
    if (tool == Drawing_Tool::Pencil)
        form_.ImgSprite->unsetCursor();
    else
        form_.ImgSprite->setCursor(Tool_Cursor(tool));
    const Mouse_Help help = Mouse_Help_Of(tool);
    const char* texts[] = {help.Left, help.Middle, help.Right};
    for (int i = 0; i < 3; ++i)
        form_.Mouse_Help_Labels[i]->setText(QString::fromUtf8(texts[i]));
}

void Form_Tools::Toggle_Onion(bool next) {
    state_.Set_Onion(pixmoor::Toggle_Onion(state_.Onion(), next));
    Redraw_Cells();
}

bool Form_Tools::Onion_Shown() const {
    return state_.Onion() != Onion_Skin::Off && !form_.Tmr_Speed->Enabled();
}

void Form_Tools::Redraw_Cells() {
    form_.Redraw_Actual_Sprite(form_.S.Act_Sprite);
    Canvas_Drawn();
}

TColor Form_Tools::Shown(int x, int y, TColor own) const {
    if (state_.Covers(x, y)) return state_.Shape_Colour();
    if (own != form_.S.Transp_Color || !Onion_Shown()) return own;
    const Editor_State& s = form_.S;
    const std::optional<int> other = Onion_Sprite(state_.Onion(), s.Act_Sprite);
    if (!other) return own;
    const TSprite& o = (*form_.Sprites)[static_cast<std::size_t>(*other)];
    // The neighbour shows within the size it is worked on at.
    const int wide = s.Fixed_Size ? s.Fix_Wide : o.Wide;
    const int height = s.Fixed_Size ? s.Fix_Height : o.Height;
    if (!In_Area(x, y, wide, height)) return own;
    return Onion_Mix(own, o.Pixels[x][y]);
}

void Form_Tools::Canvas_Drawn() {
    if (!preview_ || !preview_->isVisible() || preview_posted_) return;
    preview_posted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (preview_posted_) Refresh_Preview();
        },
        Qt::QueuedConnection);
}

void Form_Tools::Refresh_Preview() {
    preview_posted_ = false;
    if (!preview_) return;
    const Editor_State& s = form_.S;
    const TSprite* sprite = Current_Sprite(s, *form_.Sprites);
    if (!sprite) return;
    // The shape being dragged shows as it would be written.
    TSprite shown = *sprite;
    Paint_Cells(shown, state_.Shape_Cells(), s.Spr_Wide, s.Spr_Height, state_.Shape_Colour());
    preview_->Show_Sprite(shown, s.Spr_Wide, s.Spr_Height, s.Transp_Color);
}

void Form_Tools::Toggle_Preview() {
    if (!preview_) preview_ = new Sprite_Preview(&form_);
    if (preview_->isVisible()) {
        preview_->hide();
        return;
    }
    const QRect frame = form_.frameGeometry();
    preview_->move(frame.right() + 9, frame.top());
    Refresh_Preview();
    preview_->show();
}

void Form_Tools::Transparent_Changed() {
    if (Onion_Shown()) Redraw_Cells();
    Canvas_Drawn();
}

void Form_Tools::Toggle_Colours() {
    if (!colours_) {
        Colours_Hooks hooks;
        // As a click on the palette picture and Set Transparent do.
        hooks.Set_Drawing = [this](TColor c) {
            form_.session_.Set_Drawing_Colour(c);
            form_.Show_Color(form_.S.Act_Color);
        };
        hooks.Set_Transparent = [this](TColor c) {
            form_.session_.Set_Transparent(c);
            form_.Fill_Swatch(form_.ImgTransparent, form_.S.Transp_Color);
            Transparent_Changed();
        };
        hooks.Open = form_.F_Open.get();
        if (const files::Recovery_Writer* recovery = form_.session_.Recovery())
            hooks.State_Folder = recovery->Folder();
        colours_ =
            Named(new Colours_Window(&form_, form_.session_, form_.dispatcher_, std::move(hooks)),
                  "Colours");
    }
    if (colours_->isVisible()) {
        colours_->hide();
        return;
    }
    // Beside the main window, below where the preview opens, and within
    // the screen however small it is.
    const QRect frame = form_.frameGeometry();
    const QSize size = colours_->sizeHint();
    QPoint at(frame.right() + 9, frame.top() + 220);
    if (const QScreen* screen = form_.screen()) {
        const QRect room = screen->availableGeometry();
        at.setX(std::max(room.left(), std::min(at.x(), room.right() - size.width())));
        at.setY(std::max(room.top(), std::min(at.y(), room.bottom() - size.height())));
    }
    colours_->move(at);
    colours_->show();
    colours_->raise();
    colours_->activateWindow();
}

void Form_Tools::Show_Key_List() {
    if (!key_box_) {
        key_box_ = new QDialog(&form_);
        key_box_->setWindowTitle(QStringLiteral("Pixmoor keys"));
        auto* layout = new QVBoxLayout(key_box_);
        auto* text = new QLabel(Key_List_Html(), key_box_);
        text->setTextFormat(Qt::RichText);
        layout->addWidget(text);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, key_box_);
        QObject::connect(buttons, &QDialogButtonBox::accepted, key_box_, &QDialog::accept);
        // The keys are the main window's: it takes the keyboard back.
        QObject::connect(key_box_, &QDialog::finished, &form_, [this] { form_.activateWindow(); });
        layout->addWidget(buttons);
    }
    key_box_->show();
    key_box_->raise();
    key_box_->activateWindow();
}

} // namespace pixmoor::ui
