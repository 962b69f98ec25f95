// The window's key rules (classlib/keys.h), which every back end carries
// out natively: what a key does where the focus is, where a move lands,
// and what a keyboard focus selects.

#include "classlib/keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using classlib::ControlClass;
using classlib::Key;
using classlib::KeyAction;
using classlib::KeyPress;

struct KeyCase {
    const char* name;
    ControlClass focused;
    KeyPress press;
    KeyAction action;
};

void PrintTo(const KeyCase& row, std::ostream* out) {
    *out << row.name;
}

class KeyRules : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyRules, DecideWhatTheKeyDoes) {
    const KeyCase& row = GetParam();
    EXPECT_EQ(classlib::ActionOf(row.focused, row.press), row.action);
}

constexpr KeyPress Plain(Key key) {
    return {key, false, false};
}
constexpr KeyPress Shifted(Key key) {
    return {key, true, false};
}
constexpr KeyPress Command(Key key) {
    return {key, false, true};
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeyRules,
    testing::Values(
        // Tab and Shift+Tab go round the tab stops from every control.
        KeyCase{"TabFromAnEditGoesOn", ControlClass::Edit, Plain(Key::Tab), KeyAction::FocusNext},
        KeyCase{"ShiftTabFromAnEditGoesBack", ControlClass::Edit, Shifted(Key::Tab),
                KeyAction::FocusPrevious},
        KeyCase{"TabFromAButtonGoesOn", ControlClass::Button, Plain(Key::Tab),
                KeyAction::FocusNext},
        KeyCase{"ShiftTabFromAGroupGoesBack", ControlClass::RadioGroup, Shifted(Key::Tab),
                KeyAction::FocusPrevious},
        // On a push button the arrows move the focus as Tab does, Shift or no
        // Shift, whatever the window's direction.
        KeyCase{"DownOnAButtonGoesOn", ControlClass::Button, Plain(Key::Down),
                KeyAction::FocusNext},
        KeyCase{"RightOnAButtonGoesOn", ControlClass::Button, Plain(Key::Right),
                KeyAction::FocusNext},
        KeyCase{"UpOnAButtonGoesBack", ControlClass::Button, Plain(Key::Up),
                KeyAction::FocusPrevious},
        KeyCase{"LeftOnAButtonGoesBack", ControlClass::Button, Plain(Key::Left),
                KeyAction::FocusPrevious},
        KeyCase{"ShiftDownOnAButtonStillGoesOn", ControlClass::Button, Shifted(Key::Down),
                KeyAction::FocusNext},
        // In a group they move the selection instead.
        KeyCase{"DownInAGroupSelectsTheNext", ControlClass::RadioGroup, Plain(Key::Down),
                KeyAction::SelectNext},
        KeyCase{"RightInAGroupSelectsTheNext", ControlClass::RadioGroup, Plain(Key::Right),
                KeyAction::SelectNext},
        KeyCase{"UpInAGroupSelectsThePrevious", ControlClass::RadioGroup, Plain(Key::Up),
                KeyAction::SelectPrevious},
        KeyCase{"LeftInAGroupSelectsThePrevious", ControlClass::RadioGroup, Plain(Key::Left),
                KeyAction::SelectPrevious},
        // In an edit box they move the caret, natively.
        KeyCase{"LeftInAnEditIsTheCaret", ControlClass::Edit, Plain(Key::Left), KeyAction::Native},
        KeyCase{"ShiftRightInAnEditIsTheCaret", ControlClass::Edit, Shifted(Key::Right),
                KeyAction::Native},
        // No default or cancel button: Enter and Escape click nothing.
        KeyCase{"EnterOnAButtonClicksNothing", ControlClass::Button, Plain(Key::Enter),
                KeyAction::Nothing},
        KeyCase{"EscapeOnAButtonClicksNothing", ControlClass::Button, Plain(Key::Escape),
                KeyAction::Nothing},
        KeyCase{"ShiftEnterOnAButtonClicksNothing", ControlClass::Button, Shifted(Key::Enter),
                KeyAction::Nothing},
        KeyCase{"EnterInAnEditBreaksNoLine", ControlClass::Edit, Plain(Key::Enter),
                KeyAction::Nothing},
        KeyCase{"EnterInAGroupClicksNothing", ControlClass::RadioGroup, Plain(Key::Enter),
                KeyAction::Nothing},
        // Shortcuts are the platform's, and so is every key on a label.
        KeyCase{"CtrlTabIsThePlatforms", ControlClass::Edit, Command(Key::Tab), KeyAction::Native},
        KeyCase{"CtrlDownOnAButtonIsThePlatforms", ControlClass::Button, Command(Key::Down),
                KeyAction::Native},
        KeyCase{"CtrlDownInAGroupIsThePlatforms", ControlClass::RadioGroup, Command(Key::Down),
                KeyAction::Native},
        KeyCase{"CtrlEnterOnAButtonIsThePlatforms", ControlClass::Button, Command(Key::Enter),
                KeyAction::Native},
        KeyCase{"TabOnALabelIsThePlatforms", ControlClass::Label, Plain(Key::Tab),
                KeyAction::Native},
        KeyCase{"LeftOnALabelIsThePlatforms", ControlClass::Label, Plain(Key::Left),
                KeyAction::Native}),
    [](const auto& info) { return std::string(info.param.name); });

// A move lands round either end, among tab stops as among items.
struct WrapCase {
    const char* name;
    int index;
    int step;
    int count;
    int landing;
};

void PrintTo(const WrapCase& row, std::ostream* out) {
    *out << row.name;
}

class Moves : public testing::TestWithParam<WrapCase> {};

TEST_P(Moves, LandRoundEitherEnd) {
    const WrapCase& row = GetParam();
    EXPECT_EQ(classlib::Wrapped(row.index, row.step, row.count), row.landing);
}

INSTANTIATE_TEST_SUITE_P(Rows, Moves,
                         testing::Values(WrapCase{"OnInside", 0, +1, 3, 1},
                                         WrapCase{"BackInside", 2, -1, 3, 1},
                                         WrapCase{"OnPastTheLastToTheFirst", 2, +1, 3, 0},
                                         WrapCase{"BackPastTheFirstToTheLast", 0, -1, 3, 2},
                                         WrapCase{"OneItemStaysPut", 0, +1, 1, 0},
                                         WrapCase{"FromNoneOnToTheFirst", -1, +1, 2, 0},
                                         WrapCase{"NothingToLandOn", 0, +1, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyFocus, SelectsAllOfAnEditBoxOnly) {
    EXPECT_TRUE(classlib::KeyFocusSelectsAll(ControlClass::Edit));
    EXPECT_FALSE(classlib::KeyFocusSelectsAll(ControlClass::Label));
    EXPECT_FALSE(classlib::KeyFocusSelectsAll(ControlClass::Button));
    EXPECT_FALSE(classlib::KeyFocusSelectsAll(ControlClass::RadioGroup));
}

} // namespace
