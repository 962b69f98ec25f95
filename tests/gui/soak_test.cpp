// Ten thousand commands in a row on one window of each program, by the
// shared body of tests/cases/soakchecks.h, with the cases of tests/cases.
// The census (census.h: objects, widgets, windows, fonts, the pixmap cache)
// must stay level; afterwards the same widgets live as before and no box is
// left; and the sanitizer build's leak check (at exit) finds nothing lost.

#include "census.h"
#include "converter/tessalyform.h"
#include "guitest.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/soakchecks.h"
#include "tests/cases/tessalycases.h"
#include "userdriver.h"
#include "windowtest.h"

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPixmapCache>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using cases::soak::ExpectEachLeakCaught;
using cases::soak::ExpectNothingLeftBehind;
using cases::soak::InjectedLeak;
using guitest::QText;
using guitest::WidgetOf;

// The Qt back end's census and boxes, for the shared soak.
struct SoakDriver : guitest::UserDriver {
    using Census = guitest::Census;
    // Deferred deletions are carried out first.
    static Census TakeCensus() { return guitest::TakeCensus(); }
    static std::string Changes(const Census& from, const Census& to) {
        return guitest::Changes(from, to);
    }
    static void CountOnly(BoxWatch& boxes, std::u16string_view text) {
        boxes.ExpectEach(QString::fromStdU16String(std::u16string(text)));
    }
    static std::size_t Mismatches(const BoxWatch& boxes) { return boxes.Mismatches(); }
    static void NoteWhatIsCounted() {}
    // The same widgets live as before, and no box is left.
    static void ExpectAsBefore(const Census& before, const Census& after) {
        EXPECT_EQ(after.widgets, before.widgets);
        EXPECT_EQ(after.topLevel, before.topLevel);
        EXPECT_EQ(after.boxes, 0);
    }
};
static_assert(cases::soak::SoakDriver<SoakDriver>);

// What the test leaks: held here and freed when the row is done.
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

const std::array<InjectedLeak<Leak>, 2> kInjectedLeaks{{
    {"OneObjectPerCommand", &Leak::Object, "objects"},
    {"OnePixmapCachedPerCommand", &Leak::Pixmap, "pixmap cache"},
}};

void ExpectEachLeakCaughtOn(QObject& window, const std::function<void()>& twoCommands) {
    ExpectEachLeakCaught<SoakDriver, Leak>(twoCommands, kInjectedLeaks,
                                           [&window] { return std::make_unique<Leak>(window); });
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
    ExpectNothingLeftBehind<SoakDriver>(
        soak.commands, [this] { TwoCommands(); }, SoakDriver::Units(soak.failureText));
    EXPECT_EQ(WidgetOf(form_->CodeInput)->text(), QText(soak.finalCodeLine));
    EXPECT_EQ(WidgetOf(form_->Difference)->text(), QText(soak.difference));
}

TEST_F(BrackwellSoak, CensusCatchesALeakAtTheFirstSample) {
    ExpectEachLeakCaughtOn(*Window(), [this] { TwoCommands(); });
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
    ExpectNothingLeftBehind<SoakDriver>(
        soak.commands, [this] { TwoCommands(); }, SoakDriver::Units(soak.failureText));
    EXPECT_EQ(WidgetOf(form_->CurrLabel)->text(), QText(soak.finalLabels[0]));
    EXPECT_EQ(WidgetOf(form_->HexLabel)->text(), QText(soak.finalLabels[1]));
    EXPECT_EQ(WidgetOf(form_->DecLabel)->text(), QText(soak.finalLabels[2]));
}

TEST_F(TessalySoak, CensusCatchesALeakAtTheFirstSample) {
    ExpectEachLeakCaughtOn(*Window(), [this] { TwoCommands(); });
}

} // namespace
