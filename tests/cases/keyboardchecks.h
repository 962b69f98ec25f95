#pragma once
// The keyboard's rules as the window tests of every back end check them,
// one body each over its user driver (userdriver.h): the way round the Tab
// stops and back, Enter and Escape on every stop, an arrow on a button, and
// what a focus from the keyboard selects. Where the focus must go comes from
// the window's model (classlib/formmodel.h), which every back end is built
// from: its tab order, its first focus, which controls select all.

#include "classlib/controls.h"
#include "classlib/form.h"
#include "classlib/formmodel.h"
#include "tests/cases/cases.h"
#include "tests/cases/userdriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cases {

// The names of the model's tab stops, first stop first.
inline std::vector<std::string_view> TabOrderOf(const classlib::TForm& form) {
    const classlib::FormModel& model = form.Model();
    std::vector<std::string_view> order;
    for (const std::size_t stop : model.tabOrder) order.push_back(model.controls[stop].name);
    return order;
}

// Where Tab stops for a control: on the control, or on a group's selected
// item.
inline Focus StopOf(const classlib::TForm& form, std::string_view name) {
    const auto& control = form.Control<classlib::TControl>(name);
    if (const auto* group = dynamic_cast<const classlib::TRadioGroup*>(&control))
        return {std::string(name), group->ItemIndex()};
    return {std::string(name)};
}

// Whether a focus from the keyboard selects all of the control's text.
inline bool KeyFocusSelectsAll(const classlib::TForm& form, std::string_view name) {
    const classlib::ControlModel* control = form.Model().Find(name);
    return control != nullptr && control->keyFocusSelectsAll;
}

constexpr Key KeyOf(Arrow arrow) {
    switch (arrow) {
    case Arrow::Up:
        return Key::Up;
    case Arrow::Down:
        return Key::Down;
    case Arrow::Left:
        return Key::Left;
    case Arrow::Right:
        return Key::Right;
    }
    return Key::Tab;
}

// Tab until the focus is on the stop of `name`, once round at the most.
template <UserDriver Driver>
void TabTo(Driver& driver, const classlib::TForm& form, std::string_view name) {
    const Focus stop = StopOf(form, name);
    for (std::size_t i = 0; i < form.Model().tabOrder.size() && driver.Focused() != stop; ++i)
        driver.Press(Key::Tab);
    ASSERT_EQ(driver.Focused(), stop) << "Tab never reached it";
}

// From the first stop Tab goes round every stop in the model's order, back
// to the first, and Shift+Tab goes back to the last.
template <UserDriver Driver>
void ExpectTabVisitsEveryStopAndBack(Driver& driver, const classlib::TForm& form) {
    const std::vector<std::string_view> order = TabOrderOf(form);
    ASSERT_FALSE(order.empty());
    ASSERT_EQ(driver.Focused(), StopOf(form, order[0]));
    for (std::size_t i = 1; i <= order.size(); ++i) {
        driver.Press(Key::Tab);
        EXPECT_EQ(driver.Focused(), StopOf(form, order[i % order.size()])) << "Tab number " << i;
    }
    driver.Press(Key::ShiftTab);
    EXPECT_EQ(driver.Focused(), StopOf(form, order.back()));
}

// With the boxes filled so that a command would change what the window
// shows (`ready`: box and text), Enter (both keys) and Escape on each stop
// Tab reaches change no text, leave the focus where it was and make no
// button the default one. A group's items are left out: they take the
// arrows.
template <UserDriver Driver>
void ExpectEnterAndEscapeRunNothing(
    Driver& driver, const classlib::TForm& form,
    std::span<const std::pair<std::string_view, std::string_view>> ready) {
    for (const auto& [name, text] : ready)
        driver.TypeInto(form.Control<classlib::TEdit>(name), Driver::Units(text));
    const auto textsShown = [&] {
        std::vector<std::u16string> texts;
        for (const classlib::ControlModel& control : form.Model().controls) {
            const auto& shown = form.Control<classlib::TControl>(control.name);
            if (dynamic_cast<const classlib::TLabel*>(&shown) != nullptr ||
                dynamic_cast<const classlib::TEdit*>(&shown) != nullptr)
                texts.push_back(driver.TextOf(shown));
        }
        return texts;
    };
    const std::vector<std::u16string> before = textsShown();
    const std::vector<std::string_view> order = TabOrderOf(form);
    ASSERT_FALSE(order.empty());

    typename Driver::BoxWatch boxes;
    ASSERT_NO_FATAL_FAILURE(TabTo(driver, form, order[0]));
    for (const std::string_view name : order) {
        const Focus stop = StopOf(form, name);
        ASSERT_EQ(driver.Focused(), stop) << "not reached by Tab";
        if (stop.item < 0) {
            for (const Key key : {Key::Enter, Key::KeypadEnter, Key::Escape}) driver.Press(key);
            Driver::Settle();
            EXPECT_EQ(textsShown(), before) << name;
            EXPECT_EQ(driver.Focused(), stop) << name;
        }
        driver.Press(Key::Tab);
    }
    EXPECT_EQ(boxes.Count(), 0u);
    for (const classlib::ControlModel& control : form.Model().controls)
        EXPECT_FALSE(driver.IsDefault(form.Control<classlib::TControl>(control.name)))
            << control.name << " became the default button";
}

