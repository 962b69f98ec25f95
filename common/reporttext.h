#pragma once
// The text a failure report shows for a failure's message. Pure C++, so the
// rule is tested without a display.

#include <string>
#include <string_view>

namespace common {

// The message with a "." appended when it is not empty and its last byte,
// taken as unsigned, sorts after "." ; otherwise the message unchanged. So
// "...value" gets a period and "...(1)" does not.
std::string FailureReportText(std::string_view message);

} // namespace common
