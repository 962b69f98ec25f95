// Hostile texts put into the real windows of both programs on the Win32
// back end, by the shared body of tests/cases/hostileinputchecks.h: a
// mebibyte pasted through the clipboard, tabs, control characters, line
// breaks, format directives, right-to-left and combining characters,
// unpaired surrogates. Each box takes the text whole (the back end lifts the
// EDIT limit of 32,767 characters); a box is shortened by the BoxText rule
// so that it fits on the screen.
//
// What an EDIT can hold: its text ends at a NUL, so the rows with a NUL
// cannot be put in and are skipped (the driver says why).

#include "converter/tessalyform.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/hostileinputchecks.h"
#include "tests/cases/tessalycases.h"
#include "userdriver.h"
#include "windowtest.h"

#include <gtest/gtest.h>

namespace {

using cases::hostile::ConvertResultOrBoxThenTheWindowGoesOn;
using cases::hostile::PortResultOrBoxThenTheWindowGoesOn;
using cases::hostile::UnitsRow;
using wintest::UserDriver;

template <class Row>
class HostileBrackwellWindow : public wintest::WindowTest<brackwellform::TForm1>,
                               public testing::WithParamInterface<Row> {
protected:
    HostileBrackwellWindow() : WindowTest("Brackwell") {}
};

class HostileBrackwell : public HostileBrackwellWindow<cases::brackwell::HostileCase> {};

TEST_P(HostileBrackwell, ResultOrBoxThenTheWindowGoesOn) {
    UserDriver driver(*form_);
    PortResultOrBoxThenTheWindowGoesOn(driver, *form_, UnitsRow(driver, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileBrackwell, testing::ValuesIn(cases::brackwell::kHostile),
                         [](const auto& info) { return info.param.name; });

class LoneSurrogatesBrackwell : public HostileBrackwellWindow<cases::brackwell::LoneSurrogateCase> {
};

TEST_P(LoneSurrogatesBrackwell, KeptUnitForUnitAndShownAsReplacement) {
    UserDriver driver(*form_);
    PortResultOrBoxThenTheWindowGoesOn(driver, *form_, UnitsRow(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, LoneSurrogatesBrackwell,
                         testing::ValuesIn(cases::brackwell::kLoneSurrogates),
                         [](const auto& info) { return info.param.name; });

template <class Row>
class HostileTessalyWindow : public wintest::WindowTest<tessalyform::TForm1>,
                             public testing::WithParamInterface<Row> {
protected:
    HostileTessalyWindow() : WindowTest("Tessaly") {}
};

class HostileTessaly : public HostileTessalyWindow<cases::tessaly::HostileCase> {};

TEST_P(HostileTessaly, ResultOrBoxThenTheWindowGoesOn) {
    UserDriver driver(*form_);
    ConvertResultOrBoxThenTheWindowGoesOn(driver, *form_, UnitsRow(driver, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileTessaly, testing::ValuesIn(cases::tessaly::kHostile),
                         [](const auto& info) { return info.param.name; });

class LoneSurrogatesTessaly : public HostileTessalyWindow<cases::tessaly::LoneSurrogateCase> {};

TEST_P(LoneSurrogatesTessaly, InputKeptAndShownAsReplacement) {
    UserDriver driver(*form_);
    ConvertResultOrBoxThenTheWindowGoesOn(driver, *form_, UnitsRow(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, LoneSurrogatesTessaly,
                         testing::ValuesIn(cases::tessaly::kLoneSurrogates),
                         [](const auto& info) { return info.param.name; });

} // namespace
