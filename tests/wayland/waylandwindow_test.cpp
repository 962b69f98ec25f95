// Both programs' windows on a Wayland session, used through the compositor:
// the focus at start, the keyboard's rules, typing, every command clicked,
// and every failure box read, closed by a click on OK and the focus back on
// the control. The suites are every back end's (tests/cases/windowsuites.h
// and programsuites.h), over the Wayland driver (waylanddriver.h).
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
#include "tests/cases/programwindows.h"
#include "tests/cases/windowsuites.h"
#include "waylanddriver.h"
#include "windowtest.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using cases::ProgramWindow;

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

using UserDriver = wayland::Driver;

class ProgramWindows : public guitest::ProgramWindowTest,
                       public testing::WithParamInterface<const ProgramWindow*> {
protected:
    void SetUp() override {
        Show(*GetParam());
        WaitUntilActive(Window());
    }
};

template <class Row>
class ProgramRowTest : public guitest::ProgramWindowTest,
                       public testing::WithParamInterface<cases::ProgramRow<Row>> {
protected:
    void SetUp() override {
        Show(*this->GetParam().program);
        WaitUntilActive(Window());
    }
    const Row& Case() const { return this->GetParam().row; }
};

class BrackwellWindow : public guitest::WindowTest<brackwellform::TForm1> {
protected:
    BrackwellWindow() : WindowTest("Brackwell") {}
    void SetUp() override {
        WindowTest::SetUp();
        WaitUntilActive(Window());
    }
};

class TessalyWindow : public guitest::WindowTest<tessalyform::TForm1> {
protected:
    TessalyWindow() : WindowTest("Tessaly") {}
    void SetUp() override {
        WindowTest::SetUp();
        WaitUntilActive(Window());
    }
};

[[maybe_unused]] const bool kSharedSuites =
    (cases::RegisterBrackwellSuites<UserDriver, BrackwellWindow>(),
     cases::RegisterTessalySuites<UserDriver, TessalyWindow>(), true);

} // namespace

#include "tests/cases/programsuites.h"

namespace {

TEST_P(ProgramWindows, ActiveWithTheFocusWhereDesigned) {
    EXPECT_TRUE(Window()->isActiveWindow());
    EXPECT_EQ(Focused(), Named(Program().look->focus));
    EXPECT_FALSE(wayland::ContentOnScreen(Window()->windowTitle()).isEmpty())
        << "the compositor shows no window titled " << Program().name;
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
