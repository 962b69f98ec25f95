// Ten thousand commands in a row on one window of each program, all by real
// input, by the shared body of tests/cases/soakchecks.h. The census
// (census.h: the GDI objects by kind, menus, icons and cursors, windows and
// the fonts they use) must stay level; each injected leak of a brush, a
// window, a menu or an icon must fail it at the first sample.

#include "census.h"
#include "converter/tessalyform.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/soakchecks.h"
#include "tests/cases/tessalycases.h"
#include "userdriver.h"
#include "win32driver.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using cases::soak::ExpectEachLeakCaught;
using cases::soak::ExpectNothingLeftBehind;
using cases::soak::InjectedLeak;
using wintest::Desk;
using wintest::TakeCensus;
using wintest::TextOf;
using wintest::Wide;

// The Win32 back end's census and boxes, for the shared soak.
struct SoakDriver : wintest::UserDriver {
    using Census = wintest::Census;
    static Census TakeCensus() { return wintest::TakeCensus(); }
    static std::string Changes(const Census& from, const Census& to) {
        return wintest::Changes(from, to);
    }
    // Thousands of boxes: only their count and texts are kept.
    static void CountOnly(BoxWatch& boxes, std::u16string_view text) {
        boxes.KeepOnlyCount(true);
        boxes.ExpectEach(std::wstring(text.begin(), text.end()));
    }
    static std::size_t Mismatches(const BoxWatch& boxes) { return boxes.Mismatches(); }
    // Under Wine GetGuiResources is a stub; the census then scans the handles.
    static void NoteWhatIsCounted() {
        SetLastError(0);
        const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
        if (gdi == 0)
            testing::Test::RecordProperty(
                "GetGuiResources", "returns 0 (error " + std::to_string(GetLastError()) + ")");
    }
    // What the census counts must stay level from the first two commands on;
    // the start, before what is made once, tells nothing more here.
    static void ExpectAsBefore(const Census&, const Census&) {}
};
static_assert(cases::soak::SoakDriver<SoakDriver>);

// A leak the test makes, never the programs: what it leaks is held here
// and freed when the row is done, so that the next row starts level.
class Leak {
public:
    using Make = void (*)(Leak&);
    void Keep(HGDIOBJ object) { objects_.emplace_back(object); }
    void Keep(HWND window) { windows_.emplace_back(window); }
    void Keep(HMENU menu) { menus_.emplace_back(menu); }
    void Keep(HICON icon) { icons_.emplace_back(icon); }

private:
    std::vector<wintest::UniqueHandle<HGDIOBJ, wintest::DeleteGdiObject>> objects_;
    std::vector<wintest::UniqueWindow> windows_;
    std::vector<wintest::UniqueHandle<HMENU, DestroyMenu>> menus_;
    std::vector<wintest::UniqueIcon> icons_;
};

struct LeakRow {
    const char* name;
    Leak::Make make;      // one object, at one command
    const char* scanned;  // the count that must change, where the census scans
    const char* reported; // and where GetGuiResources answers
};

const std::array kLeakRows{
    LeakRow{"OneBrushPerCommand",
            [](Leak& leak) { leak.Keep(CreateSolidBrush(RGB(0x12, 0x34, 0x56))); }, "brushes",
            "GDI objects"},
    LeakRow{"OneWindowPerCommand",
            [](Leak& leak) {
                leak.Keep(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                          GetModuleHandleW(nullptr), nullptr));
            },
            "windows", "windows"},
    // The scans of USER objects too, lest one that finds nothing pass.
    LeakRow{"OneMenuPerCommand", [](Leak& leak) { leak.Keep(CreatePopupMenu()); }, "menus",
            "USER objects"},
    LeakRow{"OneIconPerCommand",
            [](Leak& leak) { leak.Keep(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION))); },
            "icons and cursors", "USER objects"},
};

// Each leak, with the count that must change on this system.
void ExpectEachLeakCaughtHere(const std::function<void()>& twoCommands) {
    const bool scanned = TakeCensus().scanned;
    std::vector<InjectedLeak<Leak>> leaks;
    for (const LeakRow& row : kLeakRows)
        leaks.push_back({row.name, row.make, scanned ? row.scanned : row.reported});
    ExpectEachLeakCaught<SoakDriver, Leak>(twoCommands, leaks,
                                           [] { return std::make_unique<Leak>(); });
}

class BrackwellSoak : public wintest::WindowTest<brackwellform::TForm1> {
protected:
    BrackwellSoak() : WindowTest("Brackwell") {}

    // A blank typed after the difference makes the next click fail; taking
    // it back makes the one after succeed, moving the code line by one.
    void TwoCommands() const {
        HWND difference = Of(form_->Difference);
        HWND button = Of(form_->PortButton);
        Desk::Sequence().Click(difference).Key(VK_END).Key(VK_SPACE).Click(button).Send();
        Desk::Sequence().Click(difference).Key(VK_END).Key(VK_BACK).Click(button).Send();
    }

    void TypeSoakCase() const {
        wintest::TypeInto(Of(form_->CodeInput), Wide(cases::brackwell::kSoak.codeLine));
        wintest::TypeInto(Of(form_->Difference), Wide(cases::brackwell::kSoak.difference));
    }
};

TEST_F(BrackwellSoak, TenThousandCommandsLeaveNothingBehind) {
    const auto& soak = cases::brackwell::kSoak;
    TypeSoakCase();
    ExpectNothingLeftBehind<SoakDriver>(
        soak.commands, [this] { TwoCommands(); }, SoakDriver::Units(soak.failureText));
    EXPECT_EQ(TextOf(Of(form_->CodeInput)), Wide(soak.finalCodeLine));
    EXPECT_EQ(TextOf(Of(form_->Difference)), Wide(soak.difference));
}

TEST_F(BrackwellSoak, CensusCatchesALeakAtTheFirstSample) {
    TypeSoakCase();
    ExpectEachLeakCaughtHere([this] { TwoCommands(); });
}

class TessalySoak : public wintest::WindowTest<tessalyform::TForm1> {
protected:
    TessalySoak() : WindowTest("Tessaly") {}

    void TwoCommands() const {
        Desk::Click(Of(form_->DecButton));
        Desk::Click(Of(form_->HexButton));
    }
};

TEST_F(TessalySoak, TenThousandCommandsLeaveNothingBehind) {
    const auto& soak = cases::tessaly::kSoak;
    wintest::TypeInto(Of(form_->InputEdit), Wide(soak.input));
    ExpectNothingLeftBehind<SoakDriver>(
        soak.commands, [this] { TwoCommands(); }, SoakDriver::Units(soak.failureText));
    EXPECT_EQ(TextOf(Of(form_->CurrLabel)), Wide(soak.finalLabels[0]));
    EXPECT_EQ(TextOf(Of(form_->HexLabel)), Wide(soak.finalLabels[1]));
    EXPECT_EQ(TextOf(Of(form_->DecLabel)), Wide(soak.finalLabels[2]));
}

TEST_F(TessalySoak, CensusCatchesALeakAtTheFirstSample) {
    wintest::TypeInto(Of(form_->InputEdit), Wide(cases::tessaly::kSoak.input));
    ExpectEachLeakCaughtHere([this] { TwoCommands(); });
}

} // namespace
