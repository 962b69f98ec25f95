// Ten thousand commands in a row on one window of each program, successes
// and failures taking turns, every failure's box shown and closed, all by
// real input. Nothing may pile up: sampled every hundred commands, the
// census (census.h: the GDI objects by kind, menus, icons and cursors,
// windows and the fonts they use) stays where it was after the first two
// commands. And the census is shown to catch a leak: the same run with one
// object leaked by the test at each command fails at the first sample.

#include "census.h"
#include "converter/tessalyform.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/soakcases.h"
#include "tests/cases/tessalycases.h"
#include "win32driver.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using cases::kSoakSampleEvery;
using wintest::BoxCatcher;
using wintest::Census;
using wintest::Desk;
using wintest::TakeCensus;
using wintest::TextOf;
using wintest::Wide;

std::string Printed(const Census& census) {
    std::ostringstream out;
    out << census;
    return out.str();
}

// Runs `twoCommands` (one that fails, one that succeeds) until `commands`
// commands have run, each box closed as it opens; fails at the first sample
// whose census differs from the level, naming what changed. The census
// before the first command, the level and the last sample go into the
// test's record.
testing::AssertionResult CensusStaysLevel(int commands, const std::function<void()>& twoCommands,
                                          const BoxCatcher& boxes) {
    testing::Test::RecordProperty("census_before", Printed(TakeCensus()));
    twoCommands();
    const Census level = TakeCensus();
    testing::Test::RecordProperty("census_level", Printed(level));
    for (int command = 2; command < commands; command += 2) {
        twoCommands();
        const int done = command + 2;
        if (done % kSoakSampleEvery != 0) continue;
        const Census now = TakeCensus();
        if (now != level)
            return testing::AssertionFailure()
                   << "after " << done << " commands: " << wintest::Changes(level, now);
        if (boxes.Count() != static_cast<std::size_t>(done / 2))
            return testing::AssertionFailure()
                   << boxes.Count() << " boxes after " << done << " commands";
        if (done + 2 > commands) testing::Test::RecordProperty("census_end", Printed(now));
    }
    return testing::AssertionSuccess() << "level at " << level;
}

// Under Wine GetGuiResources is a stub; the census then scans the handles.
void NoteWhatIsCounted() {
    SetLastError(0);
    const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (gdi == 0)
        testing::Test::RecordProperty("GetGuiResources",
                                      "returns 0 (error " + std::to_string(GetLastError()) + ")");
}

// The whole soak: every box showed `failureText`, and the census stays level.
void ExpectNothingPilesUp(int commands, const std::function<void()>& twoCommands,
                          const std::wstring& failureText) {
    NoteWhatIsCounted();
    BoxCatcher boxes;
    boxes.KeepOnlyCount(true);
    boxes.ExpectEach(failureText);
    const testing::AssertionResult level = CensusStaysLevel(commands, twoCommands, boxes);
    ASSERT_TRUE(level);
    std::printf("%s\n", level.message());
    EXPECT_EQ(boxes.Count(), static_cast<std::size_t>(commands / 2));
    EXPECT_EQ(boxes.Mismatches(), 0u);
}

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

struct InjectedLeak {
    const char* name;
    Leak::Make make;      // one object, at one command
    const char* scanned;  // the count that must change, where the census scans
    const char* reported; // and where GetGuiResources answers
};

const std::array kInjectedLeaks{
    InjectedLeak{"OneBrushPerCommand",
                 [](Leak& leak) { leak.Keep(CreateSolidBrush(RGB(0x12, 0x34, 0x56))); }, "brushes",
                 "GDI objects"},
    InjectedLeak{"OneWindowPerCommand",
                 [](Leak& leak) {
                     leak.Keep(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                               nullptr, GetModuleHandleW(nullptr), nullptr));
                 },
                 "windows", "windows"},
    // The scans of USER objects too, lest one that finds nothing pass.
    InjectedLeak{"OneMenuPerCommand", [](Leak& leak) { leak.Keep(CreatePopupMenu()); }, "menus",
                 "USER objects"},
    InjectedLeak{"OneIconPerCommand",
                 [](Leak& leak) { leak.Keep(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION))); },
                 "icons and cursors", "USER objects"},
};

// Each leak of the table, added to the soak's commands one object a command,
// fails the census at the first sample and names what leaked.
void ExpectEachLeakCaught(const std::function<void()>& twoCommands) {
    const bool scanned = TakeCensus().scanned;
    for (const InjectedLeak& row : kInjectedLeaks) {
        SCOPED_TRACE(row.name);
        BoxCatcher boxes;
        boxes.KeepOnlyCount(true);
        Leak leak;
        const testing::AssertionResult level = CensusStaysLevel(
            kSoakSampleEvery,
            [&] {
                twoCommands();
                row.make(leak);
                row.make(leak);
            },
            boxes);
        ASSERT_FALSE(level) << "the census missed the leak";
        const std::string report = level.message();
        EXPECT_NE(report.find("after " + std::to_string(kSoakSampleEvery) + " commands"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find(scanned ? row.scanned : row.reported), std::string::npos) << report;
        std::printf("%s: %s\n", row.name, report.c_str());
    }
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
    ExpectNothingPilesUp(
        soak.commands, [this] { TwoCommands(); }, Wide(soak.failureText));
    EXPECT_EQ(TextOf(Of(form_->CodeInput)), Wide(soak.finalCodeLine));
    EXPECT_EQ(TextOf(Of(form_->Difference)), Wide(soak.difference));
}

TEST_F(BrackwellSoak, CensusCatchesALeakAtTheFirstSample) {
    TypeSoakCase();
    ExpectEachLeakCaught([this] { TwoCommands(); });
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
    ExpectNothingPilesUp(
        soak.commands, [this] { TwoCommands(); }, Wide(soak.failureText));
    EXPECT_EQ(TextOf(Of(form_->CurrLabel)), Wide(soak.finalLabels[0]));
    EXPECT_EQ(TextOf(Of(form_->HexLabel)), Wide(soak.finalLabels[1]));
    EXPECT_EQ(TextOf(Of(form_->DecLabel)), Wide(soak.finalLabels[2]));
}

TEST_F(TessalySoak, CensusCatchesALeakAtTheFirstSample) {
    wintest::TypeInto(Of(form_->InputEdit), Wide(cases::tessaly::kSoak.input));
    ExpectEachLeakCaught([this] { TwoCommands(); });
}

} // namespace
