// The base converter's window on the Win32 back end, used as a user would:
// typing, clicks, Tab, closing the error box, selecting and copying a
// result. The suites every back end runs are tests/cases/windowsuites.h,
// over the tables of tessalycases.h; what only Win32 shows stays here, and
// what both programs' windows share is programwindow_test.cpp's.

#include "converter/tessalyform.h"
#include "tests/cases/keyboardchecks.h"
#include "tests/cases/tessalycases.h"
#include "tests/cases/windowsuites.h"
#include "userdriver.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace cases::tessaly;
using tessalyform::TForm1;
using wintest::Describe;
using wintest::Desk;
using wintest::TextOf;
using wintest::Wide;

class TessalyWindow : public wintest::WindowTest<TForm1> {
protected:
    TessalyWindow() : WindowTest("Tessaly") {}

    HWND ButtonOf(Button button) const { return Named(ButtonName(button)); }

    void Convert(Button button, std::wstring_view input) {
        wintest::TypeInto(Of(form_->InputEdit), input);
        Desk::Click(ButtonOf(button));
    }

    // The three result labels as they read: direction, hexadecimal, decimal.
    std::vector<std::wstring> Results() const {
        return {TextOf(Of(form_->CurrLabel)), TextOf(Of(form_->HexLabel)),
                TextOf(Of(form_->DecLabel))};
    }
    static std::vector<std::wstring> Results(std::string_view curr, std::string_view hex,
                                             std::string_view dec) {
        return {Wide(curr), Wide(hex), Wide(dec)};
    }
    std::wstring Input() const { return TextOf(Of(form_->InputEdit)); }
};

// Every back end's suites of this window (tests/cases/windowsuites.h).
[[maybe_unused]] const bool kSharedSuites =
    (cases::RegisterTessalySuites<wintest::UserDriver, TessalyWindow>(), true);

