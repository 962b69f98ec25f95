// Hostile texts pasted into the real windows of both programs, by the shared
// body of tests/cases/hostileinputchecks.h, with the rows every back end
// runs and the unpaired surrogates. A QLineEdit holds every row, NUL
// included.
//
// What reaches the number rules: the edit boxes hold UTF-16 (QString), and
// TEdit::Text() hands the commands bytes by the back ends' one conversion
// (classlib/utf16.h): valid text as UTF-8, an unpaired surrogate as its own
// three bytes, restored on the way back. So every text a user can paste
// comes back from a command unit for unit, and a box shows an unpaired
// surrogate as U+FFFD.

#include "converter/tessalyform.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/hostileinputchecks.h"
#include "tests/cases/tessalycases.h"
#include "userdriver.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cases::hostile::ConvertResultOrBoxThenTheWindowGoesOn;
using cases::hostile::PortResultOrBoxThenTheWindowGoesOn;
using cases::hostile::UnitsRow;
using guitest::UserDriver;

// The code shifter.

template <class Row>
class HostileBrackwellWindow : public guitest::WindowTest<brackwellform::TForm1>,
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

TEST_P(LoneSurrogatesBrackwell, ResultOrBoxThenTheWindowGoesOn) {
    UserDriver driver(*form_);
    PortResultOrBoxThenTheWindowGoesOn(driver, *form_, UnitsRow(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, LoneSurrogatesBrackwell,
                         testing::ValuesIn(cases::brackwell::kLoneSurrogates),
                         [](const auto& info) { return info.param.name; });

// The base converter.

template <class Row>
class HostileTessalyWindow : public guitest::WindowTest<tessalyform::TForm1>,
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

TEST_P(LoneSurrogatesTessaly, ResultOrBoxThenTheWindowGoesOn) {
    UserDriver driver(*form_);
    ConvertResultOrBoxThenTheWindowGoesOn(driver, *form_, UnitsRow(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, LoneSurrogatesTessaly,
                         testing::ValuesIn(cases::tessaly::kLoneSurrogates),
                         [](const auto& info) { return info.param.name; });

// A pair cut by the box would leave one half unpaired. (Wine's EDIT takes
// minutes to lay out a mebibyte of pairs, so this row is the Qt tests'.)
class SurrogatePairsTessaly : public guitest::WindowTest<tessalyform::TForm1> {
protected:
    SurrogatePairsTessaly() : WindowTest("Tessaly") {}
};

TEST_F(SurrogatePairsTessaly, DecMebibyteOfPairsAfterOneUnitQuoted) {
    UserDriver driver(*form_);
    std::u16string pairs;
    for (std::size_t i = 0; i < cases::kMiB / 4; ++i) pairs += u"\U0001F600";
    ConvertResultOrBoxThenTheWindowGoesOn(driver, *form_,
                                          {cases::tessaly::Button::Dec,
                                           u"7" + pairs,
                                           cases::Box::Elided,
                                           {},
                                           {},
                                           u"'7" + pairs + u"' is not a valid integer value."});
}

} // namespace
