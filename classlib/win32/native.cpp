/*
 * Reaches the window handles behind the portable form and control types by casting to this back
 * end's classes; a control that is no Child gives null.
 */
#include "classlib/win32/native.h"

#include "classlib/win32/controls.h"
#include "classlib/win32/form.h"

namespace classlib::win32 {

HWND WindowOf(const TForm& form) {
    return static_cast<const Win32Form&>(form.Native()).Handle();
}

HWND WindowOf(const TControl& control) {
    const auto* child = dynamic_cast<const Child*>(&control);
    return child != nullptr ? child->Handle() : nullptr;
}

HWND ItemWindowOf(const TRadioGroup& group, int index) {
    // A group of another class makes this reference cast throw std::bad_cast.
    return dynamic_cast<const RadioGroup&>(group).ItemHandle(index);
}

} // namespace classlib::win32
