// What the two programs' windows share on the Win32 back end, one body for
// both: each loaded from its description and used as a user would, with the
// rows of tests/cases/programwindows.h.

#include "classlib/formmodel.h"
#include "programwindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using cases::ProgramWindow;
using wintest::Describe;
using wintest::Desk;
using wintest::ProgramWindows;
using wintest::TextOf;
using wintest::Wide;

TEST_P(ProgramWindows, StartsAsDescribed) {
    const cases::WindowAtStart& look = *Program().look;
    EXPECT_EQ(form_->Name(), look.name);
    EXPECT_EQ(form_->Description().className, look.className);
    wintest::ExpectFrame(Window(), look);
    EXPECT_NE(SendMessageW(Window(), WM_GETICON, ICON_BIG, 0), 0) << "no window icon";
    EXPECT_EQ(Focused(), Named(look.focus)) << Describe(Focused());
    EXPECT_EQ(GetActiveWindow(), Window());
}

TEST_P(ProgramWindows, ControlsSitWhereDescribed) {
    const cases::WindowAtStart& look = *Program().look;
    wintest::ExpectControlsAtStart(*form_, Program().controls, look,
                                   application_.DesignFontLoaded());
    for (const auto& [leftName, rightName] : Program().rowNeighbours) {
        const RECT left = wintest::PlaceOf(Named(leftName));
        const RECT right = wintest::PlaceOf(Named(rightName));
        EXPECT_LE(left.right, right.left) << leftName << " runs into " << rightName;
        EXPECT_LE(right.right, look.clientWidth) << rightName;
    }
}

TEST_P(ProgramWindows, EveryControlUsesTheDesignFontAndColour) {
    EXPECT_TRUE(application_.DesignFontLoaded());
    wintest::ExpectDesignFont(Window(), *Program().look);
    wintest::ExpectColour(Window(), Program().look->colour);
}

// Focus from start-up selects all of the first box: typing replaces it.
TEST_P(ProgramWindows, TypingAtStartReplacesTheFirstBox) {
    const std::string_view first = Program().look->focus;
    ASSERT_EQ(Focused(), Named(first)) << Describe(Focused());
    Desk::Type(Wide(Program().startTyping->typed));
    EXPECT_EQ(TextOf(Named(first)), Wide(Program().startTyping->shown));
}

TEST_P(ProgramWindows, TabVisitsEveryStopAndBack) {
    const std::span<const std::string_view> order = Program().tabOrder;
    ASSERT_EQ(Focused(), Named(order[0])) << Describe(Focused());
    for (std::size_t i = 1; i <= order.size(); ++i) {
        Desk::Key(VK_TAB);
        EXPECT_EQ(Focused(), Named(order[i % order.size()]))
            << "expected " << order[i % order.size()] << ", focus on " << Describe(Focused());
    }
    Desk::Key(VK_TAB, Desk::Shift);
    EXPECT_EQ(Focused(), Named(order.back())) << Describe(Focused());
}

// With the boxes filled so that a command would change what the window
// shows, Enter (both keys) and Escape on each box and button change nothing
// and leave the focus where it was: no button becomes a default one. An edit
// box is clicked into; a button is reached by Tab from the stop before it,
// as the keyboard gets there.
TEST_P(ProgramWindows, EnterAndEscapeRunNothing) {
    for (const auto& [name, text] : Program().readyForCommand)
        wintest::TypeInto(Of(name), Wide(text));
    const auto textsShown = [this] {
        std::vector<std::wstring> texts;
        for (const cases::ControlAtStart& control : Program().controls)
            texts.push_back(TextOf(Of(control.name)));
        return texts;
    };
    const std::vector<std::wstring> shown = textsShown();
    const auto isButton = [this](std::string_view name) {
        return dynamic_cast<classlib::TButton*>(&form_->Control<classlib::TControl>(name)) !=
               nullptr;
    };
    wintest::BoxCatcher boxes;
    for (std::string_view name : Program().tabOrder) {
        HWND control = Of(name);
        if (Named(name) != control) continue; // a group's items take the arrows
        if (isButton(name))
            Desk::Key(VK_TAB);
        else
            Desk::Click(control);
        ASSERT_EQ(Focused(), control) << Describe(Focused());
        Desk::Key(VK_RETURN);
        Desk::Key(VK_RETURN, Desk::Extended);
        Desk::Key(VK_ESCAPE);
        Desk::Settle();
        EXPECT_EQ(textsShown(), shown) << name;
        EXPECT_EQ(Focused(), control) << Describe(Focused());
        EXPECT_EQ(GetWindowLongPtrW(control, GWL_STYLE) & BS_DEFPUSHBUTTON, 0) << name;
    }
    for (std::string_view name : Program().tabOrder) {
        if (!isButton(name)) continue;
        EXPECT_EQ(GetWindowLongPtrW(Of(name), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON)
            << name << " became a default button";
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(IsWindowVisible(Window()));
}

// Sized as low as it goes, the client area keeps the model's least height,
// as on Qt and the page.
TEST_P(ProgramWindows, SizesNoLowerThanALine) {
    SetWindowPos(Window(), nullptr, 0, 0, 400, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(Window(), &client);
    EXPECT_EQ(client.bottom,
              wintest::Scaled(classlib::kDesignedLineHeight, GetDpiForWindow(Window())));
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramWindows, testing::ValuesIn(cases::kProgramWindows),
                         [](const auto& info) { return cases::ProgramName(info); });

// Tab from the start to the row's button, then its arrow: the focus goes
// where Tab or Shift+Tab would take it, an edit box with all selected.
class ButtonArrows : public wintest::ProgramRowTest<cases::ButtonArrowCase> {};

TEST_P(ButtonArrows, MoveTheFocusAsTabDoes) {
    const cases::ButtonArrowCase& row = Case();
    const std::span<const std::string_view> order = Program().tabOrder;
    const auto stop = std::find(order.begin(), order.end(), row.from);
    ASSERT_NE(stop, order.end());
    for (auto i = order.begin(); i != stop; ++i) Desk::Key(VK_TAB);
    ASSERT_EQ(Focused(), Named(row.from)) << Describe(Focused());
    Desk::Key(wintest::VirtualKeyOf(row.key));
    EXPECT_EQ(Focused(), Named(row.to)) << Describe(Focused());
    if (dynamic_cast<classlib::TEdit*>(&form_->Control<classlib::TControl>(row.to))) {
        EXPECT_TRUE(wintest::AllSelected(Named(row.to)));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonArrows,
                         testing::ValuesIn(cases::ProgramRows([](const ProgramWindow& program) {
                             return program.buttonArrows;
                         })),
                         [](const auto& info) { return cases::RowName(info); });

} // namespace
