#pragma once
// What every control's window has in common: how it is made on its form, and
// how the form's window procedure reaches the control behind it.

#include "classlib/formmodel.h"
#include "classlib/win32/handles.h"

#include <windows.h>

#include <string_view>

namespace classlib::win32 {

class Layout;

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
    // Places the control's windows as the model designs them, at the
    // layout's DPI, once they have the form's font at that DPI.
    virtual void Place(const ControlModel& model, const Layout& layout) = 0;
    // The control's own window; a radio group's frame.
    virtual HWND Handle() const noexcept = 0;
    // The window the keyboard focus goes to: the control's own; a radio
    // group's checked item. Null: none.
    virtual HWND FocusTarget() const noexcept { return Handle(); }

    // The control behind `window`, or null for a window that is none of ours.
    static Child* Of(HWND window) noexcept;

protected:
    Child() = default;
    void Attach(HWND window) noexcept;
};

// Measures text in one font on one device context, held for as long as this
// lives: a form measures all its captions on one.
class TextMeter {
public:
    TextMeter(HWND window, HFONT font);

    // The height of a line of text, in pixels.
    int LineHeight() const noexcept { return lineHeight_; }
    // The width of `text` on one line; "&" is a character like any other.
    int Width(std::wstring_view text) const;

private:
    FontContext context_;
    int lineHeight_ = 0;
};

// A designed figure (pixels at 96 DPI) in the pixels of a window at `dpi`.
inline int Scaled(int designed, UINT dpi) noexcept {
    return MulDiv(designed, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

// Where a form's controls go at one DPI: the designed figures scaled to it,
// and text measured in the form's font at it.
class Layout {
public:
    Layout(HWND form, HFONT font, UINT dpi) : meter_(form, font), dpi_(dpi) {}

    UINT Dpi() const noexcept { return dpi_; }
    int Scaled(int designed) const noexcept { return win32::Scaled(designed, dpi_); }
    Rect Scaled(const Rect& designed) const noexcept {
        return {Scaled(designed.left), Scaled(designed.top), Scaled(designed.width),
                Scaled(designed.height)};
    }
    const TextMeter& Meter() const noexcept { return meter_; }

private:
    TextMeter meter_;
    UINT dpi_;
};

// Moves and sizes a child window to `place`, in its parent's pixels.
void MoveTo(HWND window, const Rect& place) noexcept;

// Makes the child windows of one form, in z-order, which is also the tab
// order, laid out at the form's DPI as they are made. Control IDs start above
// IDOK and IDCANCEL, so the dialog manager's Enter and Escape commands reach
// no control.
class ChildFactory : public Layout {
public:
    ChildFactory(HWND parent, HFONT font, UINT dpi)
        : Layout(parent, font, dpi), parent_(parent), font_(font) {}

    // A window of `windowClass` at `place` (in the form's pixels), in the
    // form's font, placed last in z-order. Throws EStartupError if the system
    // refuses it.
    HWND Create(const wchar_t* windowClass, std::wstring_view text, DWORD style, DWORD exStyle,
                const Rect& place);

private:
    HWND parent_;
    HFONT font_;
    int nextId_ = 100;
};

} // namespace classlib::win32
