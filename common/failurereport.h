#pragma once
// Shows a failure that ended a command: a modal error box captioned with the
// application's title, after which the program goes on as before. Called by
// the event dispatch only; commands never catch failures themselves.

#include "common/failure.h"

#include <string_view>

namespace common {

void ShowFailureReport(const Failure& failure);

// For an exception that is not one of our failures: shown by the same rule,
// so that nothing a command throws is lost or leaks into the toolkit.
void ShowFailureReport(std::string_view message);

} // namespace common
