// One step of the message loop, shared by the program's loop and the window
// tests, so that both deliver input the same way.
#include "classlib/win32/native.h"

namespace classlib::win32 {
namespace {

// Tab, the arrow keys, Enter and Escape of a window with the dialog
// manager's window bytes (our forms: see form.h) go to the dialog manager.
bool UsesDialogManager(HWND window) noexcept {
    return GetClassLongPtrW(window, GCL_CBWNDEXTRA) >= DLGWINDOWEXTRA;
}

} // namespace

void DeliverMessage(MSG& message) {
    HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root != nullptr && UsesDialogManager(root) && IsDialogMessageW(root, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace classlib::win32
