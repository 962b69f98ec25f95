#pragma once
// What every control's window has in common: how it is made on its form, and
// how the form's window procedure reaches the control behind it.

#include "classlib/description.h"

#include <windows.h>

#include <string_view>

namespace classlib::win32 {

// The control behind a child window, stored in the window's user data so
// that the form passes each notification to its control.
class Child {
public:
    virtual ~Child() = default;
    // A notification code from WM_COMMAND (BN_CLICKED, say) that one of the
    // control's windows sent the form. Nothing may leave it.
    virtual void Notify(WORD /*code*/) noexcept {}
    // The form's window is about to be destroyed, its children still alive.
    virtual void BeforeDestroy() noexcept {}

    // The control behind `window`, or null for a window that is none of ours.
    static Child* Of(HWND window) noexcept;

protected:
    Child() = default;
    void Attach(HWND window) noexcept;
};

// Makes the child windows of one form, in z-order, which is also the tab
// order. Control IDs start above IDOK and IDCANCEL, so the dialog manager's
// Enter and Escape commands reach no control.
class ChildFactory {
public:
    ChildFactory(HWND parent, HFONT font) : parent_(parent), font_(font) {}

    // A window of `windowClass` at `place`, in the form's font, placed last
    // in z-order. Throws EStartupError if the system refuses it.
    HWND Create(const wchar_t* windowClass, std::wstring_view text, DWORD style, DWORD exStyle,
                const Rect& place);
    HFONT Font() const noexcept { return font_; }

private:
    HWND parent_;
    HFONT font_;
    int nextId_ = 100;
};

// The height of a line of text in `font`, in pixels.
int LineHeight(HWND window, HFONT font);
// The size of `text` on one line in `font`; "&" is a character like any other.
SIZE TextSize(HWND window, HFONT font, std::wstring_view text);

} // namespace classlib::win32
