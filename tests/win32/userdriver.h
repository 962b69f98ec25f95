/*
 * Gives the shared suites one object through which to act on a shown form and read it back. Input
 * aimed at a control first looks up the system window behind it, while `Press` and `Type` take no
 * control and go to whatever has the focus. The reading methods ask the windows afresh at each
 * call and hand text back as UTF-16 units, so the suites need no Win32 types.
 */
#pragma once
// The Win32 back end's user driver (tests/cases/userdriver.h): real input
// through the Desk on the system windows behind a shown form (keys to the
// focus), the error boxes through BoxCatcher.

#include "boxes.h"
#include "classlib/application.h"
#include "classlib/controls.h"
#include "classlib/form.h"
#include "tests/cases/cases.h"
#include "tests/cases/userdriver.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace wintest {

class UserDriver {
public:
    using BoxWatch = BoxCatcher;
    using ShownBox = wintest::ShownBox;

    explicit UserDriver(const classlib::TForm& form);

    static std::u16string Units(std::string_view utf8);
    // WM_SETTEXT and the clipboard both take NUL-terminated text.
    static constexpr const char* kCannotHoldNul = "an EDIT's text ends at a NUL";
    // Changes a text only under Wine, and only a mebibyte of a slow piece: a digit is then
    // repeated 36,864 times, a four-byte character 18,432 times, as it takes two units.
    cases::Text Sized(cases::Text text) const;

    void TypeInto(classlib::TEdit& edit, std::u16string_view text);
    void PutInto(classlib::TEdit& edit, std::u16string_view text);
    void Click(const classlib::TControl& control);
    void ClickItem(const classlib::TRadioGroup& group, int index);
    static void Press(cases::Key key);
    static void Type(std::u16string_view text);
    // An empty result means that no window of this thread has the focus, or that one has it which
    // belongs to no control in the form's model.
    cases::Focus Focused() const;
    std::u16string TextOf(const classlib::TControl& control) const;
    std::u16string SelectedText(classlib::TEdit& edit) const;
    std::vector<int> CheckedItems(const classlib::TRadioGroup& group) const;
    bool IsDefault(const classlib::TControl& control) const;
    static void Settle();
    static int EscapedExceptions();

    static std::u16string TextShown(const ShownBox& box, std::u16string_view report);
    static std::u16string BoxText(const ShownBox& box);
    void ExpectFailureReport(const ShownBox& box, std::u16string_view title,
                             std::u16string_view text) const;
    static bool OwnerTookInput(const ShownBox& box) { return box.ownerEnabled; }
    static void ExpectOnScreen(const ShownBox& box);
    void ExpectFocusOn(const classlib::TControl& control) const;

    static int RunBounded(classlib::TApplication& application);
    static void ExpectStartupErrorBox(const ShownBox& box, std::u16string_view caption,
                                      std::u16string_view text);

private:
    // Not owned: the form must outlive the driver.
    const classlib::TForm* form_;
    // Looked up once, in the constructor, so the form's window must exist by then.
    HWND window_;
};

} // namespace wintest
