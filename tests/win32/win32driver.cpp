/*
 * Forwards the window lookups to functions of the same names in classlib's Win32 back end, and
 * shows a form through its Native() object.
 */
#include "win32driver.h"

#include "classlib/backend.h"

namespace wintest {

HWND WindowOf(const classlib::TForm& form) {
    return classlib::win32::WindowOf(form);
}

HWND WindowOf(const classlib::TControl& control) {
    return classlib::win32::WindowOf(control);
}

HWND ItemWindowOf(const classlib::TRadioGroup& group, int index) {
    return classlib::win32::ItemWindowOf(group, index);
}

void ShowWindowOf(const classlib::TForm& form) {
    form.Native().Show();
}

} // namespace wintest
