#include "classlib/messagebox.h"

#include "classlib/win32/text.h"

#include <windows.h>

namespace classlib {

// The text is passed as text, never as a format. A closed box hands
// activation back, but not always the focus within the window: both are put
// back as they were.
void ShowErrorBox(std::string_view caption, std::string_view text) {
    HWND active = GetActiveWindow();
    HWND focus = GetFocus();
    MessageBoxW(active, win32::ToWide(BoxText(text)).c_str(), win32::ToWide(caption).c_str(),
                MB_OK | MB_ICONERROR | MB_APPLMODAL);
    if (active != nullptr && IsWindow(active)) SetActiveWindow(active);
    if (focus != nullptr && IsWindow(focus)) SetFocus(focus);
}

} // namespace classlib
