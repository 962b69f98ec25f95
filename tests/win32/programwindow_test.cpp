// What the two programs' windows share on the Win32 back end, one body for
// both: each loaded from its description and used as a user would, with the
// rows of tests/cases/programwindows.h. The keyboard's suites are every back
// end's (tests/cases/programsuites.h).

#include "classlib/formmodel.h"
#include "programwindows.h"
#include "userdriver.h"

#include <gtest/gtest.h>

namespace {

using wintest::Describe;
using wintest::ProgramRowTest;
using wintest::ProgramWindows;
using wintest::UserDriver;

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

// Sized as low as it goes, the client area keeps the model's least height,
// as on Qt and the page.
TEST_P(ProgramWindows, SizesNoLowerThanALine) {
    SetWindowPos(Window(), nullptr, 0, 0, 400, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(Window(), &client);
    EXPECT_EQ(client.bottom,
              wintest::Scaled(classlib::kDesignedLineHeight, GetDpiForWindow(Window())));
}

} // namespace

#include "tests/cases/programsuites.h"
