#pragma once
// Events of controls and their handlers. A window's description binds an
// event of a control to a handler of the window by name; the window class
// publishes its handlers, and the form resolves every binding when it is
// created.

#include <functional>

namespace classlib {

class TObject;

// A handler gets the control that raised the event.
using EventHandler = std::function<void(TObject* sender)>;

// Runs a handler for an event that the window system delivered. Every
// failure that leaves the handler ends here and is reported, so none reaches
// the window system: neither toolkit's event delivery can carry one.
void DispatchEvent(const EventHandler& handler, TObject* sender) noexcept;

} // namespace classlib
