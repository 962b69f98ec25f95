/*
 * Runs event handlers behind a catch for every exception type; an empty handler is a no-op. Under
 * noexcept an exception thrown by the reporting itself would terminate the program.
 */
#include "classlib/events.h"

#include "common/failure.h"
#include "common/failurereport.h"

#include <exception>

namespace classlib {

void DispatchEvent(const EventHandler& handler, TObject* sender) noexcept {
    if (!handler) return;
    try {
        handler(sender);
    } catch (const common::Failure& failure) {
        common::ShowFailureReport(failure);
    } catch (const std::exception& failure) {
        common::ShowFailureReport(failure.what());
    } catch (...) {
        common::ShowFailureReport("Unknown failure");
    }
}

} // namespace classlib
