#pragma once
// The base converter's window suites, declared once for every back end:
// each back end's test file defines, before it includes this, its user
// driver as `UserDriver` and the fixture `TessalyWindow` (the window shown,
// as `form_`). So every back end runs the same suites under the same names
// over the same bodies (tessalychecks.h); what only one back end can see
// stays in its own file.

#include "converter/tessalyform.h"
#include "tests/cases/tessalycases.h"
#include "tests/cases/tessalychecks.h"

#include <gtest/gtest.h>

namespace {

class TessalyConversions : public TessalyWindow,
                           public testing::WithParamInterface<cases::tessaly::ConversionCase> {};

TEST_P(TessalyConversions, OneSideAsTypedTheOtherComputed) {
    UserDriver driver(*form_);
    cases::tessaly::ExpectOneSideAsTypedTheOtherComputed(driver, *form_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, TessalyConversions, testing::ValuesIn(cases::tessaly::kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

class TessalyFailures : public TessalyWindow,
                        public testing::WithParamInterface<cases::tessaly::FailureCase> {};

TEST_P(TessalyFailures, BoxReportsAndOnlyTheDirectionChanges) {
    UserDriver driver(*form_);
    cases::tessaly::ExpectBoxReportsAndOnlyTheDirectionChanges(driver, *form_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, TessalyFailures, testing::ValuesIn(cases::tessaly::kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TessalyWindow, FailedHexKeepsTheLastDecResult) {
    UserDriver driver(*form_);
    cases::tessaly::ExpectFailedHexKeepsTheLastDecResult(driver, *form_);
}

TEST_F(TessalyWindow, SpaceClicksTheButtonsShiftTabReaches) {
    UserDriver driver(*form_);
    cases::tessaly::ExpectSpaceClicksTheButtonsShiftTabReaches(driver, *form_);
}

} // namespace
