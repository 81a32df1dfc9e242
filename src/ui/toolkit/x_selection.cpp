// The selection is asked for as every X client asks for it (a
// ConvertSelection to a window of our own, the answer in one of its
// properties, large answers in pieces through INCR), but every wait for the
// owner polls our own connection against one deadline. Waits for the X
// server itself are ordinary round trips: the server always answers.

#include "ui/toolkit/x_selection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace pixmoor::ui {

namespace {

using Clock = std::chrono::steady_clock;

// xcb hands out replies and events allocated with malloc, which the caller must free; this deleter
// lets unique_ptr do that on every return path.
struct Free_Deleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, Free_Deleter>;

// Owns a private connection to the X server of DISPLAY and, once it is asked for, one window on
// it. Both go away with the link, so each read starts fresh and leaves nothing open.
class X_Link {
  public:
    // xcb_connect returns a connection object even when it fails, so callers check Usable before
    // making any request.
    X_Link() : c_(xcb_connect(nullptr, nullptr)) {}
    ~X_Link() {
        if (window_) xcb_destroy_window(c_, window_);
        xcb_disconnect(c_);
    }
    X_Link(const X_Link&) = delete;
    X_Link& operator=(const X_Link&) = delete;

    bool Usable() const { return xcb_connection_has_error(c_) == 0; }
    xcb_connection_t* C() const { return c_; }

    // An unmapped window to receive the answer; it hears its properties change.
    xcb_window_t Window() {
        if (window_) return window_;
        // The parent is the root of the first screen; an input-only 1x1 window that is never
        // mapped needs no drawing.
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        // The INCR transfer waits on property-change events.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK,
                          &events);
        return window_;
    }

    // Interns the name, creating the atom if it is absent (only_if_exists is 0), and waits one
    // round trip; a failed reply gives XCB_ATOM_NONE.
    xcb_atom_t Atom(const std::string& name) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // Sends every request before waiting for any reply, so n names cost one round trip, not n. An
    // atom whose reply fails yields an empty string in its place, which keeps names aligned with
    // atoms.
    std::vector<std::string> Names(const std::vector<xcb_atom_t>& atoms) {
        std::vector<xcb_get_atom_name_cookie_t> cookies;
        cookies.reserve(atoms.size());
        for (xcb_atom_t atom : atoms) cookies.push_back(xcb_get_atom_name(c_, atom));
        std::vector<std::string> names;
        for (xcb_get_atom_name_cookie_t cookie : cookies) {
            Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(c_, cookie, nullptr));
            if (reply)
                names.emplace_back(xcb_get_atom_name_name(reply.get()),
                                   static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
            else
                names.emplace_back();
        }
        return names;
    }

    // The next event, or none once the deadline has passed.
    Reply<xcb_generic_event_t> Next_Event(Clock::time_point deadline) {
        // Flushes first so the caller's queued requests reach the server before the wait begins.
        xcb_flush(c_);
        for (;;) {
            // Events xcb has already read are taken before the socket is polled.
            if (xcb_generic_event_t* event = xcb_poll_for_event(c_))
                return Reply<xcb_generic_event_t>(event);
            // A broken connection ends the wait at once instead of spinning until the deadline.
            if (!Usable()) return nullptr;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // duration_cast truncates, so 0.4 ms left counts as 0 and ends the wait.
            if (left.count() <= 0) return nullptr;
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            // Rounds the truncated wait up: with 5.7 ms left, poll waits 6 ms. Whatever wakes
            // poll, the loop checks events and the clock again.
            poll(&fd, 1, static_cast<int>(left.count()) + 1);
        }
    }

  private:
    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
};

// Type is whatever the owner set, INCR included; Format is the number of bits per item.
struct Property {
    xcb_atom_t Type = XCB_ATOM_NONE;
    std::uint8_t Format = 0;
    std::vector<unsigned char> Bytes;
};

