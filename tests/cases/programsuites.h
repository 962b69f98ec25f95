#pragma once
// The keyboard's suites over both programs' windows, declared once for every
// back end: each back end's test file defines, before it includes this, its
// user driver as `UserDriver`, the fixture `ProgramWindows` (one program's
// window of programwindows.h, shown, as its parameter) and
// `ProgramRowTest<Row>` (one row of a table for one program's window), each
// with Program() and Shown(). So every back end runs the same suites under
// the same names over the same bodies (keyboardchecks.h).

#include "tests/cases/keyboardchecks.h"
#include "tests/cases/programwindows.h"

#include <gtest/gtest.h>

namespace {

TEST_P(ProgramWindows, TabVisitsEveryStopAndBack) {
    UserDriver driver(*Shown());
    cases::ExpectTabVisitsEveryStopAndBack(driver, *Shown());
}

TEST_P(ProgramWindows, EnterAndEscapeRunNothing) {
    UserDriver driver(*Shown());
    cases::ExpectEnterAndEscapeRunNothing(driver, *Shown(), Program().readyForCommand);
}

TEST_P(ProgramWindows, TypingAtStartReplacesTheFirstBox) {
    UserDriver driver(*Shown());
    cases::ExpectTypingAtStartReplacesTheFirstBox(driver, *Shown(), *Program().startTyping);
}

TEST_P(ProgramWindows, EditBoxesSelectAllOnlyWhenTabbedInto) {
    UserDriver driver(*Shown());
    cases::ExpectEditBoxesSelectAllOnlyWhenTabbedInto(driver, *Shown());
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramWindows, testing::ValuesIn(cases::kProgramWindows),
                         [](const auto& info) { return cases::ProgramName(info); });

class ButtonArrows : public ProgramRowTest<cases::ButtonArrowCase> {};

TEST_P(ButtonArrows, MoveTheFocusAsTabDoes) {
    UserDriver driver(*Shown());
    cases::ExpectArrowMovesTheFocusAsTabDoes(driver, *Shown(), Case());
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonArrows,
                         testing::ValuesIn(cases::ProgramRows([](const cases::ProgramWindow& p) {
                             return p.buttonArrows;
                         })),
                         [](const auto& info) { return cases::RowName(info); });

} // namespace
