// The live link's place in the window: its keys, the port kept for the next
// start, the session's changes handed to the link, and the line that shows
// the board's state.

#include "ui/form1_live_link.h"

#include "core/error.h"
#include "files/recovery.h"
#include "link/live_link.h"
#include "session/session_change.h"
#include "ui/form1.h"
#include "ui/logic/remembered_text.h"
#include "ui/toolkit/window_key.h"
#include "ui/toolkit/window_note.h"

#include <QTimer>

#include <span>
#include <thread>

namespace pixmoor::ui {

namespace {

constexpr const char* Kept_Port = "live-link-port";
constexpr const char* First_Offer = "/dev/ttyACM0";
constexpr int Poll_Ms = 100;

std::string State_Folder(const Editing_Session& session) {
    const files::Recovery_Writer* recovery = session.Recovery();
    return recovery ? recovery->Folder() : std::string();
}

} // namespace

Form_Live_Link::Form_Live_Link(TForm1& form) : QObject(&form), form_(form) {
    Add_Window_Key(&form_, form_.dispatcher_, QKeySequence(Qt::Key_F5), [this] { Toggle(); });
    Add_Window_Key(&form_, form_.dispatcher_, QKeySequence(Qt::SHIFT | Qt::Key_F5),
                   [this] { Choose_Port(); });
    poll_ = new QTimer(this);
    poll_->setInterval(Poll_Ms);
    connect(poll_, &QTimer::timeout, this, [this] { Show_State(); });
}

namespace {

// A link ends when its thread does, which may be in the middle of looking a
// host name up: that ends on a thread of its own, never holding the window.
// The link holds nothing of the window's.
void End_Apart(std::unique_ptr<link::Live_Link> live) {
    std::thread([ending = std::move(live)] {}).detach();
}

} // namespace

Form_Live_Link::~Form_Live_Link() {
    // The window is going: its children, the line among them, go with it.
    if (!link_) return;
    form_.session_.Unsubscribe(subscription_);
    End_Apart(std::move(link_));
}

void Form_Live_Link::Toggle() {
    if (link_) {
        Stop();
        return;
    }
    const std::string kept = Remembered_Text(State_Folder(form_.session_), Kept_Port);
    if (kept.empty()) {
        Choose_Port();
        return;
    }
    Start(kept);
}

void Form_Live_Link::Choose_Port() {
    std::string offer = Remembered_Text(State_Folder(form_.session_), Kept_Port);
    if (offer.empty()) offer = First_Offer;
    const std::optional<std::string> port = form_.questions_->Ask_Text(
        "Port of the board: a serial device such as /dev/ttyACM0, or tcp:HOST:PORT for the "
        "emulator:",
        offer);
    if (!port) return;
    if (const std::string problem = link::Port_Problem(*port); !problem.empty())
        throw Notice(problem + ". Press Shift+F5 to give another port");
    Stop();
    Start(*port);
    Remember_Text(State_Folder(form_.session_), Kept_Port, *port);
}

void Form_Live_Link::Start(const std::string& port) {
    link_ = std::make_unique<link::Live_Link>(link::Link_Options{.Port = port});
    const Editor_State& s = form_.S;
    link_->Whole_Bank(std::span<const TSprite>(*form_.Sprites), s.Last_Sprite, s.Act_Sprite,
                      s.Transp_Color);
    subscription_ =
        form_.session_.Subscribe([this](const Session_Change& change) { Follow(change); });
    poll_->start();
    Show_State();
}

void Form_Live_Link::Stop() {
    if (!link_) return;
    form_.session_.Unsubscribe(subscription_);
    poll_->stop();
    End_Apart(std::move(link_));
    Show_Line_Over(&form_, QString());
}

void Form_Live_Link::Follow(const Session_Change& change) {
    const Editor_State& s = form_.S;
    const TBank& bank = *form_.Sprites;
    for (std::size_t k = 0; k < bank.size(); ++k)
        if (change.Sprites.test(k)) link_->Sprite_Changed(static_cast<int>(k), bank[k]);
    const bool current_in_bank = s.Act_Sprite >= 0 && s.Act_Sprite < Bank_Size;
    // Cells of the current sprite may come without its number; named, it
    // went above.
    if ((change.Has_Cells || change.Picture) && current_in_bank &&
        !change.Sprites.test(std::size_t(s.Act_Sprite)))
        link_->Sprite_Changed(s.Act_Sprite, bank[std::size_t(s.Act_Sprite)]);
    if (change.State || change.Layout) {
        link_->Last_Sprite_Changed(s.Last_Sprite);
        if (current_in_bank) link_->Current_Sprite_Changed(s.Act_Sprite);
        link_->Transparent_Changed(s.Transp_Color);
    }
}

void Form_Live_Link::Show_State() {
    if (!link_) return;
    Show_Line_Over(&form_,
                   QStringLiteral("Live link: ") + QString::fromStdString(link_->Status_Text()));
}

} // namespace pixmoor::ui