// The rest of the start is programwindow_test.cpp's.
TEST_F(TessalyWindow, StartsWithNoResult) {
    EXPECT_EQ(Results(), Results(kNoResult, kNoResult, kNoResult));
    EXPECT_EQ(Input(), L"0");
    const std::vector<std::string_view> order = cases::TabOrderOf(*form_);
    for (std::string_view name : order) {
        HWND stop = Named(name);
        EXPECT_TRUE(GetWindowLongPtrW(stop, GWL_STYLE) & WS_TABSTOP) << name;
        if (name != order[0]) {
            EXPECT_EQ(GetWindowLongPtrW(stop, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON) << name;
        }
    }
    for (std::string_view name : kSelectableLabels)
        EXPECT_FALSE(GetWindowLongPtrW(Named(name), GWL_STYLE) & WS_TABSTOP) << name;
}

TEST_F(TessalyWindow, LongInputWidensItsLabelAndMovesNoOther) {
    HWND hexLabel = Of(form_->HexLabel);
    HWND decLabel = Of(form_->DecLabel);
    const std::vector<HWND> words = {Of(form_->Label2), Of(form_->Label4), Of(form_->Label6)};
    std::vector<std::pair<HWND, RECT>> before;
    for (HWND child = GetWindow(Window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        before.emplace_back(child, wintest::PlaceOf(child));
    const std::wstring longDec = std::wstring(30, L'0') + L"42";
    const std::wstring longHex = std::wstring(30, L'0') + L"fF";

    Convert(Button::Dec, longDec);
    EXPECT_EQ(TextOf(decLabel), longDec);
    EXPECT_GT(wintest::PlaceOf(decLabel).right, wintest::PlaceOf(words[2]).left);
    Convert(Button::Hex, longHex);
    EXPECT_EQ(TextOf(hexLabel), longHex);
    EXPECT_GT(wintest::PlaceOf(hexLabel).right, wintest::PlaceOf(words[1]).left);

    for (const auto& [child, place] : before) {
        const RECT now = wintest::PlaceOf(child);
        EXPECT_EQ(now.left, place.left) << Describe(child);
        EXPECT_EQ(now.top, place.top) << Describe(child);
    }
    for (HWND word : words) {
        const RECT now = wintest::PlaceOf(word);
        const auto was = std::find_if(before.begin(), before.end(),
                                      [word](const auto& entry) { return entry.first == word; });
        EXPECT_TRUE(EqualRect(&now, &was->second)) << Describe(word);
    }
    for (HWND label : {hexLabel, decLabel}) {
        const RECT now = wintest::PlaceOf(label);
        EXPECT_GE(now.right - now.left, wintest::TextExtent(label, TextOf(label)).cx)
            << Describe(label) << " cuts its text";
    }
}

// A selectable label is as wide as its text, as every other label and as
// on Qt and the page, and its text does not scroll away from its start.
TEST_F(TessalyWindow, ResultLabelsAreAsWideAsTheirText) {
    Convert(Button::Dec, L"-1");
    for (HWND label : {Of(form_->HexLabel), Of(form_->DecLabel)}) {
        const RECT place = wintest::PlaceOf(label);
        EXPECT_EQ(place.right - place.left, wintest::TextExtent(label, TextOf(label)).cx)
            << Describe(label);
        SendMessageW(label, EM_SETSEL, 0, -1);
        EXPECT_EQ(SendMessageW(label, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << Describe(label);
        EXPECT_EQ(LOWORD(SendMessageW(label, EM_CHARFROMPOS, 0, MAKELPARAM(1, 1))), 0)
            << Describe(label);
    }
}

// A result can be taken elsewhere: selected with the mouse or Ctrl+A inside
// the label, copied with Ctrl+C; the label shows the same text afterwards.
TEST_F(TessalyWindow, ResultLabelsAreSelectableAndCopy) {
    Convert(Button::Dec, L"-1");
    HWND hexLabel = Of(form_->HexLabel);
    HWND decLabel = Of(form_->DecLabel);

    wintest::SetClipboardText(Window(), L"before");
    RECT place{};
    GetWindowRect(hexLabel, &place);
    const int middle = (place.top + place.bottom) / 2;
    Desk::Drag({place.left + 1, middle}, {place.right + 4, middle});
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(hexLabel, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 8u) << "the drag did not select the whole result";
    Desk::Key('C', Desk::Control);
    EXPECT_EQ(wintest::ClipboardText(Window()), L"FFFFFFFF");

    Desk::Click(decLabel);
    Desk::Key('A', Desk::Control);
    Desk::Key('C', Desk::Control);
    EXPECT_EQ(wintest::ClipboardText(Window()), L"-1");

    // Typing into a result changes nothing.
    Desk::Type(L"7");
    EXPECT_EQ(Results(), Results("Dec", "FFFFFFFF", "-1"));
    // And Tab leaves it for the next stop.
    Desk::Key(VK_TAB);
    EXPECT_EQ(Focused(), Of(form_->InputEdit)) << Describe(Focused());
}

// What a screen reader reads as the name of `window`.
std::wstring AccessibleNameOf(HWND window) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible))))
        return L"(no accessible object)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring read;
    if (accessible->get_accName(self, &name) == S_OK && name != nullptr) read = name;
    SysFreeString(name);
    accessible->Release();
    return read;
}

// Whether the system's standard accessible objects report a name given
// through the annotation service: Wine's do not.
bool AnnotatedNamesAreRead(HWND parent) {
    HWND probe = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    bool read = false;
    {
        const wintest::AccessibleName name(probe, L"probe");
        read = AccessibleNameOf(probe) == L"probe";
    }
    DestroyWindow(probe);
    return read;
}

// The input box has no label to be named by: a screen reader asking for it
// reads its designed name, though the name is given only when first asked.
TEST_F(TessalyWindow, ScreenReadersReadTheInputBoxByItsName) {
    const auto com = wintest::ComApartment::Enter();
    if (!AnnotatedNamesAreRead(Window())) GTEST_SKIP() << "this system reads no annotated names";
    EXPECT_EQ(AccessibleNameOf(Of(form_->InputEdit)), Wide(kInputAccessibleName));
}

} // namespace
