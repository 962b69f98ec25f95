// Both programs' windows on a Wayland session, used through the compositor:
// the focus at start, the way round the Tab stops, typing, every command
// clicked, and every failure box read, closed by a click on OK and the focus
// back on the control. The cases and bodies are the shared ones of
// tests/cases/, over the Wayland driver (waylanddriver.h).
//
// Where Wayland differs from X11: the compositor, not the program, places
// each toplevel (sway centres a floating window and a box on the screen, not
// over the box's owner), so a place is read from its tree, never from the
// toolkit; and the box's modality is the toolkit's alone (no stacking hint
// reaches sway), so a box is checked to be active and to block its owner,
// not to be stacked above it.

#include "compositor.h"
#include "converter/tessalyform.h"
#include "guitest.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellchecks.h"
#include "tests/cases/programwindows.h"
#include "tests/cases/tessalychecks.h"
#include "waylanddriver.h"
#include "windowtest.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <span>
#include <string_view>

namespace {

using cases::ProgramWindow;
using guitest::QText;
using guitest::WidgetOf;

const QString kTab = QStringLiteral("Tab");

// Qt's Wayland platform cannot wait for activation (it falls back to waiting
// for the window to be shown, and says so); the compositor's activation,
// with the keyboard's focus, and its title bar, which moves the window to
// where it stays, come some time later.
void WaitUntilActive(QWidget* window) {
    ASSERT_TRUE(QTest::qWaitFor(
        [window] {
            return window->isActiveWindow() && QApplication::focusWidget() != nullptr &&
                   wayland::ContentOnScreen(window->windowTitle()).size() == window->size();
        },
        10000))
        << "the compositor never activated the window, with its title bar and at its size";
}

class WaylandWindows : public guitest::ProgramWindowTest,
                       public testing::WithParamInterface<const ProgramWindow*> {
protected:
    void SetUp() override {
        Show(*GetParam());
        WaitUntilActive(Window());
    }
};

TEST_P(WaylandWindows, ActiveWithTheFocusWhereDesigned) {
    EXPECT_TRUE(Window()->isActiveWindow());
    EXPECT_EQ(Focused(), Named(Program().look->focus));
    EXPECT_FALSE(wayland::ContentOnScreen(Window()->windowTitle()).isEmpty())
        << "the compositor shows no window titled " << Program().name;
}

TEST_P(WaylandWindows, TabVisitsEveryStopAndBack) {
    const std::span<const std::string_view> order = Program().tabOrder;
    ASSERT_EQ(Focused(), TabStop(order[0]));
    for (std::size_t i = 1; i <= order.size(); ++i) {
        wayland::Press({kTab});
        EXPECT_EQ(Focused(), TabStop(order[i % order.size()]))
            << "expected " << order[i % order.size()];
    }
    wayland::Press({kTab}, {QStringLiteral("shift")});
    EXPECT_EQ(Focused(), TabStop(order.back()));
}

// Focus from start-up selects all of the first box: typing replaces it.
TEST_P(WaylandWindows, TypingAtStartReplacesTheFirstBox) {
    const std::string_view first = Program().look->focus;
    ASSERT_EQ(Focused(), Named(first));
    wayland::Type(QText(Program().startTyping->typed));
    EXPECT_EQ(qobject_cast<QLineEdit*>(Named(first))->text(), QText(Program().startTyping->shown));
}

INSTANTIATE_TEST_SUITE_P(Programs, WaylandWindows, testing::ValuesIn(cases::kProgramWindows),
                         [](const auto& info) { return cases::ProgramName(info); });

class BrackwellWindow : public guitest::WindowTest<brackwellform::TForm1> {
protected:
    BrackwellWindow() : WindowTest("Brackwell") {}
    void SetUp() override {
        WindowTest::SetUp();
        WaitUntilActive(Window());
    }

