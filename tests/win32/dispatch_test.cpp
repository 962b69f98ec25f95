// The class library's start-up and event dispatch on the Win32 back end,
// with the fixture windows and cases of tests/cases.

#include "tests/cases/dispatchcases.h"
#include "tests/cases/dispatchchecks.h"
#include "tests/cases/fixtureforms.h"
#include "tests/cases/startupchecks.h"
#include "userdriver.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace cases::dispatch;

TEST(StartUp, UnknownHandlerNameStopsBeforeTheEventLoop) {
    wintest::Desk desk;
    classlib::TApplication application;
    ExpectMisboundRefused(application);
    ExpectRunShowsTheError<wintest::UserDriver>(application, application.StartupError());
}

// A program linked as a window program has no standard error: a window
// that cannot be built is shown in a box as well when Run() is called.
TEST(StartUp, UnbuildableWindowIsPrintedAndShownInABox) {
    wintest::Desk desk;
    classlib::TApplication application;
    ExpectUnbuildableRefused(application);
    ExpectRunShowsTheError<wintest::UserDriver>(application, kUnbuildableError);
}

// A control asked for by a name the description lacks, or as a class it is
// not, is a start-up error naming the control.
TEST(StartUp, MissingOrMistypedControlIsAStartupError) {
    ExpectMissingOrMistypedControlRefused();
}

// A window far too large to scale: refused at start-up, naming the figure.
class TOversizedForm : public classlib::TForm {
public:
    TOversizedForm()
        : TForm(R"(<ui version="4.0"><class>TOversizedForm</class>
<widget class="classlib::TForm" name="OversizedForm">
 <property name="geometry"><rect><x>0</x><y>0</y><width>2000000000</width><height>60</height></rect></property>
</widget></ui>)") {}
};

TEST(StartUp, FigureTooLargeToScaleIsAStartupError) {
    classlib::TApplication application;
    application.Initialize();
    TOversizedForm* form = nullptr;
    testing::internal::CaptureStderr();
    application.CreateForm(form);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(form, nullptr);
    EXPECT_NE(application.StartupError().find("OversizedForm: its width (2000000000) is too large"),
              std::string::npos)
        << application.StartupError();
}

class Dispatch : public wintest::WindowTest<fixtures::TThrowingForm>,
                 public testing::WithParamInterface<ThrowCase> {
protected:
    Dispatch() : WindowTest(kThrowingTitle.data()) {}
};

TEST_P(Dispatch, EveryThrowIsReportedAndClicksGoOn) {
    wintest::UserDriver driver(*form_);
    ExpectThrowReportedAndClicksGoOn(driver, *form_, GetParam());
    // TearDown: nothing came out of a window procedure into the loop.
}

INSTANTIATE_TEST_SUITE_P(Kinds, Dispatch, testing::ValuesIn(kThrows),
                         [](const testing::TestParamInfo<ThrowCase>& info) {
                             return info.param.name;
                         });

} // namespace
