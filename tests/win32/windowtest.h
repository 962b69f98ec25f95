#pragma once
// The fixture of a Win32 window test: the application object set up as the
// program block does it, the main window created from its description,
// shown, active and with focus in its first control; the system windows of
// its controls by name (win32driver.h); and what the tests read
// off them.

#include "boxes.h"
#include "classlib/application.h"
#include "classlib/controls.h"
#include "classlib/form.h"
#include "desk.h"
#include "tests/cases/cases.h"
#include "win32driver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace wintest {

// The control's own window; for a radio group, its selected item (its Tab
// stop).
HWND StopOf(const classlib::TControl& control);

// Waits until `window` is the foreground and active window with the focus
// on one of its controls.
::testing::AssertionResult WaitActive(HWND window);

// Clicks into the box, selects all and types over it.
void TypeInto(HWND edit, std::wstring_view text);
// Through the clipboard: click, Ctrl+A, Ctrl+V (for a tab, or a mebibyte).
void PasteInto(HWND edit, std::wstring_view text);

// The failure report as the program must show it: the caption, the text as
// given (but for the line breaks put into long runs: WithoutInsertedBreaks),
// the stop icon, one OK button, owned by the window and modal.
void ExpectFailureReport(const ShownBox& box, std::wstring_view caption, std::wstring_view text,
                         HWND window);
// The whole box, with its OK button, on its screen.
void ExpectOnScreen(const ShownBox& box);

// The tables' figures are pixels at 96 DPI; a window at `dpi` shows them
// scaled, each figure rounded as MulDiv rounds.
int Scaled(int designed, UINT dpi);

// The window's font and every control's: the face and pixel height of the
// design, scaled to `dpi`.
void ExpectDesignFont(HWND window, const cases::WindowAtStart& look,
                      UINT dpi = USER_DEFAULT_SCREEN_DPI);
// What the window shows behind its controls, and gives its labels.
void ExpectColour(HWND window, cases::Colour colour);
// Sizeable, captioned, of the described client size at `dpi`, with an icon.
void ExpectFrame(HWND window, const cases::WindowAtStart& look, UINT dpi = USER_DEFAULT_SCREEN_DPI);
// Each control of the table where it is designed at `dpi`, showing its
// text; a label at its corner, sized to its caption in the window's font.
void ExpectControlsAtStart(const classlib::TForm& form,
                           std::span<const cases::ControlAtStart> controls,
                           const cases::WindowAtStart& look, bool designFont,
                           UINT dpi = USER_DEFAULT_SCREEN_DPI);
// A label as wide as its caption in the window's font (and a little room for
// a caret at `dpi`), and a line high.
void ExpectFitsCaption(HWND label, UINT dpi = USER_DEFAULT_SCREEN_DPI);

// The size of `text` on one line in the window's font.
SIZE TextExtent(HWND window, std::wstring_view text);

// A name for a window in a failure message.
std::string Describe(HWND window);

// A form made and shown as the program block does it: the application set
// up and titled, the form active with focus in its first control. No C++
// exception may come out of a window procedure while the test runs.
class ShownFormTest : public testing::Test {
protected:
    using Create = std::function<classlib::TForm*(classlib::TApplication&)>;
    void ShowForm(const char* title, const Create& create);
    void TearDown() override;

    HWND Window() const { return WindowOf(*shown_); }
    classlib::TForm* Shown() const { return shown_; }

    Desk desk_;
    classlib::TApplication application_;

private:
    classlib::TForm* shown_ = nullptr;
    int escapedBefore_ = 0;
};

template <class Form> class WindowTest : public ShownFormTest {
protected:
    explicit WindowTest(const char* title) : title_(title) {}

    void SetUp() override {
        ShowForm(title_, [this](classlib::TApplication& application) {
            application.CreateForm(form_);
            return form_;
        });
    }

    HWND Of(const classlib::TControl* control) const { return WindowOf(*control); }
    HWND Named(std::string_view name) const {
        return StopOf(form_->template Control<classlib::TControl>(name));
    }
    static HWND Focused() { return GetFocus(); }

    std::wstring Title() const { return Wide(title_); }

    Form* form_ = nullptr;

private:
    const char* title_;
};

} // namespace wintest