    // From a fresh window: a click into the difference, Tab to the group,
    // then the arrow key.
    void ChooseSubtractByKeyboard() {
        wayland::ClickAt(wayland::MiddleOnScreen(*WidgetOf(form_->Difference)));
        wayland::Press({kTab, kTab, kTab, QStringLiteral("Down")});
        ASSERT_EQ(form_->RadioGroup1->ItemIndex(), cases::brackwell::kSubtractIndex);
    }
};

class BrackwellPorts : public BrackwellWindow,
                       public testing::WithParamInterface<cases::brackwell::PortCase> {};

TEST_P(BrackwellPorts, ClickRewritesTheCodeLine) {
    wayland::Driver driver(*form_);
    cases::brackwell::ExpectClickRewritesTheCodeLine(driver, *form_, GetParam(),
                                                     [this] { ChooseSubtractByKeyboard(); });
}

INSTANTIATE_TEST_SUITE_P(Rows, BrackwellPorts, testing::ValuesIn(cases::brackwell::kPorts),
                         [](const auto& info) { return info.param.name; });

class BrackwellFailures : public BrackwellWindow,
                          public testing::WithParamInterface<cases::brackwell::FailureCase> {};

TEST_P(BrackwellFailures, BoxReportsAndNothingChanges) {
    wayland::Driver driver(*form_);
    cases::brackwell::ExpectBoxReportsAndNothingChanges(driver, *form_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, BrackwellFailures, testing::ValuesIn(cases::brackwell::kFailures),
                         [](const auto& info) { return info.param.name; });

TEST_F(BrackwellWindow, SeveralClicksMoveTheLineEachTime) {
    wayland::Driver driver(*form_);
    cases::brackwell::ExpectSeveralClicksMoveTheLineEachTime(driver, *form_);
}

// The box stands inside the screen, and blocks the window while it is up.
TEST_F(BrackwellWindow, BoxOnScreenAndModal) {
    wayland::Driver driver(*form_);
    wayland::BoxCloser boxes;
    driver.Click(*form_->PortButton);
    ASSERT_EQ(boxes.Count(), 1u);
    wayland::Driver::ExpectOnScreen(boxes.Boxes().front());
    EXPECT_FALSE(wayland::Driver::OwnerTookInput(boxes.Boxes().front()));
    driver.ExpectFocusOn(*form_->PortButton);
}

class TessalyWindow : public guitest::WindowTest<tessalyform::TForm1> {
protected:
    TessalyWindow() : WindowTest("Tessaly") {}
    void SetUp() override {
        WindowTest::SetUp();
        WaitUntilActive(Window());
    }
};

class TessalyConversions : public TessalyWindow,
                           public testing::WithParamInterface<cases::tessaly::ConversionCase> {};

TEST_P(TessalyConversions, OneSideAsTypedTheOtherComputed) {
    wayland::Driver driver(*form_);
    cases::tessaly::ExpectOneSideAsTypedTheOtherComputed(driver, *form_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, TessalyConversions, testing::ValuesIn(cases::tessaly::kConversions),
                         [](const auto& info) { return info.param.name; });

class TessalyFailures : public TessalyWindow,
                        public testing::WithParamInterface<cases::tessaly::FailureCase> {};

TEST_P(TessalyFailures, BoxReportsAndOnlyTheDirectionChanges) {
    wayland::Driver driver(*form_);
    cases::tessaly::ExpectBoxReportsAndOnlyTheDirectionChanges(driver, *form_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, TessalyFailures, testing::ValuesIn(cases::tessaly::kFailures),
                         [](const auto& info) { return info.param.name; });

TEST_F(TessalyWindow, FailedHexKeepsTheLastDecResult) {
    wayland::Driver driver(*form_);
    cases::tessaly::ExpectFailedHexKeepsTheLastDecResult(driver, *form_);
}

TEST_F(TessalyWindow, BoxOnScreenAndModal) {
    wayland::Driver driver(*form_);
    wayland::BoxCloser boxes;
    driver.TypeInto(*form_->InputEdit, u"x");
    driver.Click(*form_->HexButton);
    ASSERT_EQ(boxes.Count(), 1u);
    wayland::Driver::ExpectOnScreen(boxes.Boxes().front());
    EXPECT_FALSE(wayland::Driver::OwnerTookInput(boxes.Boxes().front()));
    driver.ExpectFocusOn(*form_->HexButton);
}

} // namespace
