#pragma once
// The modal error box: what it shows is decided here (errorbox.cpp), once;
// each back end shows it (backend::ShowNativeErrorBox). It is owned by the
// active window, shows its text as plain text (typed text is never read as
// markup) and, once closed, gives activation and keyboard focus back to where
// they were: not every platform does that for a closed modal box by itself.

#include <string>
#include <string_view>

namespace classlib {

// Returns when the user has closed the box with its one OK button; where the
// platform cannot wait inside an event (a page), once the box is open and
// modal, so that nothing else can be reached until it is closed. Either way
// the event dispatch does nothing after it. A text
// too long or with too many lines for a screen is shown as BoxText gives it,
// and a carried lone surrogate (utf16.h) as U+FFFD, in caption and text
// alike; the caller's text itself is not changed.
void ShowErrorBox(std::string_view caption, std::string_view text);

// What a box shows of `text` (UTF-8): the text itself when its first and
// last 120 characters, each with at most 3 line breaks, cover all of it;
// otherwise just those two ends around "…". A character is never cut in two.
// So a box fits on any screen and is laid out at once, however much was
// pasted.
std::string BoxText(std::string_view text);

} // namespace classlib
