/*
 * Makes a form's child windows, ties them to their control objects, and moves and measures them.
 * Button and Edit call Create, then Attach on the result, after which Of turns a notification's
 * window handle back into the control.
 */
#include "classlib/win32/child.h"

#include "classlib/startuperror.h"

#include <string>

namespace classlib::win32 {

Child* Child::Of(HWND window) noexcept {
    return reinterpret_cast<Child*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Child::Attach(HWND window) noexcept {
    // Stores the address of the Child base, which can differ from the whole control's under
    // multiple inheritance; Of casts back to this same type.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

HWND ChildFactory::Create(const wchar_t* windowClass, std::wstring_view text, DWORD style,
                          DWORD exStyle, const Rect& place) {
    // The view need not end in a NUL, which CreateWindowExW requires.
    const std::wstring caption(text);
    HWND window = CreateWindowExW(
        exStyle, windowClass, caption.c_str(), WS_CHILD | WS_VISIBLE | style, place.left, place.top,
        place.width, place.height, parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId_)),
        GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr)
        throw EStartupError("cannot create a control window (error " +
                            std::to_string(GetLastError()) + ")");
    ++nextId_;
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return window;
}

void MoveTo(HWND window, const Rect& place) noexcept {
    // Z-order is also the tab order, so a move must leave it alone.
    SetWindowPos(window, nullptr, place.left, place.top, place.width, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

TextMeter::TextMeter(HWND window, HFONT font) : context_(window, font) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(context_.Get(), &metrics);
    lineHeight_ = metrics.tmHeight;
}

int TextMeter::Width(std::wstring_view text) const {
    RECT bounds{};
    // DT_CALCRECT draws nothing and only sizes bounds to the text.
    DrawTextW(context_.Get(), text.data(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return bounds.right - bounds.left;
}

} // namespace classlib::win32
