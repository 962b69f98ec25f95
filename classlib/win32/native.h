#pragma once
// The system windows behind a form and its controls, and the message loop's
// one step, for tests that drive the windows through the Win32 API as a user
// would.

#include "classlib/controls.h"
#include "classlib/form.h"

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace classlib::win32 {

HWND WindowOf(const TForm& form);
// A control's own window; for a radio group, its frame.
HWND WindowOf(const TControl& control);
HWND ItemWindowOf(const TRadioGroup& group, int index);

// One step of the program's message loop for a message taken from the
// queue: a window with the dialog manager's window bytes (a form) gets Tab,
// the arrow keys, Enter and Escape through IsDialogMessageW first; anything
// else is translated and dispatched.
void DeliverMessage(MSG& message);

// A shown text (ShowErrorBox's) as the system's box can take it: NULs as
// U+FFFD, since the box ends its text at a NUL.
std::wstring BoxShown(std::string_view text);

// What the system's box is given of a shown text: the text, with a line
// break put into every run without a blank or line break that is longer than
// kBoxLongestRun UTF-16 units (a tab counting kBoxTabWidth, as the box
// expands it), never between the two halves of a surrogate pair nor before
// a combining mark, a variation selector, a joiner or what it joins, or the
// second of a flag's two regional indicators. 48 of
// Tahoma's widest characters at 8 points, or of full-width ideographs, keep
// the box well inside a screen 1024 pixels wide.
inline constexpr std::size_t kBoxLongestRun = 48;
inline constexpr std::size_t kBoxTabWidth = 8;
std::wstring BreakLongRuns(std::wstring_view text);

} // namespace classlib::win32
