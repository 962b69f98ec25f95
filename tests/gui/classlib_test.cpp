// The class library's start-up and event dispatch, on small fixture windows.

#include "classlib/application.h"
#include "classlib/controls.h"
#include "classlib/form.h"
#include "common/failure.h"
#include "guitest.h"
#include "ui_misboundform.h"
#include "ui_throwingform.h"

#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace guitest {

// Two small forms are created through TApplication as a program would create its own. This one has
// a description that asks for a handler missing from its table, which must stop the start-up; the
// other binds completely, and its buttons throw, to show that each kind of exception ends in a
// message box and not in Qt's event loop. In both tests Initialize and SetTitle come before
// CreateForm, and the form pointer tells whether creation succeeded.
class TMisboundForm : public classlib::TForm {
public:
    explicit TMisboundForm(QWidget* parent = nullptr) : TForm(parent) {
        Ui::TMisboundForm description;
        description.setupUi(this);
        BindEvents<TMisboundForm>(this, {{"KnownHandler", &TMisboundForm::KnownHandler}});
    }
    void KnownHandler(QObject*) {}
};

class TThrowingForm : public classlib::TForm {
public:
    explicit TThrowingForm(QWidget* parent = nullptr) : TForm(parent) {
        // setupUi creates the controls, so it has to run before their events are bound.
        description_.setupUi(this);
        BindEvents<TThrowingForm>(this, {{"FailureButtonClick", &TThrowingForm::FailureButtonClick},
                                         {"StdButtonClick", &TThrowingForm::StdButtonClick},
                                         {"OtherButtonClick", &TThrowingForm::OtherButtonClick},
                                         {"CountButtonClick", &TThrowingForm::CountButtonClick}});
    }
    // The text holds a format specifier and a markup tag, and the box must show both literally,
    // neither filled in nor rendered.
    void FailureButtonClick(QObject*) { throw common::EConvertError("%s<i>"); }
    void StdButtonClick(QObject*) { throw std::runtime_error("disk is full"); }
    // An int has no common base with the standard exceptions, so there is no message to read and
    // the box falls back to a fixed text.
    void OtherButtonClick(QObject*) { throw 42; }
    void CountButtonClick(QObject*) { ++clicks; }

    // Kept as a member so that the test can reach CountButton directly.
    Ui::TThrowingForm description_;
    int clicks = 0;
};

} // namespace guitest

namespace {

TEST(StartUp, UnknownHandlerNameStopsBeforeTheEventLoop) {
    classlib::TApplication application;
    application.Initialize();
    application.SetTitle("Fixture");
    guitest::TMisboundForm* form = nullptr;
    // Only CreateForm runs under the capture, so the text found must have been printed while the
    // form was being created.
    testing::internal::CaptureStderr();
    application.CreateForm(form);
    const std::string printed = testing::internal::GetCapturedStderr();

    EXPECT_EQ(form, nullptr);
    const std::string& error = application.StartupError();
    // The unknown handler and the label's wrong event are both expected in one message, so binding
    // may not stop at the first error.
    EXPECT_NE(error.find("Button1.OnClick"), std::string::npos) << error;
    EXPECT_NE(error.find("\"NoSuchHandler\""), std::string::npos) << error;
    EXPECT_NE(error.find("Label1.OnClick is not an event"), std::string::npos) << error;
    EXPECT_NE(printed.find("NoSuchHandler"), std::string::npos) << printed;

    // Run must refuse at once; the timer only keeps a faulty Run from hanging.
    QTimer guard;
    // A Run that did enter the loop would come back with 99 after three seconds and fail the
    // expectation of 1.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(3000);
    EXPECT_EQ(application.Run(), 1);
}

struct ThrowRow {
    const char* name;
    const char* button;
    QString shownText;
};
// GoogleTest finds this by its name and prints a row as its short name, not as raw bytes.
void PrintTo(const ThrowRow& row, std::ostream* out) {
    *out << row.name;
}

class Dispatch : public testing::TestWithParam<ThrowRow> {};

TEST_P(Dispatch, EveryThrowIsReportedAndClicksGoOn) {
    const ThrowRow& row = GetParam();
    classlib::TApplication application;
    application.Initialize();
    application.SetTitle("Thrower");
    guitest::TThrowingForm* form = nullptr;
    application.CreateForm(form);
    ASSERT_NE(form, nullptr) << application.StartupError();
    form->show();
    form->activateWindow();
    // Qt reports a focus widget only while a window of the application is active, so the focus
    // check below depends on this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    const int escapedBefore = guitest::TestApplication::EscapedExceptions();

    // Must be alive before the click, which does not return until the error box has been closed.
    guitest::MessageBoxCloser closer;
    auto* button = form->findChild<classlib::TButton*>(row.button);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(closer.Boxes().size(), 1u);
    EXPECT_EQ(closer.Boxes().front().caption, "Thrower");
    EXPECT_EQ(closer.Boxes().front().text, row.shownText);
    EXPECT_TRUE(QTest::qWaitFor([button] { return QApplication::focusWidget() == button; }, 2000));

    // A click after the failure shows that dispatch still works; the count of exactly 1 also rules
    // out a doubled call.
    QTest::mouseClick(form->description_.CountButton, Qt::LeftButton);
    EXPECT_EQ(form->clicks, 1);
    EXPECT_EQ(guitest::TestApplication::EscapedExceptions(), escapedBefore);
}

// The expected texts differ by kind: a conversion failure is put into a sentence around its input,
// a standard exception's text gains a full stop, and anything else gets the fixed wording.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Dispatch,
    testing::Values(ThrowRow{"Failure", "FailureButton", "'%s<i>' is not a valid integer value."},
                    ThrowRow{"StdException", "StdButton", "disk is full."},
                    ThrowRow{"AnythingElse", "OtherButton", "Unknown failure."}),
    [](const testing::TestParamInfo<ThrowRow>& info) { return info.param.name; });

} // namespace
