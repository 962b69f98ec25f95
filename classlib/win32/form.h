#pragma once
// The native window of a form: a top-level window of a class of its own
// whose default procedure is the dialog manager's (DefDlgProcW, with
// DLGWINDOWEXTRA bytes), so that IsDialogMessageW in the message loop gets
// what it asks the window for: WM_NEXTDLGCTL moves the focus the way a dialog
// does (selecting all of an edit box it enters) and DM_GETDEFID finds no
// default button. A plain window would have to answer both itself. The window
// does its own painting, colours, closing and focus keeping.
//
// The designed figures are pixels at 96 DPI: the window scales them to its
// own DPI as it makes its controls, and lays them out again from the
// model when it moves to a screen of another DPI.

#include "classlib/backend.h"
#include "classlib/win32/child.h"
#include "classlib/win32/handles.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace classlib::win32 {

class Win32Form final : public backend::NativeForm {
public:
    explicit Win32Form(const FormModel& model);
    ~Win32Form() override;
    Win32Form(const Win32Form&) = delete;
    Win32Form& operator=(const Win32Form&) = delete;

    TControl* Control(std::string_view name) const override;
    void Show() override;

    HWND Handle() const noexcept { return window_.get(); }

    // Loads the program's icons at the window's DPI and gives them to the
    // window: when it is first shown, and again when the DPI changes.
    void SetIcons();

private:
    void CreateControls();
    void FitToDpi(UINT dpi);
    void LayOutAgain(UINT dpi);
    SIZE ScaledFrame(UINT dpi) const;
    int LeastFrameHeight(UINT dpi) const;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The system's colours of the window's background and its labels' text,
    // read as they are painted, so that a change of them shows at once.
    struct Colours {
        COLORREF back;
        COLORREF text;
        HBRUSH brush; // a system brush: not ours to free
    };
    Colours CurrentColours() const noexcept;
    LRESULT PaintBackground(HWND window, HDC dc) const;
    void FollowSystemColours(HWND window) noexcept;
    void RememberFocus(HWND window) noexcept;
    void RestoreFocus(HWND window) noexcept;
    void FocusFirst(HWND window) noexcept;
    void BeforeDestroy() noexcept;

    // The TForm's, which outlives its native window.
    const FormModel& model_;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    UniqueFont font_; // the design font at dpi_
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
    // Declared before the window so that they outlive it: the window's last
    // messages may still reach them.
    std::vector<std::unique_ptr<TControl>> owned_;
    std::map<std::string, TControl*, std::less<>> controls_;
    std::vector<Child*> children_; // the controls in the model's order
    UniqueWindow window_;
    HWND focus_ = nullptr; // the child that had the focus when we were deactivated
    bool main_ = false;
};

} // namespace classlib::win32
