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
using guitest::QText;

TEST(StartUp, UnknownHandlerNameStopsBeforeTheEventLoop) {
    classlib::TApplication application;
    ExpectMisboundRefused(application);
    const std::string& error = application.StartupError();

    // Run must refuse at once; the timer only keeps a faulty Run from hanging.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(3000);
    guitest::MessageBoxCloser closer;
    EXPECT_EQ(application.Run(), kRunStatusAfterStartupError);
    ASSERT_EQ(closer.Boxes().size(), 1u);
    EXPECT_EQ(closer.Boxes().front().text, QText(error));
}

// A window that cannot be built: printed, then shown in a box when Run()
// is called, for a program started without a terminal.
TEST(StartUp, UnbuildableWindowIsPrintedAndShownInABox) {
    classlib::TApplication application;
    ExpectUnbuildableRefused(application);

    guitest::MessageBoxCloser closer;
    EXPECT_EQ(application.Run(), kRunStatusAfterStartupError);
    ASSERT_EQ(closer.Boxes().size(), 1u);
    const guitest::ShownBox& box = closer.Boxes().front();
    EXPECT_EQ(box.caption, QText(kStartupTitle));
    EXPECT_EQ(box.text, QText(kUnbuildableError));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttonCount, 1);
    EXPECT_EQ(box.textFormat, Qt::PlainText);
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
