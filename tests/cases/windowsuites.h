#pragma once
// The window suites every back end runs, registered from one declaration:
// each program's suites are a function template (RegisterBrackwellSuites,
// RegisterTessalySuites) that a back end's test file instantiates once with
// its user driver and its fixture for that program's window (a test fixture
// that shows the window as `form_`). So every back end runs the same tests
// under the same names over the same bodies; what only one back end can see
// stays in its own file, in the same fixture.

#include "converter/tessalyform.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/brackwellchecks.h"
#include "tests/cases/tessalycases.h"
#include "tests/cases/tessalychecks.h"
#include "tests/cases/userdriver.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace cases {

// One test on a fresh window of `Window`: `body` with the back end's
// driver and the window.
template <UserDriver Driver, class Window, class Body> class WindowBody : public Window {
public:
    explicit WindowBody(Body body) : body_(std::move(body)) {}
    void TestBody() override {
        Driver driver(*this->form_);
        body_(driver, *this->form_);
    }

private:
    Body body_;
};

// A shared body, by the name of its test.
template <class Driver, class Form> struct WindowCheck {
    const char* name;
    void (*check)(Driver&, Form&);
};

// Registers `body` as test `name` of `suite`. Its fixture is `Window`, so
// that the back end's own tests of the same suite run beside it.
template <UserDriver Driver, class Window, class Body>
void RegisterWindowTest(const std::string& suite, const std::string& name, Body body) {
    testing::RegisterTest(
        suite.c_str(), name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
        [body]() -> Window* { return new WindowBody<Driver, Window, Body>(body); });
}

// Each check as a test of `suite`.
template <UserDriver Driver, class Window, class Form, std::size_t N>
void RegisterChecks(const std::string& suite, const WindowCheck<Driver, Form> (&checks)[N]) {
    for (const WindowCheck<Driver, Form>& each : checks)
        RegisterWindowTest<Driver, Window>(suite, each.name, each.check);
}

// Each row of a table as test `<test>/<row>` of suite `Rows/<suite>`, as a
// parameterised suite names it (`name`: "<suite>.<test>").
template <UserDriver Driver, class Window, class Form, class Row, std::size_t N>
void RegisterRows(std::string_view name, const Row (&rows)[N],
                  void (*check)(Driver&, Form&, const Row&)) {
    const std::size_t dot = name.find('.');
    const std::string suite = "Rows/" + std::string(name.substr(0, dot));
    for (const Row& row : rows) {
        const std::string test = std::string(name.substr(dot + 1)) + "/" + std::string(row.name);
        RegisterWindowTest<Driver, Window>(
            suite, test, [check, row](Driver& driver, Form& form) { check(driver, form, row); });
    }
}

template <UserDriver Driver, class Window> void RegisterBrackwellSuites() {
    namespace b = brackwell;
    RegisterRows<Driver, Window>("BrackwellPorts.ClickRewritesTheCodeLine", b::kPorts,
                                 &b::ExpectClickRewritesTheCodeLine<Driver>);
    RegisterRows<Driver, Window>("BrackwellFailures.BoxReportsAndNothingChanges", b::kFailures,
                                 &b::ExpectBoxReportsAndNothingChanges<Driver>);
    RegisterChecks<Driver, Window, brackwellform::TForm1>(
        "BrackwellWindow",
        {{"SeveralClicksMoveTheLineEachTime", &b::ExpectSeveralClicksMoveTheLineEachTime<Driver>},
         {"SpaceOnTheButtonRunsTheCommandAndFocusComesBack",
          &b::ExpectSpaceOnTheButtonRunsTheCommandAndFocusComesBack<Driver>},
         {"TabStopsAtTheGroupsSelectedItem", &b::ExpectTabStopsAtTheGroupsSelectedItem<Driver>},
         {"ArrowKeysMoveTheSelectionAroundTheGroup",
          &b::ExpectArrowKeysMoveTheSelectionAroundTheGroup<Driver>}});
}

template <UserDriver Driver, class Window> void RegisterTessalySuites() {
    namespace t = tessaly;
    RegisterRows<Driver, Window>("TessalyConversions.OneSideAsTypedTheOtherComputed",
                                 t::kConversions, &t::ExpectOneSideAsTypedTheOtherComputed<Driver>);
    RegisterRows<Driver, Window>("TessalyFailures.BoxReportsAndOnlyTheDirectionChanges",
                                 t::kFailures,
                                 &t::ExpectBoxReportsAndOnlyTheDirectionChanges<Driver>);
    RegisterChecks<Driver, Window, tessalyform::TForm1>(
        "TessalyWindow",
        {{"FailedHexKeepsTheLastDecResult", &t::ExpectFailedHexKeepsTheLastDecResult<Driver>},
         {"SpaceClicksTheButtonsShiftTabReaches",
          &t::ExpectSpaceClicksTheButtonsShiftTabReaches<Driver>}});
}

} // namespace cases
