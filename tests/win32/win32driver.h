#pragma once
// The Win32 back end as the window tests reach it: the system windows
// behind a form and its controls, the program's message step, the error
// box's text rules, and the back end's handle owners and screen-reader
// annotation. Only this pair of files names the back end's own headers, so
// a change there touches the tests here alone.

#include "classlib/controls.h"
#include "classlib/form.h"
#include "classlib/win32/accessible.h"
#include "classlib/win32/handles.h"
#include "classlib/win32/native.h"

#include <windows.h>

namespace wintest {

HWND WindowOf(const classlib::TForm& form);
// A control's own window; for a radio group, its frame.
HWND WindowOf(const classlib::TControl& control);
HWND ItemWindowOf(const classlib::TRadioGroup& group, int index);

// Shows the form's window as the program block does.
void ShowWindowOf(const classlib::TForm& form);

// The program's one step of its message loop, and the error box's text.
using classlib::win32::BreakLongRuns;
using classlib::win32::DeliverMessage;
using classlib::win32::kBoxLongestRun;
using classlib::win32::kBoxTabWidth;

using classlib::win32::AccessibleName;
using classlib::win32::ComApartment;
using classlib::win32::DeleteGdiObject;
using classlib::win32::UniqueHandle;
using classlib::win32::UniqueIcon;
using classlib::win32::UniqueWindow;

} // namespace wintest
