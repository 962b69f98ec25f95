#include "classlib/win32/controls.h"
#include "classlib/win32/text.h"

#include <commctrl.h>

namespace classlib::win32 {
namespace {

constexpr UINT_PTR kNameOnRequest = 1;
constexpr UINT_PTR kKeyFocusSelection = 2;

// The dialog manager selects all of a control it gives the focus to (by Tab,
// Shift+Tab or the window's first focus) when the control asks for it with
// DLGC_HASSETSEL: the box asks as the model says (keyFocusSelectsAll).
LRESULT CALLBACK KeyFocusSelection(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR selectsAll) {
    if (message == WM_GETDLGCODE) {
        const LRESULT code = DefSubclassProc(window, message, wParam, lParam);
        return selectsAll != 0 ? code | DLGC_HASSETSEL : code & ~LRESULT{DLGC_HASSETSEL};
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, KeyFocusSelection, id);
    return DefSubclassProc(window, message, wParam, lParam);
}

// A screen reader, or any client of the accessibility API, asks a window for
// its accessible object with WM_GETOBJECT. The box's name is given at the
// first such request, so a program that no client looks at never brings up
// COM and the annotation service, and its window shows without them. The
// request is then sent again from the top, so that it passes through
// whatever the service attached to the window to answer it.
LRESULT CALLBACK NameOnRequest(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                               DWORD_PTR edit) {
    if (message == WM_GETOBJECT) {
        RemoveWindowSubclass(window, NameOnRequest, id);
        reinterpret_cast<Edit*>(edit)->GiveAccessibleName();
        return SendMessageW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, NameOnRequest, id);
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

Edit::Edit(const ControlModel& model, ChildFactory& factory)
    : TEdit(model.name),
      window_(factory.Create(L"EDIT", ToWide(model.text), WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL,
                             WS_EX_CLIENTEDGE, factory.Scaled(model.place))) {
    Attach(window_);
    // 0 lifts the single-line limit of 32,767 characters to the largest.
    SendMessageW(window_, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(window_, KeyFocusSelection, kKeyFocusSelection,
                      model.keyFocusSelectsAll ? 1 : 0);
    if (!model.accessibleName.empty()) {
        designedName_ = ToWide(model.accessibleName);
        SetWindowSubclass(window_, NameOnRequest, kNameOnRequest,
                          reinterpret_cast<DWORD_PTR>(this));
    }
}

void Edit::GiveAccessibleName() noexcept {
    if (designedName_.empty()) return;
    accessibleName_ = AccessibleName(window_, designedName_);
    designedName_.clear();
}

// No request may reach this control once it is going.
void Edit::BeforeDestroy() noexcept {
    RemoveWindowSubclass(window_, NameOnRequest, kNameOnRequest);
    designedName_.clear();
    accessibleName_ = AccessibleName();
}

std::string Edit::Text() const {
    return ToText(WindowText(window_));
}

// An EDIT's text ends at a NUL: the system takes no length here.
void Edit::SetText(std::string_view text) {
    SetWindowTextW(window_, ToWide(text).c_str());
}

void Edit::Place(const ControlModel& model, const Layout& layout) {
    MoveTo(window_, layout.Scaled(model.place));
}

} // namespace classlib::win32
