#include "classlib/win32/native.h"

#include "classlib/win32/controls.h"
#include "classlib/win32/form.h"

namespace classlib::win32 {

HWND WindowOf(const TForm& form) {
    return static_cast<const Win32Form&>(form.Native()).Handle();
}

HWND WindowOf(const TControl& control) {
    if (const auto* label = dynamic_cast<const Label*>(&control)) return label->Handle();
    if (const auto* edit = dynamic_cast<const Edit*>(&control)) return edit->Handle();
    if (const auto* button = dynamic_cast<const Button*>(&control)) return button->Handle();
    if (const auto* group = dynamic_cast<const RadioGroup*>(&control)) return group->Handle();
    return nullptr;
}

HWND ItemWindowOf(const TRadioGroup& group, int index) {
    return dynamic_cast<const RadioGroup&>(group).ItemHandle(index);
}

} // namespace classlib::win32
