#pragma once
// Events of controls and their handlers. A window's description binds an
// event of a control to a handler of the window by name; the window class
// publishes its handlers, and the form resolves every binding when it is
// created.

#include <QObject>

#include <functional>
#include <string_view>

namespace classlib {

// A handler gets the control that raised the event.
using EventHandler = std::function<void(QObject* sender)>;

// A control with events that a description can bind.
class TEventTarget {
public:
    virtual ~TEventTarget() = default;
    // Binds `handler` to the event named as in a description ("OnClick").
    // False if the control has no such event.
    virtual bool SetEventHandler(std::string_view event, EventHandler handler) = 0;

protected:
    TEventTarget() = default;
    TEventTarget(const TEventTarget&) = default;
    TEventTarget& operator=(const TEventTarget&) = default;
};

// Runs a handler for an event that the toolkit delivered. Every failure that
// leaves the handler ends here and is reported, so none reaches the toolkit.
void DispatchEvent(const EventHandler& handler, QObject* sender) noexcept;

} // namespace classlib
