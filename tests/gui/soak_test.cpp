// Ten thousand commands in a row on one window of each program, successes
// and failures taking turns, every failure's box shown and closed. Nothing
// may pile up: sampled every hundred commands, the census (census.h:
// objects, widgets, windows, fonts, the pixmap cache) stays where it was
// after the first two commands; afterwards the same widgets live as before
// and no box is left; and the sanitizer build's leak check (at exit) finds
// nothing lost. The census is shown to catch a leak: the same run with one
// object leaked by the test at each command fails at the first sample. The
// cases are the shared ones of tests/cases.

#include "census.h"
#include "converter/tessalyform.h"
#include "guitest.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/soakcases.h"
#include "tests/cases/tessalycases.h"
#include "windowtest.h"

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPixmapCache>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using cases::kSoakSampleEvery;
using guitest::Census;
using guitest::QText;
using guitest::TakeCensus;
using guitest::WidgetOf;

std::string Printed(const Census& census) {
    std::ostringstream out;
    out << census;
    return out.str();
}

// Runs `twoCommands` (one that fails, one that succeeds) until `commands`
// commands have run, every box closed as it opens; fails at the first
// sample whose census differs from the level, naming what changed. The
// level goes into the test's record.
testing::AssertionResult CensusStaysLevel(int commands, const std::function<void()>& twoCommands,
                                          const guitest::MessageBoxCloser& closer) {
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
                   << "after " << done << " commands: " << guitest::Changes(level, now);
        if (closer.Boxes().size() != static_cast<std::size_t>(done / 2))
            return testing::AssertionFailure()
                   << closer.Boxes().size() << " boxes after " << done << " commands";
    }
    return testing::AssertionSuccess() << "level at " << level;
}

// The whole soak: each box showed `failureText`, the census stayed level,
// the same widgets are alive as before, no box is left and nothing reached
// the toolkit.
void ExpectNothingLeftBehind(int commands, const std::function<void()>& twoCommands,
                             const QString& failureText) {
    const Census before = TakeCensus();
    const int escapedBefore = guitest::TestApplication::EscapedExceptions();
    {
        guitest::MessageBoxCloser closer;
        const testing::AssertionResult level = CensusStaysLevel(commands, twoCommands, closer);
        ASSERT_TRUE(level);
        std::printf("%s\n", level.message());
        ASSERT_EQ(closer.Boxes().size(), static_cast<std::size_t>(commands / 2));
        EXPECT_TRUE(
            std::all_of(closer.Boxes().begin(), closer.Boxes().end(),
                        [&](const guitest::ShownBox& box) { return box.text == failureText; }));
    }
    const Census after = TakeCensus();
    EXPECT_EQ(after.widgets, before.widgets);
    EXPECT_EQ(after.topLevel, before.topLevel);
    EXPECT_EQ(after.boxes, 0);
    EXPECT_EQ(guitest::TestApplication::EscapedExceptions(), escapedBefore);
}

// A leak the test makes, never the programs: what it leaks is held here
// and freed when the row is done, so that the next row starts level.
class Leak {
public:
    explicit Leak(QObject& owner) : owner_(owner) {}
    ~Leak() {
        for (const QPixmapCache::Key& key : cached_) QPixmapCache::remove(key);
    }
    Leak(const Leak&) = delete;
    Leak& operator=(const Leak&) = delete;

    // A child of the window: freed with it, so no leak check at exit sees it.
    void Object() { objects_.push_back(std::make_unique<QObject>(&owner_)); }
    void Pixmap() {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(static_cast<uint>(cached_.size()));
        cached_.push_back(QPixmapCache::insert(QPixmap::fromImage(image)));
    }

private:
    QObject& owner_;
    std::vector<std::unique_ptr<QObject>> objects_;
    std::vector<QPixmapCache::Key> cached_;
};

struct InjectedLeak {
    const char* name;
    void (Leak::*make)(); // one object, at one command
    const char* counted;  // the count that must change
};

