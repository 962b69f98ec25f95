/*
 * Binds handlers by event name: a control refuses every event by default, and a button takes
 * OnClick, which Click dispatches.
 */
#include "classlib/controls.h"

namespace classlib {

bool TControl::SetEventHandler(std::string_view /*event*/, EventHandler /*handler*/) {
    return false;
}

bool TButton::SetEventHandler(std::string_view event, EventHandler handler) {
    if (event != "OnClick") return false;
    onClick_ = std::move(handler);
    return true;
}

void TButton::Click() noexcept {
    DispatchEvent(onClick_, this);
}

} // namespace classlib