// Reads and deletes the property (deleting it asks an INCR owner for more).
Property Take_Property(X_Link& x, xcb_atom_t property) {
    // Reads with delete set and asks for up to Max_Selection_Bytes plus 4 bytes, in 32-bit units:
    // 64 MiB gives (67108864 + 4) / 4 = 16777217 units.
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x.C(),
        xcb_get_property(x.C(), 1, x.Window(), property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                         (Max_Selection_Bytes + 4) / 4),
        nullptr));
    Property p;
    // A failed reply yields Type NONE and no bytes.
    if (!reply) return p;
    p.Type = reply->type;
    p.Format = reply->format;
    const auto* value = static_cast<const unsigned char*>(xcb_get_property_value(reply.get()));
    p.Bytes.assign(value, value + xcb_get_property_value_length(reply.get()));
    return p;
}

// One transfer on the link. Every Read shares the same deadline, so asking for TARGETS and then
// for the chosen type spends a single budget, and every answer lands in the same property of the
// link's window.
class Selection_Request {
  public:
    Selection_Request(X_Link& x, xcb_atom_t selection, std::uint32_t time,
                      Clock::time_point deadline)
        : x_(x), selection_(selection), time_(time), deadline_(deadline),
          property_(x.Atom("PIXMOOR_SELECTION")), incr_(x.Atom("INCR")) {}

    // Asks the owner for the selection as `target`.
    Selection_Reading Read(xcb_atom_t target) {
        Selection_Reading reading;
        // A time of 0 is CurrentTime; the answer arrives as a SelectionNotify to our window.
        xcb_convert_selection(x_.C(), x_.Window(), selection_, target, property_, time_);
        for (;;) {
            Reply<xcb_generic_event_t> event = x_.Next_Event(deadline_);
            if (!event) return Silence();
            // Masking clears the top bit, which marks an event another client sent with SendEvent,
            // as an owner's notify is.
            if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) continue;
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            // A notify for another window or selection is dropped, not kept for later.
            if (notify->requestor != x_.Window() || notify->selection != selection_) continue;
            // A refusal returns the default reading, with the outcome Nothing.
            if (notify->property == XCB_ATOM_NONE) return reading; // refused
            break;
        }
        Property first = Take_Property(x_, property_);
        // Any type other than INCR is the whole answer in one piece.
        if (first.Type != incr_) {
            reading.Result = Selection_Reading::Outcome::Delivered;
            reading.Bytes = std::move(first.Bytes);
            return reading;
        }
        return Read_Pieces();
    }

  private:
    // Runs when the deadline has passed or the connection is lost: a live connection means the
    // owner stayed silent, and a dead one gives Nothing.
    Selection_Reading Silence() const {
        Selection_Reading reading;
        reading.Result = x_.Usable() ? Selection_Reading::Outcome::No_Answer
                                     : Selection_Reading::Outcome::Nothing;
        return reading;
    }

    // INCR: each new value of the property is the next piece, an empty one
    // the end.
    Selection_Reading Read_Pieces() {
        Selection_Reading reading;
        for (;;) {
            Reply<xcb_generic_event_t> event = x_.Next_Event(deadline_);
            if (!event) return Silence();
            if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) continue;
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            // Only new values of our property count, so the deletion notices that Take_Property
            // causes are skipped.
            if (notify->window != x_.Window() || notify->atom != property_ ||
                notify->state != XCB_PROPERTY_NEW_VALUE)
                continue;
            const Property piece = Take_Property(x_, property_);
            // An empty piece ends the transfer, and the bytes gathered so far are the whole
            // answer.
            if (piece.Bytes.empty()) {
                reading.Result = Selection_Reading::Outcome::Delivered;
                return reading;
            }
            // The size is checked before appending, so Bytes never goes past the limit. On
            // overflow everything read is dropped: 60 MiB held plus a 5 MiB piece gives Too_Large
            // with no bytes.
            if (reading.Bytes.size() + piece.Bytes.size() > Max_Selection_Bytes) {
                reading.Bytes.clear();
                reading.Result = Selection_Reading::Outcome::Too_Large;
                return reading;
            }
            reading.Bytes.insert(reading.Bytes.end(), piece.Bytes.begin(), piece.Bytes.end());
        }
    }

    X_Link& x_;
    xcb_atom_t selection_;
    std::uint32_t time_;
    Clock::time_point deadline_;
    xcb_atom_t property_;
    xcb_atom_t incr_;
};

