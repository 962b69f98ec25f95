#pragma once
// Our texts are bytes; the system's are UTF-16 (wchar_t is 16 bits here).
// Every crossing between the two goes through here and the one conversion
// of utf16.h, so a text read from a control and written back is unchanged,
// lone surrogates included, as on every other back end.

#include "classlib/utf16.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace classlib::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the system's text is UTF-16");

inline std::wstring ToWide(std::string_view text) {
    const std::u16string units = TextToUtf16(text);
    return std::wstring(units.begin(), units.end());
}

inline std::string ToText(std::wstring_view text) {
    return Utf16ToText(std::u16string(text.begin(), text.end()));
}

// A window's text, whatever its length.
inline std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

} // namespace classlib::win32
