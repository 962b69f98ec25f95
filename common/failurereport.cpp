/*
 * Builds the report text from a failure's message and shows it in an error box; without an
 * application object the caption is empty.
 */
#include "common/failurereport.h"

#include "classlib/application.h"
#include "classlib/messagebox.h"
#include "common/reporttext.h"

#include <string>

namespace common {

void ShowFailureReport(const Failure& failure) {
    ShowFailureReport(failure.Message());
}

void ShowFailureReport(std::string_view message) {
    const classlib::TApplication* application = classlib::Application();
    const std::string caption = application != nullptr ? application->Title() : std::string();
    classlib::ShowErrorBox(caption, FailureReportText(message));
}

} // namespace common
