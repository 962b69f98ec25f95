#pragma once
// The code shifter's window tests that every back end runs over the shared
// tables of brackwellcases.h, one body each over its user driver
// (userdriver.h). What only one back end can see stays in its own file.

#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/keyboardchecks.h"
#include "tests/cases/userdriver.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace cases::brackwell {

// From a fresh window: Tab to the group, then Down.
template <UserDriver Driver>
void ChooseSubtractByKeyboard(Driver& driver, brackwellform::TForm1& form) {
    ASSERT_NO_FATAL_FAILURE(TabTo(driver, form, form.RadioGroup1->Name()));
    ASSERT_EQ(form.RadioGroup1->ItemIndex(), kStartItemIndex);
    driver.Press(Key::Down);
    ASSERT_EQ(form.RadioGroup1->ItemIndex(), kSubtractIndex);
}

// A port by one click: the line rewritten, no box, the difference kept.
// Subtract is chosen on the fresh window by the keyboard.
template <UserDriver Driver>
void ExpectClickRewritesTheCodeLine(Driver& driver, brackwellform::TForm1& form,
                                    const PortCase& row) {
    if (row.subtract) {
        ASSERT_NO_FATAL_FAILURE(ChooseSubtractByKeyboard(driver, form));
    }
    const std::u16string codeLine = Driver::Units(row.codeLine);
    if (row.codeLine.find('\t') != std::string_view::npos)
        driver.PutInto(*form.CodeInput, codeLine);
    else
        driver.TypeInto(*form.CodeInput, codeLine);
    driver.TypeInto(*form.Difference, Driver::Units(row.difference));
    ASSERT_EQ(driver.TextOf(*form.CodeInput), codeLine);
    typename Driver::BoxWatch boxes;
    driver.Click(*form.PortButton);
    EXPECT_EQ(driver.TextOf(*form.CodeInput), Driver::Units(row.expected)) << row.codeLine;
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(driver.TextOf(*form.Difference), Driver::Units(row.difference));
}

// A failing port: one failure report, both boxes and the direction as they
// were, the focus back on the button in the active window.
template <UserDriver Driver>
void ExpectBoxReportsAndNothingChanges(Driver& driver, brackwellform::TForm1& form,
                                       const FailureCase& row) {
    if (row.codeLine != nullptr) driver.TypeInto(*form.CodeInput, Driver::Units(row.codeLine));
    if (row.difference != nullptr) driver.TypeInto(*form.Difference, Driver::Units(row.difference));
    const std::u16string codeBefore = driver.TextOf(*form.CodeInput);
    const std::u16string differenceBefore = driver.TextOf(*form.Difference);

    typename Driver::BoxWatch boxes;
    driver.Click(*form.PortButton);
    Driver::Settle();

    ASSERT_EQ(boxes.Count(), 1u) << row.name;
    driver.ExpectFailureReport(boxes.Boxes().front(), Driver::Units(kWindow.title),
                               Driver::Units(row.shownText));
    EXPECT_EQ(driver.TextOf(*form.CodeInput), codeBefore);
    EXPECT_EQ(driver.TextOf(*form.Difference), differenceBefore);
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), kStartItemIndex);
    driver.ExpectFocusOn(*form.PortButton);
}

template <UserDriver Driver>
void ExpectSeveralClicksMoveTheLineEachTime(Driver& driver, brackwellform::TForm1& form) {
    driver.TypeInto(*form.CodeInput, Driver::Units(kRepeatedClicks.codeLine));
    driver.TypeInto(*form.Difference, Driver::Units(kRepeatedClicks.difference));
    for (std::string_view expected : kRepeatedClicks.afterEachClick) {
        driver.Click(*form.PortButton);
        EXPECT_EQ(driver.TextOf(*form.CodeInput), Driver::Units(expected));
    }
}

// Space on the button, reached by Tab, runs the command: a failure's box,
// then the focus back on the button, where Space ports the line.
template <UserDriver Driver>
void ExpectSpaceOnTheButtonRunsTheCommandAndFocusComesBack(Driver& driver,
                                                           brackwellform::TForm1& form) {
    const std::string& button = form.PortButton->Name();
    ASSERT_NO_FATAL_FAILURE(TabTo(driver, form, button));
    {
        typename Driver::BoxWatch boxes;
        driver.Press(Key::Space);
        Driver::Settle();
        ASSERT_EQ(boxes.Count(), 1u);
        driver.ExpectFocusOn(*form.PortButton);
    }
    driver.TypeInto(*form.CodeInput, u"1 2");
    driver.TypeInto(*form.Difference, u"1");
    ASSERT_NO_FATAL_FAILURE(TabTo(driver, form, button));
    driver.Press(Key::Space);
    EXPECT_EQ(driver.TextOf(*form.CodeInput), u"2 2");
}

// The group's Tab stop is its selected item: with another item clicked,
// Tab from the code line goes round the model's stops to that item and on.
template <UserDriver Driver>
void ExpectTabStopsAtTheGroupsSelectedItem(Driver& driver, brackwellform::TForm1& form) {
    driver.ClickItem(*form.RadioGroup1, kSubtractIndex);
    ASSERT_EQ(form.RadioGroup1->ItemIndex(), kSubtractIndex);
    driver.Click(*form.CodeInput);
    const std::vector<std::string_view> order = TabOrderOf(form);
    const auto from = std::find(order.begin(), order.end(), form.CodeInput->Name());
    ASSERT_NE(from, order.end());
    bool reachedTheItem = false;
    for (std::size_t i = 1; i <= order.size(); ++i) {
        driver.Press(Key::Tab);
        const Focus stop = StopOf(form, order[(from - order.begin() + i) % order.size()]);
        EXPECT_EQ(driver.Focused(), stop) << "Tab number " << i;
        reachedTheItem |= stop == Focus{form.RadioGroup1->Name(), kSubtractIndex};
    }
    EXPECT_TRUE(reachedTheItem);
}

// The arrows move the selection and the focus round the group's items:
// Down and Right to the next, Up and Left to the one before, wrapping at
// either end. Clicking the selected item keeps it selected.
template <UserDriver Driver>
void ExpectArrowKeysMoveTheSelectionAroundTheGroup(Driver& driver, brackwellform::TForm1& form) {
    classlib::TRadioGroup& group = *form.RadioGroup1;
    ASSERT_NO_FATAL_FAILURE(TabTo(driver, form, group.Name()));
    const int count = group.ItemCount();
    ASSERT_GT(count, 1);
    int index = group.ItemIndex();
    // Down twice wraps past the last item, Up then wraps past the first.
    for (const Key key : {Key::Down, Key::Down, Key::Up, Key::Left, Key::Right}) {
        const int step = key == Key::Down || key == Key::Right ? 1 : -1;
        index = (index + step + count) % count;
        driver.Press(key);
        SCOPED_TRACE(testing::PrintToString(key));
        EXPECT_EQ(group.ItemIndex(), index);
        EXPECT_EQ(driver.CheckedItems(group), std::vector<int>{index});
        EXPECT_EQ(driver.Focused(), (Focus{group.Name(), index}));
    }
    driver.ClickItem(group, index);
    EXPECT_EQ(group.ItemIndex(), index);
    EXPECT_EQ(driver.CheckedItems(group), std::vector<int>{index});
}

} // namespace cases::brackwell
