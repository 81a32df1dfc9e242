// The window and its controls: positions, sizes, captions, colours, the tab
// order, and which handler each event runs.

#include "core/error.h"
#include "core/transforms.h"
#include "files/recovery.h"
#include "pictures/png_codec.h"
#include "pictures/sheet_codec.h"
#include "ui/form1.h"
#include "ui/form1_bank_view.h"
#include "ui/form1_live_link.h"
#include "ui/form1_tools.h"
#include "ui/logic/program_folders.h"
#include "ui/toolkit/find_control.h"
#include "ui/toolkit/mouse_hold.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <cstdlib>
#include <iterator>
#include <vector>

namespace pixmoor::ui {

namespace {

// Where each transform's button sits in Panel1, in reading order (the tab
// order), and the button's name. A transform added to the table needs its
// place here.
struct Transform_Place {
    // Indexes Transform_Buttons in Build_Panel1 and the placed flags in the check below, so its
    // integer value must stay below Transform_Count.
    Sprite_Transform Operation;
    // Object name Build_Panel1 hands to Make_Button, by which the button can later be found.
    const char* Name;
    // Top-left corner inside Panel1. Each button there is 120 by 20, so the columns at 6 and 139
    // leave 13 pixels between them (6 + 120 = 126).
    int Left, Top;
};

using T = Sprite_Transform;
// The row order is the tab order: Set_Tab_Order adds these buttons in this order, right after
// Butt_CopyPrev and Butt_CopyNext. Rows go down in steps of 20, one button height, with Move_Up
// and Move_Down at 74 between the two columns.
constexpr Transform_Place Transform_Places[] = {
    {T::Move_Up, "Butt_MoveUP", 74, 26},
    {T::Move_Left, "Butt_MoveLeft", 6, 46},
    {T::Move_Right, "Butt_MoveRight", 139, 46},
    {T::Move_Down, "Butt_MoveDown", 74, 66},
    {T::Flip_Horizontal, "Butt_FlipH", 6, 86},
    {T::Flip_Vertical, "Butt_FlipV", 139, 86},
    {T::Mirror_Up_Down, "Butt_Mirror_UD", 6, 106},
    {T::Mirror_Left_Right, "Butt_MirrorLR", 139, 106},
    {T::Mirror_Down_Up, "Butt_MirrorDU", 6, 126},
    {T::Mirror_Right_Left, "Butt_MirrorRL", 139, 126},
    {T::Rotate_Left, "Butt_RotateL", 6, 146},
    {T::Rotate_Right, "Butt_RotateR", 139, 146},
};

// Compile-time proof that the table places each transform once. Every flag must be set, and with
// as many rows as transforms no operation can repeat; a row that repeats one leaves another's flag
// false and stops the build.
static_assert(
    [] {
        // All false to start; a row whose operation is at or past Transform_Count would index past
        // the end, which constant evaluation rejects.
        bool placed[Transform_Count] = {};
        for (const Transform_Place& p : Transform_Places)
            placed[static_cast<int>(p.Operation)] = true;
        // Any transform without a row fails the assertion.
        for (bool b : placed)
            if (!b) return false;
        // All flags set and the same count of rows as transforms means no row names an operation
        // twice.
        return std::size(Transform_Places) == Transform_Count;
    }(),
    "every transform has one button place");

} // namespace

namespace {

// Label colours used by the Build_Panel methods below.
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Turquoise = 15002543; // 0xE4EBAF
constexpr TColor Red = 0x0000FF;
constexpr TColor Light_Green = 8454016; // 0x80FF80
constexpr TColor Light_Cyan = 16777088; // 0xFFFF80
constexpr TColor White = 0xFFFFFF;

// The program's icon, the picture installed for the desktop too. It is
// decoded with the program's own PNG codec: Qt's image reader would first
// look through its format plugins, which costs the start-up milliseconds.
QIcon Make_Icon() {
    // Read from Qt's resource system; if it cannot be opened the window simply gets an empty icon.
    QFile file(QStringLiteral(":/pixmoor.png"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    // A decode failure throws Error, which is caught below so a bad picture costs only the icon.
    try {
        const pictures::Sheet picture = pictures::Make_Png_Codec()->Decode_Picture(
            {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
             static_cast<std::size_t>(bytes.size())});
        // Wraps the decoded pixels without copying them: four bytes a pixel, rows Wide * 4 bytes
        // apart, in Qt's 32-bit ARGB layout.
        const QImage image(reinterpret_cast<const uchar*>(picture.Pixels.data()), picture.Wide,
                           picture.Height, picture.Wide * 4, QImage::Format_ARGB32);
        // copy() gives the image its own pixels before picture, which owns the buffer, goes out of
        // scope at the end of the try block.
        return QIcon(QPixmap::fromImage(image.copy()));
    } catch (const Error&) {
        return {};
    }
}

// Range, starting value and the small and large steps that Make_Bar hands to a TScrollBar.
struct Bar_Settings {
    int Min, Max, Position, Small_Change, Large_Change;
};

// The name is the control's object name, by which it is found.
TButton* Make_Button(Dispatcher& dispatcher, QWidget* panel, const char* name, const char* caption,
                     int left, int top, int width, int height) {
    auto* b = Named(new TButton(caption, panel, dispatcher), name);
    b->setGeometry(left, top, width, height);
    return b;
}

// Range and value go to the Qt widget before the wrapper exists, so the TScrollBar starts from
// that position; the steps are set on the wrapper and reach the widget through Set_Max.
TScrollBar* Make_Bar(Dispatcher& dispatcher, QAbstractSlider* widget, const char* name, QRect place,
                     Bar_Settings settings) {
    Named(widget, name)->setGeometry(place);
    widget->setRange(settings.Min, settings.Max);
    widget->setValue(settings.Position);
    auto* bar = new TScrollBar(widget, dispatcher);
    bar->Small_Change = settings.Small_Change;
    bar->Large_Change = settings.Large_Change;
    bar->Set_Max(settings.Max); // hands the steps on to the widget
    return bar;
}

// read_only decides whether the user can type: the display fields (sizes, position, sprite number,
// speed) pass true, the fields that take input pass false.
TEdit* Make_Edit(Dispatcher& dispatcher, QWidget* panel, const char* name, const char* text,
                 int left, int top, int width, int height, bool read_only) {
    auto* e = Named(new TEdit(panel, dispatcher), name);
    e->setGeometry(left, top, width, height);
    e->setText(QString::fromUtf8(text));
    e->setReadOnly(read_only);
    return e;
}

} // namespace

// Each service left empty gets a default: a Qt error box, Terminate_Now, pixmoor::Folder_Writable,
// Qt file dialogs, a Qt recovery prompt and a folder from the environment. dispatcher_
// dereferences own_box_ when no Box is given, so own_box_ must be initialised before it.
TForm1::TForm1(Form_Services services)
    : QWidget(nullptr, Qt::Tool), own_box_(services.Box ? nullptr : Make_Qt_Error_Box(this)),
      terminate_(services.Terminate ? services.Terminate : [] { Terminate_Now(); }),
      // Unsaved work goes to its recovery copy before Cancel ends the program.
      dispatcher_(services.Box ? *services.Box : *own_box_,
                  [this] {
                      // Cancel's path: the unsaved work is written to the recovery copy before
                      // terminate_ ends the program.
                      session_.Update_Recovery();
                      terminate_();
                  }),
      program_path_(services.Program_Path),
      folder_writable_(services.Folder_Writable
                           ? std::move(services.Folder_Writable)
                           : std::function<bool(const std::string&)>(pixmoor::Folder_Writable)),
      prompt_(services.Prompt) {
    // The window cannot be resized; every control sits at a fixed pixel position.
    setFixedSize(Client_Width, Client_Height);
    // The icon is not part of the first paint: it is set once the window is
    // up, which keeps its decoding out of the start-up.
    QMetaObject::invokeMethod(
        this, [this] { setWindowIcon(Make_Icon()); }, Qt::QueuedConnection);

    // The panels tile the window: Panel2 top left, Panel3 and Panel1 side by side below it (Panel3
    // ends at x 176 where Panel1 starts), and Panel4 down the right, all ending at y 616.
    Build_Panel2(Make_Panel(this, 3, 3, 445, 373));
    Build_Panel1(Make_Panel(this, 176, 378, 272, 238));
    Build_Panel3(Make_Panel(this, 3, 378, 173, 238));
    Build_Panel4(Make_Panel(this, 448, 3, 272, 613));

    // Run_File_Command compares a dialog's address with F_Save to decide whether to ask about
    // replacing a file, so the save buttons must pass *F_Save.
    F_Open = services.Open ? std::move(services.Open)
                           : Make_Qt_File_Dialog(File_Dialog::Kind::Open, this);
    F_Save = services.Save ? std::move(services.Save)
                           : Make_Qt_File_Dialog(File_Dialog::Kind::Save, this);
    // Drives the animation: Wire_Handlers runs Tmr_SpeedTimer on each tick through quiet. The 100
    // matches Edit_Speed's starting text.
    Tmr_Speed = Named(new TTimer(this, dispatcher_), "Tmr_Speed");
    Tmr_Speed->Set_Interval(100);

    // Without a given prompt the window makes and owns one, and prompt_ then points at whichever
    // is in use.
    if (!prompt_) {
        own_prompt_ = Make_Qt_Recovery_Prompt(this);
        prompt_ = own_prompt_.get();
    }
    // files::Recovery_Folder gets XDG_STATE_HOME and HOME straight from getenv, so either may
    // arrive as null when unset.
    const std::string folder =
        services.Recovery_Folder.empty()
            ? files::Recovery_Folder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"))
            : services.Recovery_Folder;
    // Without a folder no copy can be kept; the writer says so like any failure.
    session_.Keep_Recovery_In(folder);
    // Comes after Keep_Recovery_In because Install_History_Keys attaches its failure handler only
    // to a recovery writer the session already has.
    Install_History_Keys();

    // Runs first so Form_Tools, built next around the canvas's handlers, finds them already set.
    Wire_Handlers();
    tools_ = Named(new Form_Tools(*this), "Tools"); // around the canvas's handlers
    Named(new Form_Bank_View(*this), "Bank view"); // V: every sprite at once
    Named(new Form_Live_Link(*this), "Live link"); // F5: the board shows every change
    // Needs every control built, the transform buttons included.
    Set_Tab_Order();
    Install_Exchange(services.Questions);
    Install_Sprite_Keys();
    new Mouse_Hold(this); // owned by the window
}

TForm1::~TForm1() {
    // The controls call back into the handlers and the dispatcher: they go
    // first, while everything they can reach still lives.
    const QObjectList controls = children();
    // Deleting here, in the body, runs while members such as dispatcher_ and session_ still exist;
    // QWidget's own destructor would delete the children only after they are gone.
    qDeleteAll(controls);
}

// Controls are made in any order here; Set_Tab_Order alone sets the keyboard order.
void TForm1::Build_Panel2(QWidget* p) {
    EditSprWide = Make_Edit(dispatcher_, p, "EditSprWide", "32", 8, 188, 70, 23, true);
    EditSprHeight = Make_Edit(dispatcher_, p, "EditSprHeight", "32", 8, 228, 70, 23, true);
    EditPosX = Make_Edit(dispatcher_, p, "EditPosX", "0", 27, 252, 24, 19, true);
    EditPosY = Make_Edit(dispatcher_, p, "EditPosY", "0", 70, 252, 24, 19, true);

    // The size bars run 1 to 32 and move one unit per arrow click or page.
    ScrollWide = Make_Bar(dispatcher_, new Arrow_Pair_Bar(p), "ScrollWide", {79, 188, 23, 23},
                          {1, 32, 16, 1, 1});
    ScrollHeight = Make_Bar(dispatcher_, new Arrow_Pair_Bar(p), "ScrollHeight", {79, 228, 23, 23},
                            {1, 32, 16, 1, 1});
    // Sprite bar: 0 to 999, one sprite per arrow click and ten per page; Show_View later sets its
    // Max from the view.
    ScrollSpriteNum = Make_Bar(dispatcher_, new QScrollBar(Qt::Horizontal, p), "ScrollSpriteNum",
                               {112, 347, 320, 16}, {0, 999, 0, 1, 10});

    EditSprNum = Make_Edit(dispatcher_, p, "EditSprNum", "0", 294, 327, 40, 19, true);
    // The only editable field on this panel; Wire_Handlers makes its Enter key one history step.
    EditLastSprite = Make_Edit(dispatcher_, p, "EditLastSprite", "499", 20, 329, 70, 21, false);
    Butt_ClearAll = Make_Button(dispatcher_, p, "Butt_ClearAll", "Clear All", 112, 327, 96, 20);
    Butt_ClearThis =
        Make_Button(dispatcher_, p, "Butt_ClearThis", "Clear This Sprite", 336, 327, 96, 20);

    // The Qt check box is named and placed first, then wrapped in TCheckBox, whose Checked feeds
    // Current_View and the quiet handlers.
    auto* check = Named(new QCheckBox(p), "Check_FixedSize");
    check->setGeometry(85, 276, 20, 19);
    Check_FixedSize = new TCheckBox(check, dispatcher_);

    // Made out of visual order; their tops put Load ARGB1555, Load RGB565, Save ARGB1555, Save
    // RGB565, Import 2 Color and Import 8 Color down the panel at 24-pixel steps from 8 to 128.
    ButtLoadNew = Make_Button(dispatcher_, p, "ButtLoadNew", "Load ARGB1555", 7, 8, 96, 24);
    ButtSaveNew = Make_Button(dispatcher_, p, "ButtSaveNew", "Save ARGB1555", 7, 56, 96, 24);
    ButtImport2bit =
        Make_Button(dispatcher_, p, "ButtImport2bit", "Import 2 Color", 7, 104, 96, 24);
    ButtImport3bit =
        Make_Button(dispatcher_, p, "ButtImport3bit", "Import 8 Color", 7, 128, 96, 24);
    ButtSave565 = Make_Button(dispatcher_, p, "ButtSave565", "Save RGB565", 7, 80, 96, 24);
    ButtLoad565 = Make_Button(dispatcher_, p, "ButtLoad565", "Load RGB565", 7, 32, 96, 24);
    // The 320 by 320 canvas whose presses and releases Wire_Handlers turns into strokes.
    ImgSprite = Named(new TImage(p, dispatcher_, 112, 8, 320, 320), "ImgSprite");

    Make_Label(p, "Sprite Wide", 8, 168, 96, 20, Turquoise);
    Make_Label(p, "Sprite Height", 7, 212, 96, 20, Turquoise);
    Make_Label(p, "X", 8, 252, 19, 20, Yellow);
    Make_Label(p, "Y", 51, 252, 19, 20, Yellow);
    Make_Label(p, "Fixed Size", 9, 276, 71, 20, Turquoise);
    Make_Label(p, "Last Sprite", 9, 305, 96, 20, Turquoise);
    Make_Label(p, "Sprite Number", 211, 331, 80, 16, Turquoise);
}

void TForm1::Build_Panel1(QWidget* p) {
    // Every button on this panel is 120 by 20.
    auto button = [&](const char* name, const char* caption, int left, int top) {
        return Make_Button(dispatcher_, p, name, caption, left, top, 120, 20);
    };
    Butt_CopyPrev = button("Butt_CopyPrev", "Copy to Prev", 6, 7);
    Butt_CopyNext = button("Butt_CopyNext", "Copy to Next", 139, 7);
    // The transform buttons: each row of the transforms' table gives its
    // caption, and Transform_Places its name and place.
    for (const Transform_Place& place : Transform_Places)
        Transform_Buttons[static_cast<std::size_t>(place.Operation)] =
            button(place.Name, Transform_Caption(place.Operation), place.Left, place.Top);
    // The copy-block fields take plain key handlers in Wire_Handlers; only the Copy the Block
    // button makes a history step.
    Txt_CopyFrom = Make_Edit(dispatcher_, p, "Txt_CopyFrom", "0", 71, 172, 37, 20, false);
    Txt_CopyTo = Make_Edit(dispatcher_, p, "Txt_CopyTo", "0", 135, 172, 37, 20, false);
    Txt_CopyAtPos = Make_Edit(dispatcher_, p, "Txt_CopyAtPos", "0", 223, 172, 37, 20, false);
    Butt_CopyBlock = button("Butt_CopyBlock", "Copy the Block", 6, 196);
    Make_Label(p, "Copy from", 6, 172, 64, 20, Yellow);
    Make_Label(p, "To", 110, 172, 24, 20, Yellow);
    Make_Label(p, "at Pos", 174, 172, 48, 20, Yellow);
}

void TForm1::Build_Panel3(QWidget* p) {
    Butt_PlayForward =
        Make_Button(dispatcher_, p, "Butt_PlayForward", "Play Forward", 6, 62, 157, 25);
    Butt_PlayReverse =
        Make_Button(dispatcher_, p, "Butt_PlayReverse", "Play Reverse", 6, 88, 157, 25);
    Butt_PlayLoop = Make_Button(dispatcher_, p, "Butt_PlayLoop", "Play Loop", 6, 114, 157, 25);
    Butt_PlayPingPong =
        Make_Button(dispatcher_, p, "Butt_PlayPingPong", "Play PingPong", 6, 140, 157, 25);
    Butt_PlayStop = Make_Button(dispatcher_, p, "Butt_PlayStop", "Play Stop", 6, 166, 157, 25);

    // Speed bar: 1 to 1000, starting at 900, ten per arrow click and a hundred per page.
    Scroll_Speed = Make_Bar(dispatcher_, new QScrollBar(Qt::Horizontal, p), "Scroll_Speed",
                            {6, 212, 157, 17}, {1, 1000, 900, 10, 100});

    Edit_Speed = Make_Edit(dispatcher_, p, "Edit_Speed", "100", 117, 190, 46, 20, true);
    // The animation's first and last sprite are typed in; both start at 0.
    Txt_Anim_Start = Make_Edit(dispatcher_, p, "Txt_Anim_Start", "0", 117, 6, 46, 20, false);
    Txt_Anim_End = Make_Edit(dispatcher_, p, "Txt_Anim_End", "0", 117, 34, 46, 20, false);
    Make_Label(p, "Animation Start", 6, 6, 101, 20, Yellow);
    Make_Label(p, "Animation End", 6, 34, 101, 20, Yellow);
    Make_Label(p, "Animation Speed", 8, 190, 101, 20, Yellow);
}

void TForm1::Build_Panel4(QWidget* p) {
    ButtTransparent =
        Make_Button(dispatcher_, p, "ButtTransparent", "Set Transparent", 158, 440, 102, 22);
    ImgPalette16 = Named(new TImage(p, dispatcher_, 6, 7, 257, 401), "ImgPalette16");
    ImgActcolor = Named(new TImage(p, dispatcher_, 8, 416, 102, 51), "ImgActcolor");
    ImgTransparent = Named(new TImage(p, dispatcher_, 158, 464, 105, 31), "ImgTransparent");
    Make_Label(p, "Transparent Color", 158, 416, 102, 20, Turquoise);
    Make_Label(p, "R", 16, 472, 24, 16, Red);
    Make_Label(p, "G", 16, 490, 24, 16, Light_Green);
    Make_Label(p, "B", 16, 508, 24, 16, Light_Cyan);
    // The changing value labels beside the fixed R, G and B letters, named so they can be found.
    Lbl_R = Named(Make_Label(p, "0", 48, 472, 62, 16, Turquoise), "Lbl_R");
    Lbl_G = Named(Make_Label(p, "0", 48, 490, 62, 16, Turquoise), "Lbl_G");
    Lbl_B = Named(Make_Label(p, "0", 48, 508, 62, 16, Turquoise), "Lbl_B");
    // The mouse help: the pencil's lines, which the tools change.
    const Mouse_Help help = Mouse_Help_Of(Drawing_Tool::Pencil);
    // Left, Middle and Right become the rows at y 536, 560 and 584.
    const char* lines[] = {help.Left, help.Middle, help.Right};
    for (int i = 0; i < 3; ++i)
        Mouse_Help_Labels[i] = Make_Label(p, lines[i], 8, 536 + 24 * i, 252, 20, White, true);
}

// Each handler is wrapped by what it does to the history: on and key call it as it is, step and
// step_enter make its bank changes one undo step, quiet gives the shown sprite the fixed size
// without a step, and shown skips it while a new bank's state is being shown.
void TForm1::Wire_Handlers() {
    const auto on = [this](void (TForm1::*handler)()) {
        return [this, handler] { (this->*handler)(); };
    };
    const auto key = [this](void (TForm1::*handler)(int)) {
        return [this, handler](int k) { (this->*handler)(k); };
    };
    // Handlers whose changes to the bank are one step of the history.
    const auto step = [this](void (TForm1::*handler)()) {
        return [this, handler] {
            // The scope spans the whole handler call, so everything the handler changes falls into
            // one step.
            const pixmoor::Step_Scope scope(session_);
            (this->*handler)();
        };
    };
    // A field confirmed with Enter; its other keys change nothing.
    const auto step_enter = [this](void (TForm1::*handler)(int)) {
        return [this, handler](int k) {
            // Keys other than Enter still reach the handler, only without a step.
            if (k != VK_RETURN) return (this->*handler)(k);
            const pixmoor::Step_Scope scope(session_);
            (this->*handler)(k);
        };
    };
    // Handlers that give the shown sprite the fixed size, while Fixed Size
    // is on, without being a step (the animation): the history takes the
    // sprite as it is now.
    const auto quiet = [this](void (TForm1::*handler)()) {
        return [this, handler] {
            (this->*handler)();
            // Only while Fixed Size is ticked, unlike Show_View, which calls Sync_Shadow every
            // time.
            if (Check_FixedSize->Checked()) session_.Sync_Shadow(S.Act_Sprite);
        };
    };
    // Runs the operation it is handed inside one step; the three bars below reach it through
    // Around_User.
    const auto bar_step = [this](const std::function<void()>& operation) {
        const pixmoor::Step_Scope scope(session_);
        operation();
    };
    ScrollWide->Around_User = bar_step;
    ScrollHeight->Around_User = bar_step;
    ScrollSpriteNum->Around_User = bar_step;

    // The controls that follow the state run nothing while a new bank's
    // state is being shown in them.
    const auto shown = [this](void (TForm1::*handler)()) {
        return [this, handler] {
            // The flag is tested in the wrapper, not the handler, so a direct call such as
            // Show_View's to ScrollSpriteNumChange still runs.
            if (!showing_state_) (this->*handler)();
        };
    };
    ScrollWide->OnChange = shown(&TForm1::ScrollWideChange);
    ScrollHeight->OnChange = shown(&TForm1::ScrollHeightChange);
    ScrollSpriteNum->OnChange = shown(&TForm1::ScrollSpriteNumChange);
    // Not wrapped in shown, so it runs whatever showing_state_ is.
    ScrollSpriteNum->OnScroll = on(&TForm1::ScrollSpriteNumScroll);
    EditLastSprite->OnKeyDown = step_enter(&TForm1::EditLastSpriteKeyDown);
    Butt_ClearAll->OnClick = step(&TForm1::Butt_ClearAllClick);
    Butt_ClearThis->OnClick = step(&TForm1::Butt_ClearThisClick);
    Check_FixedSize->OnChange = shown(&TForm1::Check_FixedSizeChange);
    // Loads and imports change the bank and so are steps; the saves go through on and make none.
    ButtLoadNew->OnClick = step(&TForm1::ButtLoadNewClick);
    ButtSaveNew->OnClick = on(&TForm1::ButtSaveNewClick);
    ButtImport2bit->OnClick = step(&TForm1::ButtImport2bitClick);
    ButtImport3bit->OnClick = step(&TForm1::ButtImport3bitClick);
    ButtSave565->OnClick = on(&TForm1::ButtSave565Click);
    ButtLoad565->OnClick = step(&TForm1::ButtLoad565Click);

    ImgSprite->OnClick = on(&TForm1::ImgSpriteClick);
    // A press opens a stroke and a release or the pointer leaving closes it, so a drag is one undo
    // step. End_Stroke is also called from closeEvent, so it may run with no stroke open.
    ImgSprite->OnMouseDown = [this](TMouseButton b, int, int) {
        session_.Begin_Stroke();
        ImgSpriteMouseDown(b);
    };
    ImgSprite->OnMouseUp = [this](TMouseButton, int, int) {
        ImgSpriteMouseUp();
        session_.End_Stroke();
    };
    ImgSprite->OnMouseMove = [this](int x, int y) { ImgSpriteMouseMove(x, y); };
    ImgSprite->OnMouseLeave = [this] {
        ImgSpriteMouseLeave();
        session_.End_Stroke();
    };

    Butt_CopyPrev->OnClick = step(&TForm1::Butt_CopyPrevClick);
    Butt_CopyNext->OnClick = step(&TForm1::Butt_CopyNextClick);
    // One handler per row of Transforms, each holding its own operation; each click is one step.
    for (const Transform_Entry& t : Transforms)
        Transform_Button(t.Operation)->OnClick = [this, op = t.Operation] {
            const pixmoor::Step_Scope scope(session_);
            Transform_Current(op);
        };
    Txt_CopyFrom->OnKeyDown = key(&TForm1::Txt_CopyFromKeyDown);
    Txt_CopyTo->OnKeyDown = key(&TForm1::Txt_CopyToKeyDown);
    Txt_CopyAtPos->OnKeyDown = key(&TForm1::Txt_CopyAtPosKeyDown);
    Butt_CopyBlock->OnClick = step(&TForm1::Butt_CopyBlockClick);

    // Playback and the timer's ticks show sprites without changing the history.
    Butt_PlayForward->OnClick = quiet(&TForm1::Butt_PlayForwardClick);
    Butt_PlayReverse->OnClick = quiet(&TForm1::Butt_PlayReverseClick);
    Butt_PlayLoop->OnClick = quiet(&TForm1::Butt_PlayLoopClick);
    Butt_PlayPingPong->OnClick = quiet(&TForm1::Butt_PlayPingPongClick);
    Butt_PlayStop->OnClick = quiet(&TForm1::Butt_PlayStopClick);
    Scroll_Speed->OnChange = on(&TForm1::Scroll_SpeedChange);
    Txt_Anim_Start->OnKeyDown = key(&TForm1::Txt_Anim_StartKeyDown);
    Txt_Anim_End->OnKeyDown = key(&TForm1::Txt_Anim_EndKeyDown);
    Tmr_Speed->OnTimer = quiet(&TForm1::Tmr_SpeedTimer);

    // A step, since Current_View keeps Transp_Color and Transp_565 for undo.
    ButtTransparent->OnClick = step(&TForm1::ButtTransparentClick);
    ImgPalette16->OnClick = on(&TForm1::ImgPalette16Click);
    ImgPalette16->OnMouseMove = [this](int x, int y) { ImgPalette16MouseMove(x, y); };
    ImgPalette16->OnMouseLeave = on(&TForm1::ImgPalette16MouseLeave);
}

// order holds every control but the transform buttons.
void TForm1::Set_Tab_Order() {
    QWidget* order[] = {
        // Panel1
        Butt_CopyPrev, Butt_CopyNext,
        // the transform buttons go here
        Txt_CopyFrom, Txt_CopyTo, Txt_CopyAtPos, Butt_CopyBlock,
        // Panel2
        EditSprWide, EditSprHeight, EditPosX, EditPosY, ScrollWide->Widget(),
        ScrollHeight->Widget(), ScrollSpriteNum->Widget(), EditSprNum, EditLastSprite,
        Butt_ClearAll, Butt_ClearThis, Check_FixedSize->Widget(), ButtLoadNew, ButtSaveNew,
        ButtImport2bit, ButtImport3bit, ButtSave565, ButtLoad565,
        // Panel3
        Butt_PlayForward, Butt_PlayReverse, Butt_PlayLoop, Butt_PlayPingPong, Butt_PlayStop,
        Scroll_Speed->Widget(), Edit_Speed, Txt_Anim_Start, Txt_Anim_End,
        // Panel4
        ButtTransparent};
    // Starts with Butt_CopyPrev and Butt_CopyNext, adds the twelve transform buttons in
    // Transform_Places order, then the remaining 32 entries of order, for 46 controls.
    std::vector<QWidget*> chain(std::begin(order), std::begin(order) + 2);
    for (const Transform_Place& place : Transform_Places)
        chain.push_back(Transform_Button(place.Operation));
    chain.insert(chain.end(), std::begin(order) + 2, std::end(order));
    // Each call links one control to the next: 46 controls give 45 links, from Butt_CopyPrev to
    // ButtTransparent.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Closing the window ends the program; nothing is asked or saved, but
    // unsaved work stays in its recovery copy, or, without one, is asked for.
    session_.End_Stroke();
    // With any open stroke ended just before, the copy is brought up to date before Confirm_Close
    // looks at it, so the question comes only when unsaved work has no writer or a failing one.
    session_.Update_Recovery();
    if (!Confirm_Close()) {
        // Ignoring the event keeps the window and the program running.
        event->ignore();
        return;
    }
    event->accept();
    // Ends the application's event loop, not only this window.
    QCoreApplication::quit();
}

} // namespace pixmoor::ui
