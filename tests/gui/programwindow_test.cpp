// What the two programs' windows share, one body for both: each loaded from
// its description and used as a user would, with the rows of
// tests/cases/programwindows.h. The keyboard's suites are every back end's
// (tests/cases/programsuites.h).

#include "classlib/formmodel.h"
#include "guitest.h"
#include "tests/cases/programwindows.h"
#include "userdriver.h"
#include "windowtest.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cases::ProgramRow;
using cases::ProgramWindow;
using guitest::QText;

// The parameter is a pointer to one program's table, so every test body here takes its names,
// texts and sizes from that table and holds for whichever program is loaded.
class ProgramWindows : public guitest::ProgramWindowTest,
                       public testing::WithParamInterface<const ProgramWindow*> {
protected:
    void SetUp() override { Show(*GetParam()); }
};

TEST_P(ProgramWindows, StartsAsDescribed) {
    const cases::WindowAtStart& look = *Program().look;
    QWidget* window = Window();
    EXPECT_EQ(window->objectName(), QText(look.name));
    EXPECT_EQ(Shown()->Name(), look.name);
    // The window unit is no Qt class: its class is the description's.
    EXPECT_EQ(Shown()->Description().className, look.className);
    EXPECT_EQ(window->windowTitle(), QText(look.title));
    EXPECT_EQ(window->size(), QSize(look.clientWidth, look.clientHeight));
    // Qt fixes a window's size by making its minimum and maximum equal, so a difference between
    // them shows that the user can resize it.
    EXPECT_NE(window->minimumSize(), window->maximumSize()) << "the window must be sizeable";
    EXPECT_FALSE(window->windowIcon().pixmap(32).isNull());
    // White is expected as a fixed colour; for any other value the window must match the Button
    // colour of its own palette.
    const QColor background = look.colour == cases::Colour::White
                                  ? QColor(Qt::white)
                                  : window->palette().color(QPalette::Button);
    EXPECT_EQ(window->palette().color(QPalette::Window), background);
    EXPECT_TRUE(window->autoFillBackground());

    EXPECT_EQ(Focused(), Named(look.focus));
    guitest::ExpectTextsAtStart(*window, Program().controls);
}

TEST_P(ProgramWindows, ControlsSitWhereDescribed) {
    guitest::ExpectControlsWhereDesigned(*Window(), *Program().look, Program().controls);
    // Each row reads left to right without overlap, inside the window.
    for (const auto& [leftName, rightName] : Program().rowNeighbours) {
        const QWidget* left = Named(leftName);
        const QWidget* right = Named(rightName);
        // QRect::right() is the last pixel inside the control, x plus width minus 1. A control at
        // x 10 with width 20 ends at 29, so its neighbour may start at 30 and still pass.
        EXPECT_LT(left->geometry().right(), right->x()) << rightName;
        EXPECT_LE(right->geometry().right(), Program().look->clientWidth) << rightName;
    }
}

TEST_P(ProgramWindows, EveryControlUsesTheDesignFont) {
    guitest::ExpectDesignFont(*Window());
}

// The user sizes the client area no lower than the model's least height,
// as on Win32 and the page.
TEST_P(ProgramWindows, SizesNoLowerThanALine) {
    EXPECT_EQ(Window()->minimumHeight(), classlib::kDesignedLineHeight);
}

// Base for suites whose parameter pairs a program with one row of its table. SetUp() opens the
// program and Case() hands out the row. GetParam() needs "this->" because its base class depends
// on Row, and plain name lookup would not find it.
template <class Row>
class ProgramRowTest : public guitest::ProgramWindowTest,
                       public testing::WithParamInterface<ProgramRow<Row>> {
protected:
    void SetUp() override { Show(*this->GetParam().program); }
    const Row& Case() const { return this->GetParam().row; }
};

using guitest::UserDriver;

} // namespace

#include "tests/cases/programsuites.h"

namespace {

class WindowScheme : public ProgramRowTest<cases::SchemeCase> {};

TEST_P(WindowScheme, BackgroundAndLabelsFollowAChange) {
    guitest::ExpectInScheme(*Window(), *Program().look, Program().controls, Case());
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowScheme, testing::ValuesIn(cases::ProgramRows(cases::kSchemes)),
                         [](const auto& info) { return cases::RowName(info); });

} // namespace
