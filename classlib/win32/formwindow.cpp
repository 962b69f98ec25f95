// The form window's procedure: the boundary between the system and our code,
// which no exception crosses.
#include "classlib/win32/child.h"
#include "classlib/win32/form.h"

#include "common/failurereport.h"

#include <algorithm>
#include <exception>

namespace classlib::win32 {
namespace {

void ReportAtBoundary(const char* what) noexcept {
    try {
        common::ShowFailureReport(what);
    } catch (...) {
        // Nothing is left to report with; the window goes on.
    }
}

} // namespace

LRESULT CALLBACK Win32Form::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
        // The first per-monitor awareness (Windows 10 1607, where the
        // manifest's PerMonitorV2 falls back to it) scales the title bar
        // only when asked; the second does it by itself.
        EnableNonClientDpiScaling(window);
    }
    auto* self = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) {
        try {
            return self->Receive(window, message, wParam, lParam);
        } catch (const std::exception& failure) {
            ReportAtBoundary(failure.what());
        } catch (...) {
            ReportAtBoundary("Unknown failure");
        }
    }
    return DefDlgProcW(window, message, wParam, lParam);
}

LRESULT Win32Form::Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // IDOK and IDCANCEL from Enter and Escape come without a control.
        if (const auto from = reinterpret_cast<HWND>(lParam); from && GetParent(from) == window)
            if (Child* child = Child::Of(from)) child->Notify(HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC: // labels, read-only edits, the group box and its items
    case WM_CTLCOLORDLG: {
        const Colours colours = CurrentColours();
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, colours.text);
        SetBkColor(dc, colours.back);
        return reinterpret_cast<LRESULT>(colours.brush);
    }
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        FollowSystemColours(window);
        break;
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: // themed controls draw their parent's background through it
        return PaintBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_.get());
    case WM_DPICHANGED: {
        // Moved to a screen of another DPI: laid out for it, in the
        // rectangle the system suggests, which keeps the window under the
        // pointer that dragged it.
        LayOutAgain(LOWORD(wParam));
        if (bigIcon_ || smallIcon_) SetIcons();
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_GETDPISCALEDSIZE: {
        // Asked before a move to a screen of another DPI: the exact frame,
        // which the suggested rectangle of WM_DPICHANGED then has.
        *reinterpret_cast<SIZE*>(lParam) = ScaledFrame(static_cast<UINT>(wParam));
        return TRUE;
    }
    case WM_GETMINMAXINFO: {
        // Sized by the user no lower than the model's least client height,
        // nor than the system allows.
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize.y = std::max<LONG>(limits->ptMinTrackSize.y, LeastFrameHeight(dpi_));
        return 0;
    }
    case DM_GETDEFID: // there is no default button
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            RememberFocus(window);
        else
            RestoreFocus(window);
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(window);
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        BeforeDestroy();
        if (main_) PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        (void)window_.release();
        break;
    }
    return DefDlgProcW(window, message, wParam, lParam);
}

// "clBtnFace" is the system's face colour with its button text colour.
// "clWhite" is the system's window colour with its window text colour: white
// in every scheme but a high-contrast or custom one, whose text colour is
// only readable on its own window colour. The colour itself decides, not
// SPI_GETHIGHCONTRAST, which Wine always reports off.
Win32Form::Colours Win32Form::CurrentColours() const noexcept {
    if (model_.colour == FormColour::White)
        return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT),
                GetSysColorBrush(COLOR_WINDOW)};
    return {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT),
            GetSysColorBrush(COLOR_BTNFACE)};
}

LRESULT Win32Form::PaintBackground(HWND window, HDC dc) const {
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, CurrentColours().brush);
    return 1;
}

// The common controls learn of new system colours only from their
// top-level window; then everything is painted again in them.
void Win32Form::FollowSystemColours(HWND window) noexcept {
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

// A top-level window does not keep its focused child across deactivation by
// itself; the form does.
void Win32Form::RememberFocus(HWND window) noexcept {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window, focus)) focus_ = focus;
}

void Win32Form::RestoreFocus(HWND window) noexcept {
    if (focus_ != nullptr && IsWindow(focus_) && IsChild(window, focus_) && IsWindowVisible(focus_))
        SetFocus(focus_);
    else
        FocusFirst(window);
}

// The model's first focus, as Tab would: through the dialog manager, which
// selects all of an edit box. (Not before its controls are made.)
void Win32Form::FocusFirst(HWND window) noexcept {
    const auto first = model_.firstFocus;
    if (!first || *first >= children_.size() || children_[*first] == nullptr) return;
    if (HWND target = children_[*first]->FocusTarget())
        SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
}

void Win32Form::BeforeDestroy() noexcept {
    for (Child* child : children_) child->BeforeDestroy();
}

} // namespace classlib::win32
