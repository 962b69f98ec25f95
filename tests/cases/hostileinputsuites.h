/*
 * Turns each row of the hostile-input tables into its own test on a window from the back end's
 * fixture. A test builds a driver over that window, has UnitsRow put the row into the back end's
 * units, and hands both to the shared body, which does all the checking. Each program has two
 * suites because its tables differ in type: ordinary rows are expanded through the driver,
 * lone-surrogate rows are UTF-16 already.
 */
#pragma once
// The hostile-input suites of both programs, declared once for every back
// end: each back end's test file names its own test namespace `backend`
// (its WindowTest and UserDriver) and includes this, so the two binaries
// run the same suites under the same names over the same body
// (hostileinputchecks.h).

#include "converter/tessalyform.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/hostileinputchecks.h"
#include "tests/cases/tessalycases.h"

#include <gtest/gtest.h>

namespace {

using backend::UserDriver;
using cases::hostile::ConvertResultOrBoxThenTheWindowGoesOn;
using cases::hostile::PortResultOrBoxThenTheWindowGoesOn;
using cases::hostile::UnitsRow;

// The code shifter.

template <class Row>
class HostileBrackwellWindow : public backend::WindowTest<brackwellform::TForm1>,
                               public testing::WithParamInterface<Row> {
protected:
    // The shared body expects this same string as the title of a failure's box.
    HostileBrackwellWindow() : backend::WindowTest<brackwellform::TForm1>("Brackwell") {}
};

// TEST_P takes the fixture's name as the suite's name, so each row type needs a plain class of its
// own, not the template itself.
class HostileBrackwell : public HostileBrackwellWindow<cases::brackwell::HostileCase> {};

TEST_P(HostileBrackwell, ResultOrBoxThenTheWindowGoesOn) {
    UserDriver driver(*form_);
    // The driver comes first since its Sized() settles how long the row's texts are. A row with
    // NUL is skipped inside the body where kCannotHoldNul is set.
    PortResultOrBoxThenTheWindowGoesOn(driver, *form_, UnitsRow(driver, GetParam()));
}

// GoogleTest needs these names unique within the table and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, HostileBrackwell, testing::ValuesIn(cases::brackwell::kHostile),
                         [](const auto& info) { return info.param.name; });

class LoneSurrogatesBrackwell : public HostileBrackwellWindow<cases::brackwell::LoneSurrogateCase> {
};

TEST_P(LoneSurrogatesBrackwell, ResultOrBoxThenTheWindowGoesOn) {
    UserDriver driver(*form_);
    PortResultOrBoxThenTheWindowGoesOn(driver, *form_, UnitsRow(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, LoneSurrogatesBrackwell,
                         testing::ValuesIn(cases::brackwell::kLoneSurrogates),
                         [](const auto& info) { return info.param.name; });

// The base converter.

template <class Row>
class HostileTessalyWindow : public backend::WindowTest<tessalyform::TForm1>,
                             public testing::WithParamInterface<Row> {
protected:
    HostileTessalyWindow() : backend::WindowTest<tessalyform::TForm1>("Tessaly") {}
};

class HostileTessaly : public HostileTessalyWindow<cases::tessaly::HostileCase> {};

TEST_P(HostileTessaly, ResultOrBoxThenTheWindowGoesOn) {
    UserDriver driver(*form_);
    // HexNulQuoted, for one, expects a whole box quoting '$F and the NUL, with both result labels
    // still "--".
    ConvertResultOrBoxThenTheWindowGoesOn(driver, *form_, UnitsRow(driver, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileTessaly, testing::ValuesIn(cases::tessaly::kHostile),
                         [](const auto& info) { return info.param.name; });

class LoneSurrogatesTessaly : public HostileTessalyWindow<cases::tessaly::LoneSurrogateCase> {};

TEST_P(LoneSurrogatesTessaly, ResultOrBoxThenTheWindowGoesOn) {
    UserDriver driver(*form_);
    // This overload sets Box::Whole for every row: F and a lone 0xD800 under Hex must be reported
    // as '$F and U+FFFD.
    ConvertResultOrBoxThenTheWindowGoesOn(driver, *form_, UnitsRow(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, LoneSurrogatesTessaly,
                         testing::ValuesIn(cases::tessaly::kLoneSurrogates),
                         [](const auto& info) { return info.param.name; });

} // namespace