const std::array kInjectedLeaks{
    InjectedLeak{"OneObjectPerCommand", &Leak::Object, "objects"},
    InjectedLeak{"OnePixmapCachedPerCommand", &Leak::Pixmap, "pixmap cache"},
};

// Each leak of the table, added to the soak's commands one object a command,
// fails the census at the first sample and names what leaked.
void ExpectEachLeakCaught(QObject& window, const std::function<void()>& twoCommands) {
    for (const InjectedLeak& row : kInjectedLeaks) {
        SCOPED_TRACE(row.name);
        guitest::MessageBoxCloser closer;
        Leak leak(window);
        const testing::AssertionResult level = CensusStaysLevel(
            kSoakSampleEvery,
            [&] {
                twoCommands();
                (leak.*row.make)();
                (leak.*row.make)();
            },
            closer);
        ASSERT_FALSE(level) << "the census missed the leak";
        const std::string report = level.message();
        EXPECT_NE(report.find("after " + std::to_string(kSoakSampleEvery) + " commands"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find(row.counted), std::string::npos) << report;
        std::printf("%s: %s\n", row.name, report.c_str());
    }
}

class BrackwellSoak : public guitest::WindowTest<brackwellform::TForm1> {
protected:
    BrackwellSoak() : WindowTest("Brackwell") {}

    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        guitest::TypeInto(form_->CodeInput, QText(cases::brackwell::kSoak.codeLine));
        guitest::TypeInto(form_->Difference, QText(cases::brackwell::kSoak.difference));
    }

    // A blank typed after the difference makes the next click fail; taking
    // it back makes the one after succeed, moving the code line by one.
    void TwoCommands() const {
        QWidget* difference = WidgetOf(form_->Difference);
        QWidget* button = WidgetOf(form_->PortButton);
        QTest::keyClick(difference, Qt::Key_Space);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(difference, Qt::Key_Backspace);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST_F(BrackwellSoak, TenThousandCommandsLeaveNothingBehind) {
    const auto& soak = cases::brackwell::kSoak;
    ExpectNothingLeftBehind(
        soak.commands, [this] { TwoCommands(); }, QText(soak.failureText));
    EXPECT_EQ(WidgetOf(form_->CodeInput)->text(), QText(soak.finalCodeLine));
    EXPECT_EQ(WidgetOf(form_->Difference)->text(), QText(soak.difference));
}

TEST_F(BrackwellSoak, CensusCatchesALeakAtTheFirstSample) {
    ExpectEachLeakCaught(*Window(), [this] { TwoCommands(); });
}

class TessalySoak : public guitest::WindowTest<tessalyform::TForm1> {
protected:
    TessalySoak() : WindowTest("Tessaly") {}

    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        guitest::TypeInto(form_->InputEdit, QText(cases::tessaly::kSoak.input));
    }

    // The integer text form reads "$ff"; as a bare hexadecimal word it fails.
    void TwoCommands() const {
        QTest::mouseClick(WidgetOf(form_->DecButton), Qt::LeftButton);
        QTest::mouseClick(WidgetOf(form_->HexButton), Qt::LeftButton);
    }
};

TEST_F(TessalySoak, TenThousandCommandsLeaveNothingBehind) {
    const auto& soak = cases::tessaly::kSoak;
    ExpectNothingLeftBehind(
        soak.commands, [this] { TwoCommands(); }, QText(soak.failureText));
    EXPECT_EQ(WidgetOf(form_->CurrLabel)->text(), QText(soak.finalLabels[0]));
    EXPECT_EQ(WidgetOf(form_->HexLabel)->text(), QText(soak.finalLabels[1]));
    EXPECT_EQ(WidgetOf(form_->DecLabel)->text(), QText(soak.finalLabels[2]));
}

TEST_F(TessalySoak, CensusCatchesALeakAtTheFirstSample) {
    ExpectEachLeakCaught(*Window(), [this] { TwoCommands(); });
}

} // namespace
