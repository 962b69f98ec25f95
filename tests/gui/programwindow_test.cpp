// What the two programs' windows share, one body for both: each loaded from
// its description and used as a user would, with the rows of
// tests/cases/programwindows.h.

#include "classlib/formmodel.h"
#include "guitest.h"
#include "tests/cases/programwindows.h"
#include "windowtest.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using cases::ProgramRow;
using cases::ProgramWindow;
using guitest::QText;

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
    EXPECT_NE(window->minimumSize(), window->maximumSize()) << "the window must be sizeable";
    EXPECT_FALSE(window->windowIcon().pixmap(32).isNull());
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
        EXPECT_LT(left->geometry().right(), right->x()) << rightName;
        EXPECT_LE(right->geometry().right(), Program().look->clientWidth) << rightName;
    }
}

TEST_P(ProgramWindows, EveryControlUsesTheDesignFont) {
    guitest::ExpectDesignFont(*Window());
}

TEST_P(ProgramWindows, TabVisitsEveryStopAndBack) {
    const std::span<const std::string_view> order = Program().tabOrder;
    ASSERT_EQ(Focused(), TabStop(order[0]));
    for (std::size_t i = 1; i <= order.size(); ++i) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), TabStop(order[i % order.size()]))
            << "expected " << order[i % order.size()];
    }
    Press(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), TabStop(order.back()));
}

// With the boxes filled so that a command would change what the window
// shows, Enter and Escape on each box and button change nothing.
TEST_P(ProgramWindows, EnterAndEscapeRunNothing) {
    for (const auto& [name, text] : Program().readyForCommand)
        guitest::TypeInto(&Shown()->Control<classlib::TEdit>(name), QText(text));
    const std::vector<QString> shown = guitest::TextsShown(*Window(), Program().controls);
    guitest::MessageBoxCloser closer;
    for (std::string_view name : Program().tabOrder) {
        QWidget* control = Named(name);
        if (TabStop(name) != control) continue; // a group's items take the arrows
        control->setFocus(Qt::MouseFocusReason);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) Press(key);
        EXPECT_EQ(guitest::TextsShown(*Window(), Program().controls), shown) << name;
    }
    EXPECT_TRUE(closer.Boxes().empty());
    EXPECT_TRUE(Window()->isVisible());
}

// Focus from start-up selects all of the first box: typing replaces it.
TEST_P(ProgramWindows, TypingAtStartReplacesTheFirstBox) {
    const std::string_view first = Program().look->focus;
    ASSERT_EQ(Focused(), Named(first));
    QTest::keyClicks(Focused(), QText(Program().startTyping->typed));
    EXPECT_EQ(qobject_cast<QLineEdit*>(Named(first))->text(), QText(Program().startTyping->shown));
}

// The user sizes the client area no lower than the model's least height,
// as on Win32 and the page.
TEST_P(ProgramWindows, SizesNoLowerThanALine) {
    EXPECT_EQ(Window()->minimumHeight(), classlib::kDesignedLineHeight);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramWindows, testing::ValuesIn(cases::kProgramWindows),
                         [](const auto& info) { return cases::ProgramName(info); });

template <class Row>
class ProgramRowTest : public guitest::ProgramWindowTest,
                       public testing::WithParamInterface<ProgramRow<Row>> {
protected:
    void SetUp() override { Show(*this->GetParam().program); }
    const Row& Case() const { return this->GetParam().row; }
};

class ButtonArrows : public ProgramRowTest<cases::ButtonArrowCase> {};

TEST_P(ButtonArrows, MoveTheFocusAsTabDoes) {
    const cases::ButtonArrowCase& row = Case();
    const std::span<const std::string_view> order = Program().tabOrder;
    const auto stop = std::find(order.begin(), order.end(), row.from);
    ASSERT_NE(stop, order.end());
    for (auto i = order.begin(); i != stop; ++i) Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), TabStop(row.from));
    Press(guitest::KeyOf(row.key));
    EXPECT_EQ(Focused(), TabStop(row.to))
        << "focus on " << (Focused() ? Focused()->objectName().toStdString() : "nothing");
    if (auto* edit = qobject_cast<QLineEdit*>(Focused())) {
        EXPECT_EQ(edit->selectedText(), edit->text());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonArrows,
                         testing::ValuesIn(cases::ProgramRows([](const ProgramWindow& program) {
                             return program.buttonArrows;
                         })),
                         [](const auto& info) { return cases::RowName(info); });

class WindowScheme : public ProgramRowTest<cases::SchemeCase> {};

TEST_P(WindowScheme, BackgroundAndLabelsFollowAChange) {
    guitest::ExpectInScheme(*Window(), *Program().look, Program().controls, Case());
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowScheme, testing::ValuesIn(cases::ProgramRows(cases::kSchemes)),
                         [](const auto& info) { return cases::RowName(info); });

} // namespace
