#pragma once
// What a user does to a window and sees of it, as the shared test bodies of
// tests/cases ask each back end for it: type, paste, click, press a key,
// read, where the keyboard focus is, the error boxes a command opens (each
// read while it is up, then closed as a user closes it), whether the window
// took input while a box was up, settle.
// Each back end's window tests implement it once (tests/gui/userdriver.h,
// tests/win32/userdriver.h, tests/wayland/waylanddriver.h). Texts are UTF-16 units, as both back
// ends hold them, so that a lone surrogate is a text like any other.

#include "classlib/application.h"
#include "classlib/controls.h"
#include "tests/cases/cases.h"

#include <concepts>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cases {

// A key of the keyboard rules, as a user presses it. Enter is the main
// keyboard's, KeypadEnter the numeric keypad's.
enum class Key { Tab, ShiftTab, Enter, KeypadEnter, Escape, Space, Up, Down, Left, Right };

inline constexpr const char* kKeyNames[] = {"Tab",   "ShiftTab", "Enter", "KeypadEnter", "Escape",
                                            "Space", "Up",       "Down",  "Left",        "Right"};

inline void PrintTo(Key key, std::ostream* out) {
    *out << kKeyNames[static_cast<int>(key)];
}

// Where the keyboard focus is in the window: on a control, by the name the
// description gives it, and on a radio group's item, the group and the item.
// No control of the window (the focus elsewhere, or nowhere): both empty.
struct Focus {
    std::string control;
    int item = -1;
    friend bool operator==(const Focus&, const Focus&) = default;
};

inline void PrintTo(const Focus& focus, std::ostream* out) {
    if (focus.control.empty()) {
        *out << "(no control)";
        return;
    }
    *out << focus.control;
    if (focus.item >= 0) *out << " item " << focus.item;
}

template <class Driver>
concept UserDriver = requires(Driver& driver, const Driver& shown, classlib::TEdit& edit,
                              const classlib::TControl& control, std::u16string_view text,
                              const typename Driver::ShownBox& box, const Text& row,
                              classlib::TApplication& application, Key key,
                              const classlib::TRadioGroup& group) {
    // While one lives, every box that opens is read and closed; Boxes()
    // lists what each showed, in order, and Count() how many there were.
    typename Driver::BoxWatch;
    { std::declval<const typename Driver::BoxWatch&>().Count() } -> std::same_as<std::size_t>;
    {
        std::declval<const typename Driver::BoxWatch&>().Boxes()[0]
        } -> std::convertible_to<const typename Driver::ShownBox&>;
    // A text of the tables (UTF-8) as the back end holds it.
    { Driver::Units(std::string_view{}) } -> std::same_as<std::u16string>;
    // Where an edit box cannot hold a NUL, why; else null.
    { Driver::kCannotHoldNul } -> std::convertible_to<const char*>;
    // A row's long text as this system can take it in reasonable time.
    { shown.Sized(row) } -> std::same_as<Text>;

    driver.TypeInto(edit, text);
    // As a user puts in what the keyboard cannot type: a tab, a line break,
    // a mebibyte.
    driver.PutInto(edit, text);
    driver.Click(control);
    // A click on a radio group's item.
    driver.ClickItem(group, 0);
    // A key pressed and released where the focus is, delivered before it
    // returns; and text typed there, a key a character.
    driver.Press(key);
    driver.Type(text);
    { shown.Focused() } -> std::same_as<Focus>;
    { shown.TextOf(control) } -> std::same_as<std::u16string>;
    // What of an edit box's text is selected.
    { shown.SelectedText(edit) } -> std::same_as<std::u16string>;
    // The items of a group the window shows checked, in order.
    { shown.CheckedItems(group) } -> std::same_as<std::vector<int>>;
    // Whether a button is the window's default one, which Enter clicks.
    { shown.IsDefault(control) } -> std::same_as<bool>;
    Driver::Settle();
    // C++ exceptions that came out into the toolkit's loop so far.
    { Driver::EscapedExceptions() } -> std::same_as<int>;

    // The text of a box as the report reads it (a back end may have put line
    // breaks into long runs, which this checks and takes out again).
    { Driver::TextShown(box, text) } -> std::same_as<std::u16string>;
    // The text of a box exactly as it showed it.
    { Driver::BoxText(box) } -> std::same_as<std::u16string>;
    // The failure report as the program shows it: caption, text, the stop
    // icon, one OK button, owned by the window, and whatever else this back
    // end can tell of it.
    shown.ExpectFailureReport(box, text, text);
    // Whether the window took input while the box was up (it must not).
    { Driver::OwnerTookInput(box) } -> std::same_as<bool>;
    // The whole box with its OK button on its screen.
    Driver::ExpectOnScreen(box);
    // The focus is back on the control, in the active window, which takes
    // input again.
    shown.ExpectFocusOn(control);

    // Run(), ended with another status by a bound of some seconds should it
    // enter the event loop.
    { Driver::RunBounded(application) } -> std::same_as<int>;
    // A start-up error's box, which has no window to be owned by: caption,
    // text, the stop icon, one OK button.
    Driver::ExpectStartupErrorBox(box, text, text);
};

} // namespace cases
