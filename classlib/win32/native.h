#pragma once
// The system windows behind a form and its controls, for tests that drive
// the windows through the Win32 API as a user would.

#include "classlib/controls.h"
#include "classlib/form.h"

#include <windows.h>

namespace classlib::win32 {

HWND WindowOf(const TForm& form);
// A control's own window; for a radio group, its frame.
HWND WindowOf(const TControl& control);
HWND ItemWindowOf(const TRadioGroup& group, int index);

} // namespace classlib::win32
