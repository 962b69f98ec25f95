#include "classlib/backend.h"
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

// What belongs to the character before it: the marks of the combining
// blocks, variation selectors, the joiner, skin-tone modifiers and tags.
bool ExtendsCharacter(char32_t code) noexcept {
    const auto in = [code](char32_t first, char32_t last) { return code >= first && code <= last; };
    return in(0x0300, 0x036F) || in(0x1AB0, 0x1AFF) || in(0x1DC0, 0x1DFF) || in(0x20D0, 0x20FF) ||
           in(0xFE00, 0xFE0F) || in(0xFE20, 0xFE2F) || code == 0x200D || in(0x1F3FB, 0x1F3FF) ||
           in(0xE0020, 0xE007F) || in(0xE0100, 0xE01EF);
}

bool IsRegionalIndicator(char32_t code) noexcept {
    return code >= 0x1F1E6 && code <= 0x1F1FF;
}

// Where a break may go before `code`: not inside what shows as one
// character (a mark on its base, a joined sequence, a flag's pair).
struct BreakPoints {
    char32_t previous = 0;
    std::size_t regionalIndicators = 0; // in a row just before

    bool AllowedBefore(char32_t code) const noexcept {
        if (ExtendsCharacter(code) || previous == 0x200D) return false;
        return !(IsRegionalIndicator(code) && regionalIndicators % 2 == 1);
    }
    void Pass(char32_t code) noexcept {
        regionalIndicators = IsRegionalIndicator(code) ? regionalIndicators + 1 : 0;
        previous = code;
    }
};

} // namespace

// The system's box ends its text at a NUL, which would cut off the rest of
// the report: a NUL is shown as what cannot be shown.
std::wstring BoxShown(std::string_view text) {
    std::wstring shown = ToWide(text);
    std::replace(shown.begin(), shown.end(), L'\0', L'\xFFFD');
    return shown;
}

// Wine's message box breaks lines at blanks only: a longer run without one
// (the ends of a pasted mebibyte) makes the box wider than the screen, with
// its OK button out of reach. Windows may break such a word itself; a break
// of our own fits the box on both. Never inside a surrogate pair, nor
// inside what shows as one character.
std::wstring BreakLongRuns(std::wstring_view text) {
    std::wstring shown;
    shown.reserve(text.size() + text.size() / kBoxLongestRun);
    std::size_t run = 0;
    BreakPoints points;
    for (std::size_t at = 0; at < text.size();) {
        const wchar_t unit = text[at];
        const bool pair =
            IS_HIGH_SURROGATE(unit) && at + 1 < text.size() && IS_LOW_SURROGATE(text[at + 1]);
        const std::size_t length = pair ? 2 : 1;
        const char32_t code =
            pair ? 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[at + 1]} - 0xDC00)
                 : char32_t{unit};
        if (unit == L' ' || unit == L'\r' || unit == L'\n') {
            run = 0;
        } else {
            const std::size_t width = pair ? 2 : BoxRunWidth(unit);
            if (run > 0 && run + width > kBoxLongestRun && points.AllowedBefore(code)) {
                shown += L'\n';
                run = 0;
            }
            run += width;
        }
        points.Pass(code);
        shown.append(text.substr(at, length));
        at += length;
    }
    return shown;
}

} // namespace win32

// The text is passed as text, never as a format. A closed box hands
// activation back, but not always the focus within the window: both are put
// back as they were.
void backend::ShowNativeErrorBox(std::string_view caption, std::string_view text) {
    HWND active = GetActiveWindow();
    HWND focus = GetFocus();
    MessageBoxW(active, win32::BreakLongRuns(win32::BoxShown(text)).c_str(),
                win32::BoxShown(caption).c_str(), MB_OK | MB_ICONERROR | MB_APPLMODAL);
    if (active != nullptr && IsWindow(active)) SetActiveWindow(active);
    if (focus != nullptr && IsWindow(focus)) SetFocus(focus);
}

} // namespace classlib
