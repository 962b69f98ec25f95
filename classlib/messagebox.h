#pragma once
// The modal error box. It is owned by the active window, shows its text as
// plain text (typed text is never read as markup) and, once closed, gives
// activation and keyboard focus back to where they were: not every platform
// does that for a closed modal box by itself.

#include <string_view>

namespace classlib {

// Returns when the user has closed the box with its one OK button. A text
// too long or with too many lines for a screen is shown by its start and its
// end around an ellipsis; the caller's text itself is not changed.
void ShowErrorBox(std::string_view caption, std::string_view text);

} // namespace classlib
