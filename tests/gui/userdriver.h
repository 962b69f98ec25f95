/*
 * Gives the shared test bodies, which take the driver as a template argument, one set of names for
 * acting on a Qt window and checking it. Signatures use neutral texts, keys and controls, so those
 * bodies need no Qt types of their own. A test makes a driver for a form, acts through it, then
 * inspects the controls or the boxes that its BoxWatch recorded.
 */
#pragma once
// The Qt back end's user driver (tests/cases/userdriver.h): QTest's clicks
// and keys on the widgets behind a shown form (keys to the focused one), the
// message boxes through MessageBoxCloser.

#include "classlib/application.h"
#include "classlib/controls.h"
#include "classlib/form.h"
#include "guitest.h"
#include "tests/cases/cases.h"
#include "tests/cases/userdriver.h"

#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

namespace guitest {

// Members that need no window are static, so start-up tests can pass the type alone, without a
// form.
class UserDriver {
public:
    using BoxWatch = MessageBoxCloser;
    using ShownBox = guitest::ShownBox;

    explicit UserDriver(const classlib::TForm& form);

    static std::u16string Units(std::string_view utf8);
    // A QLineEdit holds any UTF-16 text, NUL included.
    static constexpr const char* kCannotHoldNul = nullptr;
    // Texts go in at full length, since the edit needs no shortened version of a row.
    cases::Text Sized(const cases::Text& text) const { return text; }

    void TypeInto(classlib::TEdit& edit, std::u16string_view text);
    void PutInto(classlib::TEdit& edit, std::u16string_view text);
    void Click(const classlib::TControl& control);
    void ClickItem(const classlib::TRadioGroup& group, int index);
    void Press(cases::Key key);
    // Goes to the focused widget, unlike TypeInto, which names its edit.
    void Type(std::u16string_view text);
    cases::Focus Focused() const;
    std::u16string TextOf(const classlib::TControl& control) const;
    std::u16string SelectedText(classlib::TEdit& edit) const;
    std::vector<int> CheckedItems(const classlib::TRadioGroup& group) const;
    bool IsDefault(const classlib::TControl& control) const;
    static void Settle();
    static int EscapedExceptions();

    static std::u16string TextShown(const ShownBox& box, std::u16string_view report);
    static std::u16string BoxText(const ShownBox& box) { return box.text.toStdU16String(); }
    void ExpectFailureReport(const ShownBox& box, std::u16string_view title,
                             std::u16string_view text) const;
    static bool OwnerTookInput(const ShownBox& box);
    static void ExpectOnScreen(const ShownBox& box);
    void ExpectFocusOn(const classlib::TControl& control) const;

    static int RunBounded(classlib::TApplication& application);
    static void ExpectStartupErrorBox(const ShownBox& box, std::u16string_view caption,
                                      std::u16string_view text);

private:
    // Neither pointer is owned: the form and its window must outlive the driver.
    const classlib::TForm* form_;
    QWidget* window_;
};

} // namespace guitest
