#pragma once
// The code shifter's window tests that every back end runs over the shared
// tables of brackwellcases.h, one body each over its user driver
// (userdriver.h). What only one back end can see stays in its own file.

#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/userdriver.h"

#include <gtest/gtest.h>

#include <string_view>

namespace cases::brackwell {

// A port by one click: the line rewritten, no box, the difference kept.
// `chooseSubtract` picks Subtract on a fresh window as the back end's
// keyboard does.
template <UserDriver Driver, class ChooseSubtract>
void ExpectClickRewritesTheCodeLine(Driver& driver, brackwellform::TForm1& form,
                                    const PortCase& row, ChooseSubtract chooseSubtract) {
    if (row.subtract) {
        ASSERT_NO_FATAL_FAILURE(chooseSubtract());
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

} // namespace cases::brackwell
