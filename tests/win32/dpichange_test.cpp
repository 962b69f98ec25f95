// A window moved to a screen of another DPI: the system sends it
// WM_DPICHANGED with the new DPI and a suggested rectangle, and the window
// lays itself out again for that DPI from its description.

#include "programwindows.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using wintest::Describe;
using wintest::Desk;
using wintest::ProgramWindow;
using wintest::Scaled;

struct DpiChange {
    const char* name;
    const ProgramWindow* window;
    UINT dpi;
};

void PrintTo(const DpiChange& row, std::ostream* out) {
    *out << row.name;
}

const DpiChange kChanges[] = {
    {"BrackwellTo144", &wintest::kBrackwellWindow, 144},
    {"BrackwellTo192", &wintest::kBrackwellWindow, 192},
    {"TessalyTo144", &wintest::kTessalyWindow, 144},
    {"TessalyTo192", &wintest::kTessalyWindow, 192},
};

std::vector<std::pair<HWND, RECT>> ChildPlaces(HWND window) {
    std::vector<std::pair<HWND, RECT>> places;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        places.emplace_back(child, wintest::PlaceOf(child));
    return places;
}

class DpiChanges : public wintest::ProgramWindowTest,
                   public testing::WithParamInterface<DpiChange> {
protected:
    void SetUp() override { Show(*GetParam().window); }
    const cases::WindowAtStart& Look() const { return *GetParam().window->look; }

    // As the system would send it, with the window's corner kept and a frame
    // around the client area at the new DPI. The window stays at the
    // session's DPI for the system, and so does the frame it draws: the
    // rectangle has that frame, for the client area to come out exact.
    RECT SendDpiChanged(UINT dpi) {
        RECT now{};
        GetWindowRect(Window(), &now);
        RECT frame{0, 0, Scaled(Look().clientWidth, dpi), Scaled(Look().clientHeight, dpi)};
        AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_STYLE)),
                                 FALSE,
                                 static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_EXSTYLE)),
                                 GetDpiForWindow(Window()));
        RECT suggested{now.left, now.top, now.left + frame.right - frame.left,
                       now.top + frame.bottom - frame.top};
        SendMessageW(Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        Desk::Settle();
        return suggested;
    }
};

TEST_P(DpiChanges, LayOutTheWindowAgainForTheNewDpi) {
    const UINT dpi = GetParam().dpi;
    HWND focus = GetFocus();
    const RECT suggested = SendDpiChanged(dpi);
    RECT now{};
    GetWindowRect(Window(), &now);
    EXPECT_TRUE(EqualRect(&now, &suggested)) << "not in the suggested rectangle";
    wintest::ExpectFrame(Window(), Look(), dpi);
    wintest::ExpectControlsAtStart(*form_, GetParam().window->controls, Look(),
                                   application_.DesignFontLoaded(), dpi);
    wintest::ExpectDesignFont(Window(), Look(), dpi);
    EXPECT_EQ(GetFocus(), focus) << Describe(GetFocus());
}

// The icons of the frame and the taskbar at the new DPI, not the system's.
TEST_P(DpiChanges, IconsFollowTheNewDpi) {
    const UINT dpi = GetParam().dpi;
    SendDpiChanged(dpi);
    for (const auto& [which, metric] :
         {std::pair{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}}) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(Window(), WM_GETICON, which, 0));
        ASSERT_NE(icon, nullptr) << which;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        EXPECT_EQ(bitmap.bmWidth, GetSystemMetricsForDpi(metric, dpi)) << which;
    }
}

// Wine never asks it, Windows does before a move to another DPI: the answer
// is the frame of the designed client area at that DPI.
TEST_P(DpiChanges, ScaledSizeIsTheFrameOfTheDesignedClientArea) {
    const UINT dpi = GetParam().dpi;
    RECT frame{0, 0, Scaled(Look().clientWidth, dpi), Scaled(Look().clientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_STYLE)),
                             FALSE, static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_EXSTYLE)),
                             dpi);
    SIZE size{1, 1};
    EXPECT_TRUE(SendMessageW(Window(), WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(&size)));
    EXPECT_EQ(size.cx, frame.right - frame.left);
    EXPECT_EQ(size.cy, frame.bottom - frame.top);
}

// Scaled from the description each time, not from where the controls were:
// back at the first DPI, every window is where it started.
TEST_P(DpiChanges, BackAtTheFirstDpiEverythingIsWhereItStarted) {
    const auto atStart = ChildPlaces(Window());
    SendDpiChanged(GetParam().dpi);
    SendDpiChanged(GetParam().dpi * 2 / 3);
    SendDpiChanged(USER_DEFAULT_SCREEN_DPI);
    for (const auto& [child, place] : ChildPlaces(Window())) {
        RECT first{};
        for (const auto& [before, rect] : atStart)
            if (before == child) first = rect;
        EXPECT_TRUE(EqualRect(&first, &place)) << Describe(child);
    }
    wintest::ExpectFrame(Window(), Look());
    wintest::ExpectDesignFont(Window(), Look());
}

INSTANTIATE_TEST_SUITE_P(Rows, DpiChanges, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<DpiChange>& info) {
                             return std::string(info.param.name);
                         });

// A label keeps the caption a command gave it, measured again in the new
// font; a selectable one keeps its text flush with its corner.
class DpiChangeAfterCommand : public wintest::ProgramWindowTest {
protected:
    void SetUp() override { Show(wintest::kTessalyWindow); }
};

TEST_F(DpiChangeAfterCommand, LabelsKeepTheirCaptions) {
    constexpr UINT kDpi = 144;
    wintest::TypeInto(Of("InputEdit"), L"7FFFFFFF");
    Desk::Click(Of("HexButton"));
    const std::vector<std::pair<const char*, std::wstring>> shown = {{"HexLabel", L"7FFFFFFF"},
                                                                     {"DecLabel", L"2147483647"}};
    for (const auto& [label, text] : shown) ASSERT_EQ(wintest::TextOf(Of(label)), text);
    RECT now{};
    GetWindowRect(Window(), &now);
    SendMessageW(Window(), WM_DPICHANGED, MAKEWPARAM(kDpi, kDpi), reinterpret_cast<LPARAM>(&now));
    Desk::Settle();
    for (const auto& [label, text] : shown) {
        SCOPED_TRACE(label);
        HWND window = Of(label);
        EXPECT_EQ(wintest::TextOf(window), text);
        wintest::ExpectFitsCaption(window, kDpi);
        EXPECT_EQ(SendMessageW(window, EM_GETMARGINS, 0, 0), 0) << "margins came back";
    }
    // And a caption set after it is measured in the new font.
    wintest::TypeInto(Of("InputEdit"), L"1");
    Desk::Click(Of("HexButton"));
    for (const auto& [label, text] : shown) wintest::ExpectFitsCaption(Of(label), kDpi);
}

} // namespace
