#include "common/reporttext.h"

namespace common {

std::string FailureReportText(std::string_view message) {
    std::string text(message);
    // Unsigned, so that bytes of non-ASCII characters count as above ".".
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

} // namespace common
