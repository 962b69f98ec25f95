#include "classlib/win32/controls.h"
#include "classlib/win32/keypress.h"
#include "classlib/win32/text.h"

#include <windows.h>

#include <commctrl.h>

namespace classlib::win32 {
namespace {

constexpr UINT_PTR kNeverDefault = 1;

// The dialog manager makes a push button the default one when the button
// says it can be (DLGC_UNDEFPUSHBUTTON), and clicks a focused button on Enter
// when it says it is (DLGC_DEFPUSHBUTTON). This one says neither, and keeps
// its plain style whoever sets another.
//
// Each control is a dialog group of its own, inside which the dialog
// manager's arrow keys would go nowhere: the button takes those the key
// rules move the focus with, and moves it as Tab and Shift+Tab do.
LRESULT CALLBACK NeverDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                              DWORD_PTR /*data*/) {
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_BUTTON | (TakesArrow(ControlClass::Button, lParam) ? DLGC_WANTARROWS : 0);
    case WM_KEYDOWN:
        if (const int step = StepOf(ActionOf(ControlClass::Button, wParam)); step != 0) {
            SendMessageW(GetParent(window), WM_NEXTDLGCTL, step < 0, FALSE);
            return 0;
        }
        break;
    case BM_SETSTYLE:
        wParam = BS_PUSHBUTTON;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, NeverDefault, id);
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

Button::Button(const ControlModel& model, ChildFactory& factory)
    : TButton(model.name),
      window_(factory.Create(L"BUTTON", ToWide(model.text), WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON,
                             0, factory.Scaled(model.place))) {
    Attach(window_);
    SetWindowSubclass(window_, NeverDefault, kNeverDefault, 0);
}

std::string Button::Caption() const {
    return ToText(WindowText(window_));
}

void Button::Notify(WORD code) noexcept {
    if (code == BN_CLICKED) Click();
}

void Button::Place(const ControlModel& model, const Layout& layout) {
    MoveTo(window_, layout.Scaled(model.place));
}

} // namespace classlib::win32
