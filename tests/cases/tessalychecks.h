#pragma once
// The base converter's window tests that every back end runs over the
// shared tables of tessalycases.h, one body each over its user driver
// (userdriver.h). What only one back end can see stays in its own file.

#include "classlib/controls.h"
#include "converter/tessalyform.h"
#include "tests/cases/keyboardchecks.h"
#include "tests/cases/tessalycases.h"
#include "tests/cases/userdriver.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace cases::tessaly {

inline classlib::TButton& ButtonOf(const tessalyform::TForm1& form, Button button) {
    return form.Control<classlib::TButton>(ButtonName(button));
}

template <UserDriver Driver>
void Convert(Driver& driver, tessalyform::TForm1& form, Button button, std::u16string_view input) {
    driver.TypeInto(*form.InputEdit, input);
    driver.Click(ButtonOf(form, button));
}

// The three result labels as they read: direction, hexadecimal, decimal.
template <UserDriver Driver>
std::vector<std::u16string> Results(const Driver& driver, const tessalyform::TForm1& form) {
    return {driver.TextOf(*form.CurrLabel), driver.TextOf(*form.HexLabel),
            driver.TextOf(*form.DecLabel)};
}
template <UserDriver Driver>
std::vector<std::u16string> Results(std::string_view curr, std::string_view hex,
                                    std::string_view dec) {
    return {Driver::Units(curr), Driver::Units(hex), Driver::Units(dec)};
}

template <UserDriver Driver>
void ExpectOneSideAsTypedTheOtherComputed(Driver& driver, tessalyform::TForm1& form,
                                          const ConversionCase& row) {
    typename Driver::BoxWatch boxes;
    Convert(driver, form, row.button, Driver::Units(row.input));
    EXPECT_EQ(Results(driver, form), Results<Driver>(row.currLabel, row.hexLabel, row.decLabel))
        << row.input;
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(driver.TextOf(*form.InputEdit), Driver::Units(row.input));
}

// A failing conversion: one failure report, the direction shown, no result,
// the input kept, the focus back on the button in the active window.
template <UserDriver Driver>
void ExpectBoxReportsAndOnlyTheDirectionChanges(Driver& driver, tessalyform::TForm1& form,
                                                const FailureCase& row) {
    typename Driver::BoxWatch boxes;
    Convert(driver, form, row.button, Driver::Units(row.input));
    Driver::Settle();

    ASSERT_EQ(boxes.Count(), 1u) << row.name;
    driver.ExpectFailureReport(boxes.Boxes().front(), Driver::Units(kWindow.title),
                               Driver::Units(row.shownText));
    EXPECT_EQ(Results(driver, form), Results<Driver>(row.currLabel, kNoResult, kNoResult));
    EXPECT_EQ(driver.TextOf(*form.InputEdit), Driver::Units(row.input));
    driver.ExpectFocusOn(ButtonOf(form, row.button));
}

template <UserDriver Driver>
void ExpectFailedHexKeepsTheLastDecResult(Driver& driver, tessalyform::TForm1& form) {
    const KeepsResultCase& row = kFailedHexKeepsTheLastDecResult;
    const auto results = [](const std::string_view(&labels)[3]) {
        return Results<Driver>(labels[0], labels[1], labels[2]);
    };
    Convert(driver, form, row.first, Driver::Units(row.input));
    ASSERT_EQ(Results(driver, form), results(row.afterFirst));
    typename Driver::BoxWatch boxes;
    driver.Click(ButtonOf(form, row.second));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(Driver::BoxText(boxes.Boxes().front()), Driver::Units(row.shownText));
    EXPECT_EQ(Results(driver, form), results(row.afterSecond));
}

// Space clicks each button that Shift+Tab reaches from the first stop: the
// model's last stop, then the one before it.
template <UserDriver Driver>
void ExpectSpaceClicksTheButtonsShiftTabReaches(Driver& driver, tessalyform::TForm1& form) {
    const std::vector<std::string_view> order = TabOrderOf(form);
    ASSERT_EQ(order.size(), 3u);
    ASSERT_EQ(order[2], ButtonName(Button::Dec));
    ASSERT_EQ(order[1], ButtonName(Button::Hex));
    driver.Press(Key::ShiftTab);
    ASSERT_EQ(driver.Focused(), StopOf(form, order[2]));
    driver.Press(Key::Space);
    EXPECT_EQ(Results(driver, form), Results<Driver>("Dec", "0", "0"));
    driver.Press(Key::ShiftTab);
    ASSERT_EQ(driver.Focused(), StopOf(form, order[1]));
    driver.Press(Key::Space);
    EXPECT_EQ(driver.TextOf(*form.CurrLabel), Driver::Units("Hex"));
}

} // namespace cases::tessaly
