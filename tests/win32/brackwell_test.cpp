// The code shifter's window on the Win32 back end, loaded from its
// description and used as a user would: typing, Tab and arrow keys, clicks,
// Space, closing the error box. The suites every back end runs are
// tests/cases/windowsuites.h, over the tables of brackwellcases.h; what
// only Win32 shows stays here, and what both programs' windows share is
// programwindow_test.cpp's.

#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/windowsuites.h"
#include "userdriver.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace cases::brackwell;
using brackwellform::TForm1;
using wintest::Describe;
using wintest::Desk;
using wintest::TextOf;
using wintest::Wide;

class BrackwellWindow : public wintest::WindowTest<TForm1> {
protected:
    BrackwellWindow() : WindowTest("Brackwell") {}

    HWND Item(int index) const { return wintest::ItemWindowOf(*form_->RadioGroup1, index); }
    bool Checked(int index) const {
        return SendMessageW(Item(index), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    std::wstring CodeLine() const { return TextOf(Of(form_->CodeInput)); }
};

// Every back end's suites of this window (tests/cases/windowsuites.h).
[[maybe_unused]] const bool kSharedSuites =
    (cases::RegisterBrackwellSuites<wintest::UserDriver, BrackwellWindow>(), true);

// The rest of the start is programwindow_test.cpp's.
TEST_F(BrackwellWindow, StartsWithTheFirstDirection) {
    for (int i = 0; i < static_cast<int>(std::size(kDirectionItems)); ++i) {
        EXPECT_EQ(TextOf(Item(i)), Wide(kDirectionItems[i]));
        EXPECT_EQ(Checked(i), i == kStartItemIndex) << i;
    }
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), kStartItemIndex);
    // Never a default button, so Enter cannot click it.
    const auto style = GetWindowLongPtrW(Of(form_->PortButton), GWL_STYLE);
    EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_TRUE(style & WS_TABSTOP);
}

// Screen readers name an edit box by the label just before it in z-order.
TEST_F(BrackwellWindow, EachLabelStandsJustBeforeItsBox) {
    for (const auto& [label, box] : kBuddies)
        EXPECT_EQ(GetWindow(Of(&form_->Control<classlib::TControl>(label)), GW_HWNDNEXT),
                  Of(&form_->Control<classlib::TControl>(box)))
            << label;
}

TEST_F(BrackwellWindow, EnlargingTheWindowMovesNothing) {
    std::vector<std::pair<HWND, RECT>> before;
    for (HWND child = GetWindow(Window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        before.emplace_back(child, wintest::PlaceOf(child));
    SetWindowPos(Window(), nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER);
    Desk::Settle();
    for (const auto& [child, place] : before) {
        const RECT now = wintest::PlaceOf(child);
        EXPECT_TRUE(EqualRect(&now, &place)) << Describe(child);
    }
}

} // namespace
