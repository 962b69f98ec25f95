#pragma once
// The code shifter's window suites, declared once for every back end: each
// back end's test file defines, before it includes this, its user driver as
// `UserDriver` and the fixture `BrackwellWindow` (the window shown, as
// `form_`). So every back end runs the same suites under the same names over
// the same bodies (brackwellchecks.h); what only one back end can see stays
// in its own file.

#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/brackwellchecks.h"

#include <gtest/gtest.h>

namespace {

class BrackwellPorts : public BrackwellWindow,
                       public testing::WithParamInterface<cases::brackwell::PortCase> {};

TEST_P(BrackwellPorts, ClickRewritesTheCodeLine) {
    UserDriver driver(*form_);
    cases::brackwell::ExpectClickRewritesTheCodeLine(driver, *form_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, BrackwellPorts, testing::ValuesIn(cases::brackwell::kPorts),
                         [](const auto& info) { return std::string(info.param.name); });

class BrackwellFailures : public BrackwellWindow,
                          public testing::WithParamInterface<cases::brackwell::FailureCase> {};

TEST_P(BrackwellFailures, BoxReportsAndNothingChanges) {
    UserDriver driver(*form_);
    cases::brackwell::ExpectBoxReportsAndNothingChanges(driver, *form_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, BrackwellFailures, testing::ValuesIn(cases::brackwell::kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrackwellWindow, SeveralClicksMoveTheLineEachTime) {
    UserDriver driver(*form_);
    cases::brackwell::ExpectSeveralClicksMoveTheLineEachTime(driver, *form_);
}

TEST_F(BrackwellWindow, SpaceOnTheButtonRunsTheCommandAndFocusComesBack) {
    UserDriver driver(*form_);
    cases::brackwell::ExpectSpaceOnTheButtonRunsTheCommandAndFocusComesBack(driver, *form_);
}

TEST_F(BrackwellWindow, TabStopsAtTheGroupsSelectedItem) {
    UserDriver driver(*form_);
    cases::brackwell::ExpectTabStopsAtTheGroupsSelectedItem(driver, *form_);
}

TEST_F(BrackwellWindow, ArrowKeysMoveTheSelectionAroundTheGroup) {
    UserDriver driver(*form_);
    cases::brackwell::ExpectArrowKeysMoveTheSelectionAroundTheGroup(driver, *form_);
}

} // namespace
