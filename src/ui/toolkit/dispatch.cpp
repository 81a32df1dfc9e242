/*
 * Every handler goes through the private Run, which sorts what is thrown by type. A Notice always
 * becomes a note. Error, bad_alloc or any other std::exception becomes a message, shown as a note
 * for a feature, or in the error box for a control, where Cancel calls terminate_. Anything not
 * derived from std::exception propagates to the caller.
 */
#include "ui/toolkit/dispatch.h"

#include "core/error.h"
#include "ui/logic/error_box_text.h"

#include <cstdlib>
#include <exception>
#include <new>

namespace pixmoor::ui {

Dispatcher::Dispatcher(Error_Box& box, std::function<void()> terminate)
    : box_(box), terminate_(std::move(terminate)) {}

void Dispatcher::Run(const std::function<void()>& handler) {
    Run(handler, false);
}

void Dispatcher::Run_Feature(const std::function<void()>& handler) {
    Run(handler, true);
}

void Dispatcher::Run(const std::function<void()>& handler, bool feature) {
    std::string message;
    try {
        handler();
        return;
    } catch (const Notice& e) {
        box_.Show_Note(Application_Title, Note_Box_Text(e.what()));
        return;
    } catch (const Error& e) {
        message = e.what();
    } catch (const std::bad_alloc&) {
        message = "Out of memory";
    } catch (const std::exception& e) {
        // Not one of ours, but still better shown than a crash.
        message = e.what();
    }
    if (feature)
        box_.Show_Note(Application_Title, Note_Box_Text(message));
    else if (!box_.Show(Application_Title, Error_Box_Text(message)))
        terminate_();
}

void Terminate_Now() {
    // _Exit skips atexit handlers and static destructors.
    std::_Exit(EXIT_FAILURE);
}

} // namespace pixmoor::ui
