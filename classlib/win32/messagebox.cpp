#include "classlib/messagebox.h"

#include "classlib/utf16.h"
#include "classlib/win32/native.h"
#include "classlib/win32/text.h"

#include <algorithm>

#include <windows.h>

namespace classlib {
namespace win32 {
namespace {

// How much of a run's width one unit takes: a tab is expanded.
std::size_t BoxRunWidth(wchar_t unit) noexcept {
    return unit == L'\t' ? kBoxTabWidth : 1;
}

} // namespace

// The system's box ends its text at a NUL, which would cut off the rest of
// the report: a NUL is shown as what cannot be shown.
std::wstring BoxShown(std::string_view text) {
    std::wstring shown = ToWide(ShownText(text));
    std::replace(shown.begin(), shown.end(), L'\0', L'\xFFFD');
    return shown;
}

// Wine's message box breaks lines at blanks only: a longer run without one
// (the ends of a pasted mebibyte) makes the box wider than the screen, with
// its OK button out of reach. Windows may break such a word itself; a break
// of our own fits the box on both. Never inside a surrogate pair.
std::wstring BreakLongRuns(std::wstring_view text) {
    std::wstring shown;
    shown.reserve(text.size() + text.size() / kBoxLongestRun);
    std::size_t run = 0;
    for (std::size_t at = 0; at < text.size();) {
        const wchar_t unit = text[at];
        const bool pair =
            IS_HIGH_SURROGATE(unit) && at + 1 < text.size() && IS_LOW_SURROGATE(text[at + 1]);
        const std::size_t length = pair ? 2 : 1;
        if (unit == L' ' || unit == L'\r' || unit == L'\n') {
            run = 0;
        } else {
            const std::size_t width = pair ? 2 : BoxRunWidth(unit);
            if (run > 0 && run + width > kBoxLongestRun) {
                shown += L'\n';
                run = 0;
            }
            run += width;
        }
        shown.append(text.substr(at, length));
        at += length;
    }
    return shown;
}

} // namespace win32

// The text is passed as text, never as a format. A closed box hands
// activation back, but not always the focus within the window: both are put
// back as they were.
void ShowErrorBox(std::string_view caption, std::string_view text) {
    HWND active = GetActiveWindow();
    HWND focus = GetFocus();
    MessageBoxW(active, win32::BreakLongRuns(win32::BoxShown(BoxText(text))).c_str(),
                win32::BoxShown(caption).c_str(), MB_OK | MB_ICONERROR | MB_APPLMODAL);
    if (active != nullptr && IsWindow(active)) SetActiveWindow(active);
    if (focus != nullptr && IsWindow(focus)) SetFocus(focus);
}

} // namespace classlib
