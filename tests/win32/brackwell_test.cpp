// The code shifter's window on the Win32 back end, loaded from its
// description and used as a user would: typing, Tab and arrow keys, clicks,
// Space, Enter and Escape, closing the error box. The cases are the shared
// tables of tests/cases/brackwellcases.h, and the bodies of
// tests/cases/brackwellchecks.h where the Qt tests run the same; what both
// programs' windows share is tested in programwindow_test.cpp.

#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/brackwellchecks.h"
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
using wintest::BoxCatcher;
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

    // From a fresh window: Tab to the group, then the arrow key.
    void ChooseSubtractByKeyboard() {
        for (int i = 0; i < 3; ++i) Desk::Key(VK_TAB);
        ASSERT_EQ(Focused(), Item(0)) << Describe(Focused());
        Desk::Key(VK_DOWN);
        ASSERT_EQ(form_->RadioGroup1->ItemIndex(), kSubtractIndex);
    }

    std::wstring CodeLine() const { return TextOf(Of(form_->CodeInput)); }
};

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

class BrackwellPorts : public BrackwellWindow, public testing::WithParamInterface<PortCase> {};

TEST_P(BrackwellPorts, ClickRewritesTheCodeLine) {
    wintest::UserDriver driver(*form_);
    ExpectClickRewritesTheCodeLine(driver, *form_, GetParam(),
                                   [this] { ChooseSubtractByKeyboard(); });
}

INSTANTIATE_TEST_SUITE_P(Rows, BrackwellPorts, testing::ValuesIn(kPorts),
                         [](const testing::TestParamInfo<PortCase>& info) {
                             return info.param.name;
                         });

class BrackwellFailures : public BrackwellWindow,
                          public testing::WithParamInterface<FailureCase> {};

TEST_P(BrackwellFailures, BoxReportsAndNothingChanges) {
    wintest::UserDriver driver(*form_);
    ExpectBoxReportsAndNothingChanges(driver, *form_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, BrackwellFailures, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return info.param.name;
                         });

// After a box the window takes input as before: the keyboard reaches the
// button that had focus.
TEST_F(BrackwellWindow, SpaceOnTheButtonRunsTheCommandAndFocusComesBack) {
    HWND button = Of(form_->PortButton);
    Desk::Key(VK_TAB);
    Desk::Key(VK_TAB);
    ASSERT_EQ(Focused(), button) << Describe(Focused());
    {
        BoxCatcher boxes;
        Desk::Key(VK_SPACE);
        Desk::Settle();
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(Focused(), button) << Describe(Focused());
    }
    wintest::TypeInto(Of(form_->CodeInput), L"1 2");
    wintest::TypeInto(Of(form_->Difference), L"1");
    Desk::Key(VK_TAB);
    Desk::Key(VK_TAB);
    ASSERT_EQ(Focused(), button) << Describe(Focused());
    Desk::Key(VK_SPACE);
    EXPECT_EQ(CodeLine(), L"2 2");
}

TEST_F(BrackwellWindow, SeveralClicksMoveTheLineEachTime) {
    wintest::UserDriver driver(*form_);
    ExpectSeveralClicksMoveTheLineEachTime(driver, *form_);
}

// The group's Tab stop is its selected item (Tab through every stop is
// programwindow_test.cpp's).
TEST_F(BrackwellWindow, TheGroupsTabStopIsItsSelectedItem) {
    Desk::Click(Item(1));
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), 1);
    Desk::Click(Of(form_->CodeInput));
    Desk::Key(VK_TAB);
    ASSERT_EQ(Focused(), Of(form_->PortButton)) << Describe(Focused());
    Desk::Key(VK_TAB);
    EXPECT_EQ(Focused(), Item(1)) << Describe(Focused());
    Desk::Key(VK_TAB);
    EXPECT_EQ(Focused(), Of(form_->Difference)) << Describe(Focused());
}

TEST_F(BrackwellWindow, ArrowKeysMoveTheSelectionAroundTheGroup) {
    for (int i = 0; i < 3; ++i) Desk::Key(VK_TAB);
    ASSERT_EQ(Focused(), Item(0)) << Describe(Focused());
    const std::vector<std::pair<WORD, int>> steps = {
        {VK_DOWN, 1}, {VK_DOWN, 0}, {VK_UP, 1}, {VK_LEFT, 0}, {VK_RIGHT, 1}};
    for (const auto& [key, index] : steps) {
        Desk::Key(key);
        EXPECT_EQ(form_->RadioGroup1->ItemIndex(), index) << "after key " << key;
        EXPECT_TRUE(Checked(index)) << "after key " << key;
        EXPECT_FALSE(Checked(1 - index)) << "after key " << key;
        EXPECT_EQ(Focused(), Item(index)) << Describe(Focused());
    }
    // Clicking the selected item again keeps it selected.
    Desk::Click(Item(1));
    EXPECT_TRUE(Checked(1));
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), 1);
}

TEST_F(BrackwellWindow, EditBoxesSelectAllOnlyWhenTabbedInto) {
    Desk::Key(VK_TAB);
    HWND code = Of(form_->CodeInput);
    ASSERT_EQ(Focused(), code) << Describe(Focused());
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(code, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 2u);
    HWND difference = Of(form_->Difference);
    Desk::Click(difference);
    ASSERT_EQ(Focused(), difference) << Describe(Focused());
    SendMessageW(difference, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, end) << "a click selected text";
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
