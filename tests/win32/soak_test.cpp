// Ten thousand commands in a row on one window of each program, successes
// and failures taking turns, every failure's box shown and closed, all by
// real input. Nothing may pile up: sampled every thousand commands, the
// process's GDI and USER object counts (GetGuiResources) and what can be
// counted besides (the thread's windows with their children, and the fonts
// its controls draw with) stay where they were after the first two commands
// (which make what is made once: the box's resources, say).

#include "converter/tessalyform.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/tessalycases.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>

namespace {

using wintest::BoxCatcher;
using wintest::Desk;
using wintest::TextOf;
using wintest::Wide;

struct Census {
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
    std::size_t windows = 0; // the thread's, with their children
    std::size_t fonts = 0;   // distinct fonts of those windows

    bool operator==(const Census&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Census& census) {
    return out << "{GDI " << census.gdiObjects << ", USER " << census.userObjects << ", windows "
               << census.windows << ", fonts " << census.fonts << "}";
}

Census Count() {
    Census census;
    census.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    census.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    std::vector<HWND> windows;
    const auto collect = [](HWND window, LPARAM found) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&windows));
    const std::size_t topLevel = windows.size();
    for (std::size_t i = 0; i < topLevel; ++i)
        EnumChildWindows(windows[i], collect, reinterpret_cast<LPARAM>(&windows));
    census.windows = windows.size();
    std::set<LRESULT> fonts;
    for (HWND window : windows) fonts.insert(SendMessageW(window, WM_GETFONT, 0, 0));
    census.fonts = fonts.size();
    return census;
}

// Under Wine GetGuiResources is a stub (0, ERROR_CALL_NOT_IMPLEMENTED): then
// the two counts stay 0 and the windows and fonts are what is measured.
void NoteWhatIsCounted() {
    SetLastError(0);
    const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (gdi == 0)
        testing::Test::RecordProperty("GetGuiResources",
                                      "returns 0 (error " + std::to_string(GetLastError()) + ")");
}

// Runs `twoCommands` (one that fails, one that succeeds) until `commands`
// commands have run; each box showed `failureText`, and the census stays
// level.
void ExpectNothingPilesUp(int commands, const std::function<void()>& twoCommands,
                          const std::wstring& failureText) {
    NoteWhatIsCounted();
    BoxCatcher boxes;
    boxes.KeepOnlyCount(true);
    boxes.ExpectEach(failureText);
    twoCommands();
    const Census level = Count();
    for (int command = 2; command < commands; command += 2) {
        twoCommands();
        if ((command + 2) % 1000 == 0) {
            ASSERT_EQ(Count(), level) << "after " << command + 2 << " commands";
            ASSERT_EQ(boxes.Count(), static_cast<std::size_t>((command + 2) / 2));
        }
        if (testing::Test::HasFatalFailure()) return;
    }
    EXPECT_EQ(boxes.Count(), static_cast<std::size_t>(commands / 2));
    EXPECT_EQ(boxes.Mismatches(), 0u);
}

class BrackwellSoak : public wintest::WindowTest<brackwellform::TForm1> {
protected:
    BrackwellSoak() : WindowTest("Brackwell") {}
};

// A blank typed after the difference makes the next click fail; taking it
// back makes the one after succeed, moving the code line by one.
TEST_F(BrackwellSoak, TenThousandCommandsLeaveNothingBehind) {
    const auto& soak = cases::brackwell::kSoak;
    HWND difference = Of(form_->Difference);
    HWND button = Of(form_->PortButton);
    wintest::TypeInto(Of(form_->CodeInput), Wide(soak.codeLine));
    wintest::TypeInto(difference, Wide(soak.difference));
    ExpectNothingPilesUp(
        soak.commands,
        [&] {
            Desk::Sequence().Click(difference).Key(VK_END).Key(VK_SPACE).Click(button).Send();
            Desk::Sequence().Click(difference).Key(VK_END).Key(VK_BACK).Click(button).Send();
        },
        Wide(soak.failureText));
    EXPECT_EQ(TextOf(Of(form_->CodeInput)), Wide(soak.finalCodeLine));
    EXPECT_EQ(TextOf(difference), Wide(soak.difference));
}

class TessalySoak : public wintest::WindowTest<tessalyform::TForm1> {
protected:
    TessalySoak() : WindowTest("Tessaly") {}
};

TEST_F(TessalySoak, TenThousandCommandsLeaveNothingBehind) {
    const auto& soak = cases::tessaly::kSoak;
    wintest::TypeInto(Of(form_->InputEdit), Wide(soak.input));
    HWND decButton = Of(form_->DecButton);
    HWND hexButton = Of(form_->HexButton);
    ExpectNothingPilesUp(
        soak.commands,
        [&] {
            Desk::Click(decButton);
            Desk::Click(hexButton);
        },
        Wide(soak.failureText));
    EXPECT_EQ(TextOf(Of(form_->CurrLabel)), Wide(soak.finalLabels[0]));
    EXPECT_EQ(TextOf(Of(form_->HexLabel)), Wide(soak.finalLabels[1]));
    EXPECT_EQ(TextOf(Of(form_->DecLabel)), Wide(soak.finalLabels[2]));
}

} // namespace
