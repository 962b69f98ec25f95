#pragma once
// The event dispatch test of every back end, one body over its user driver
// (userdriver.h), on the throwing fixture window of fixtureforms.h shown as
// the program block shows a window: each kind of throw is reported in one
// box while the window takes no input, the focus comes back to the button,
// and the next click runs its handler as before.

#include "classlib/controls.h"
#include "tests/cases/dispatchcases.h"
#include "tests/cases/fixtureforms.h"
#include "tests/cases/userdriver.h"

#include <gtest/gtest.h>

namespace cases::dispatch {

template <UserDriver Driver>
void ExpectThrowReportedAndClicksGoOn(Driver& driver, fixtures::TThrowingForm& form,
                                      const ThrowCase& row) {
    const int escapedBefore = Driver::EscapedExceptions();
    const auto& button = form.Control<classlib::TButton>(row.button);
    {
        typename Driver::BoxWatch boxes;
        driver.Click(button);
        Driver::Settle();
        ASSERT_EQ(boxes.Count(), 1u);
        const auto& box = boxes.Boxes().front();
        driver.ExpectFailureReport(box, Driver::Units(kThrowingTitle),
                                   Driver::Units(row.shownText));
        EXPECT_FALSE(Driver::OwnerTookInput(box)) << "the window took input while the box was up";
    }
    driver.ExpectFocusOn(button);
    driver.Click(form.Control<classlib::TButton>(kCountButton));
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(Driver::EscapedExceptions(), escapedBefore);
}

} // namespace cases::dispatch