// An arrow on the row's button, reached by Tab from the first stop, moves
// the focus as Tab (Down, Right) or Shift+Tab (Up, Left) does, and an edit
// box reached so selects all, as by Tab.
template <UserDriver Driver>
void ExpectArrowMovesTheFocusAsTabDoes(Driver& driver, const classlib::TForm& form,
                                       const ButtonArrowCase& row) {
    const std::vector<std::string_view> order = TabOrderOf(form);
    const auto from = std::find(order.begin(), order.end(), row.from);
    ASSERT_NE(from, order.end()) << row.from << " is no tab stop";
    const bool onward = row.key == Arrow::Down || row.key == Arrow::Right;
    const std::size_t at = static_cast<std::size_t>(from - order.begin());
    const std::size_t next = (at + (onward ? 1 : order.size() - 1)) % order.size();
    ASSERT_EQ(order[next], row.to) << "the row goes elsewhere than Tab would";

    ASSERT_EQ(driver.Focused(), StopOf(form, order[0]));
    ASSERT_NO_FATAL_FAILURE(TabTo(driver, form, row.from));
    driver.Press(KeyOf(row.key));
    EXPECT_EQ(driver.Focused(), StopOf(form, row.to));
    if (KeyFocusSelectsAll(form, row.to)) {
        auto& edit = form.Control<classlib::TEdit>(row.to);
        EXPECT_EQ(driver.SelectedText(edit), driver.TextOf(edit));
    }
}

// The first focus, the model's, selects all of its box: typing at once
// replaces the text.
template <UserDriver Driver>
void ExpectTypingAtStartReplacesTheFirstBox(Driver& driver, const classlib::TForm& form,
                                            const StartTypingCase& row) {
    const classlib::FormModel& model = form.Model();
    ASSERT_TRUE(model.firstFocus.has_value());
    const std::string& first = model.controls[*model.firstFocus].name;
    ASSERT_EQ(driver.Focused(), StopOf(form, first));
    ASSERT_TRUE(KeyFocusSelectsAll(form, first)) << first << " is no box that selects all";
    auto& box = form.Control<classlib::TEdit>(first);
    EXPECT_EQ(driver.SelectedText(box), driver.TextOf(box));
    driver.Type(Driver::Units(row.typed));
    EXPECT_EQ(driver.TextOf(box), Driver::Units(row.shown));
}

// Each box that selects all on a focus from the keyboard does so when Tab
// reaches it; a click into it selects nothing.
template <UserDriver Driver>
void ExpectEditBoxesSelectAllOnlyWhenTabbedInto(Driver& driver, const classlib::TForm& form) {
    const std::vector<std::string_view> order = TabOrderOf(form);
    std::vector<std::string_view> boxes;
    for (std::size_t i = 1; i <= order.size(); ++i) {
        driver.Press(Key::Tab);
        const std::string_view name = order[i % order.size()];
        ASSERT_EQ(driver.Focused(), StopOf(form, name));
        if (!KeyFocusSelectsAll(form, name)) continue;
        auto& edit = form.Control<classlib::TEdit>(name);
        EXPECT_FALSE(driver.TextOf(edit).empty()) << name << ": nothing to select";
        EXPECT_EQ(driver.SelectedText(edit), driver.TextOf(edit)) << name;
        boxes.push_back(name);
    }
    ASSERT_FALSE(boxes.empty()) << "no box selects all";
    for (const std::string_view name : boxes) {
        auto& edit = form.Control<classlib::TEdit>(name);
        driver.Click(edit);
        ASSERT_EQ(driver.Focused(), StopOf(form, name));
        EXPECT_EQ(driver.SelectedText(edit), u"") << name << ": a click selected text";
    }
}

} // namespace cases