// The types an owner offers, as many as any owner offers for real.
std::vector<xcb_atom_t> Atoms_In(const std::vector<unsigned char>& bytes) {
    constexpr std::size_t Most = 1024;
    // Reads the TARGETS answer as native atom words, ignores a trailing partial word and keeps at
    // most 1024: 10 bytes give two atoms.
    std::vector<xcb_atom_t> atoms(std::min(bytes.size() / sizeof(xcb_atom_t), Most));
    if (!atoms.empty()) std::memcpy(atoms.data(), bytes.data(), atoms.size() * sizeof(xcb_atom_t));
    return atoms;
}

// Sees every native event Qt receives without consuming any, since it always returns false, and
// keeps the time word of the latest XdndDrop client message.
class Drop_Watch : public QAbstractNativeEventFilter {
  public:
    explicit Drop_Watch(xcb_atom_t drop) : drop_(drop) {}
    std::uint32_t Time() const { return time_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        // With no atom, because the link failed, the filter does nothing and Time stays 0.
        if (drop_ == XCB_ATOM_NONE || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        // XdndDrop: the time is its third word.
        if (client->type == drop_ && client->format == 32) time_ = client->data.data32[2];
        return false;
    }

  private:
    xcb_atom_t drop_;
    std::uint32_t time_ = 0;
};

} // namespace

std::uint32_t Last_X_Drop_Time() {
    // Built once, on the first call, as a function-local static; the filter is installed for the
    // life of the application and is never removed. A QCoreApplication must exist by then. The
    // link that interns XdndDrop closes when the lambda returns, but atoms are server-wide, so
    // Qt's connection sees the same value.
    static Drop_Watch* watch = [] {
        X_Link x;
        auto* w = new Drop_Watch(x.Usable() ? x.Atom("XdndDrop") : xcb_atom_t{XCB_ATOM_NONE});
        QCoreApplication::instance()->installNativeEventFilter(w);
        return w;
    }();
    return watch->Time();
}

namespace {

// Reads the selection as the type chosen among those offered, or as `type`
// without asking which are offered.
Selection_Reading Read(const std::string& selection, const Type_Chooser& choose,
                       const std::string& type, std::chrono::milliseconds limit,
                       std::uint32_t time) {
    // The deadline is fixed first, so the time taken by the owner lookup also comes out of limit.
    const Clock::time_point deadline = Clock::now() + limit;
    X_Link x;
    // With no link, or with no owner below, the result is the default reading: Nothing.
    if (!x.Usable()) return {};
    const xcb_atom_t selection_atom = x.Atom(selection);
    Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        x.C(), xcb_get_selection_owner(x.C(), selection_atom), nullptr));
    if (!owner || owner->owner == XCB_NONE) return {};

    Selection_Request request(x, selection_atom, time, deadline);
    // With a chooser, the given type is ignored.
    std::string chosen = type;
    if (choose) {
        const Selection_Reading targets = request.Read(x.Atom("TARGETS"));
        // A refused, silent or oversized TARGETS answer is returned as it is, with no Type.
        if (targets.Result != Selection_Reading::Outcome::Delivered) return targets;
        chosen = choose(x.Names(Atoms_In(targets.Bytes)));
    }
    // An empty choice or type reads nothing and gives Nothing.
    if (chosen.empty()) return {};
    Selection_Reading reading = request.Read(x.Atom(chosen));
    // Type is set whatever the outcome, so a No_Answer reading still names what was asked for.
    reading.Type = chosen;
    return reading;
}

} // namespace

Selection_Reading Read_X_Selection(const std::string& selection, const Type_Chooser& choose,
                                   std::chrono::milliseconds limit, std::uint32_t time) {
    // The type passed is empty, so an empty chooser reads nothing.
    return Read(selection, choose, {}, limit, time);
}

Selection_Reading Read_X_Selection_As(const std::string& selection, const std::string& type,
                                      std::chrono::milliseconds limit, std::uint32_t time) {
    // No chooser, so exactly the given type is asked for.
    return Read(selection, {}, type, limit, time);
}

} // namespace pixmoor::ui
