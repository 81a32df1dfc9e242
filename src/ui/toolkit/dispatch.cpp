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
    std::string message;
    try {
        handler();
        return;
    } catch (const Error& e) {
        message = e.what();
    } catch (const std::bad_alloc&) {
        message = "Out of memory";
    } catch (const std::exception& e) {
        // Not one of ours, but still better shown than a crash.
        message = e.what();
    }
    if (!box_.Show(Application_Title, Error_Box_Text(message))) terminate_();
}

void Terminate_Now() {
    std::_Exit(EXIT_FAILURE);
}

} // namespace pixmoor::ui
