// The class library's start-up and event dispatch, on the small fixture
// windows of tests/cases, with the shared cases of dispatchcases.h.

#include "classlib/application.h"
#include "classlib/controls.h"
#include "guitest.h"
#include "tests/cases/dispatchcases.h"
#include "tests/cases/dispatchchecks.h"
#include "tests/cases/fixtureforms.h"
#include "tests/cases/startupchecks.h"
#include "userdriver.h"
#include "windowtest.h"

#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace cases::dispatch;

TEST(StartUp, UnknownHandlerNameStopsBeforeTheEventLoop) {
    classlib::TApplication application;
    ExpectMisboundRefused(application);
    ExpectRunShowsTheError<guitest::UserDriver>(application, application.StartupError());
}

// A window that cannot be built: printed, then shown in a box when Run()
// is called, for a program started without a terminal.
TEST(StartUp, UnbuildableWindowIsPrintedAndShownInABox) {
    classlib::TApplication application;
    ExpectUnbuildableRefused(application);
    ExpectRunShowsTheError<guitest::UserDriver>(application, kUnbuildableError);
}

class Dispatch : public guitest::WindowTest<fixtures::TThrowingForm>,
                 public testing::WithParamInterface<ThrowCase> {
protected:
    Dispatch() : WindowTest(kThrowingTitle.data()) {}
};

TEST_P(Dispatch, EveryThrowIsReportedAndClicksGoOn) {
    guitest::UserDriver driver(*form_);
    ExpectThrowReportedAndClicksGoOn(driver, *form_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Dispatch, testing::ValuesIn(kThrows),
                         [](const testing::TestParamInfo<ThrowCase>& info) {
                             return info.param.name;
                         });

// A control asked for by a name the description lacks, or as a class it is
// not, is a start-up error naming the control.
TEST(StartUp, MissingOrMistypedControlIsAStartupError) {
    ExpectMissingOrMistypedControlRefused();
}

} // namespace
