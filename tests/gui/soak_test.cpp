// Ten thousand commands in a row on one window of each program, successes
// and failures taking turns, every failure's box shown and closed. Nothing
// may pile up: the same widgets live afterwards as before, no box is left,
// and the sanitizer build's leak check (at exit) finds nothing lost.

#include "converter/tessalyform.h"
#include "guitest.h"
#include "shifter/brackwellform.h"
#include "windowtest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int kCommands = 10000;

// What is alive in the application, with deferred deletions carried out.
struct LiveWidgets {
    qsizetype all = 0;
    qsizetype topLevel = 0;
    qsizetype boxes = 0;
};

LiveWidgets CountLiveWidgets() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList topLevel = QApplication::topLevelWidgets();
    return {QApplication::allWidgets().size(), topLevel.size(),
            std::count_if(topLevel.begin(), topLevel.end(), [](QWidget* widget) {
                return qobject_cast<QMessageBox*>(widget) != nullptr;
            })};
}

// Runs `twoCommands` (one that fails, one that succeeds) until kCommands
// commands have run, every box closed as it opens; then each box has shown
// `failureText`, the same widgets are alive as before, no box is left and
// nothing reached the toolkit.
void ExpectNothingLeftBehind(const std::function<void()>& twoCommands, const QString& failureText) {
    const LiveWidgets before = CountLiveWidgets();
    const int escapedBefore = guitest::TestApplication::EscapedExceptions();
    {
        guitest::MessageBoxCloser closer;
        for (int command = 0; command < kCommands; command += 2) twoCommands();
        ASSERT_EQ(closer.Boxes().size(), std::size_t{kCommands / 2});
        EXPECT_TRUE(
            std::all_of(closer.Boxes().begin(), closer.Boxes().end(),
                        [&](const guitest::ShownBox& box) { return box.text == failureText; }));
    }
    const LiveWidgets after = CountLiveWidgets();
    EXPECT_EQ(after.all, before.all);
    EXPECT_EQ(after.topLevel, before.topLevel);
    EXPECT_EQ(after.boxes, 0);
    EXPECT_EQ(guitest::TestApplication::EscapedExceptions(), escapedBefore);
}

class BrackwellSoak : public guitest::WindowTest<brackwellform::TForm1> {
protected:
    BrackwellSoak() : WindowTest("Brackwell") {}
};

// A blank typed after the difference makes the next click fail; taking it
// back makes the one after succeed, moving the code line by one.
TEST_F(BrackwellSoak, TenThousandCommandsLeaveNothingBehind) {
    guitest::TypeInto(form_->CodeInput, "0 5");
    guitest::TypeInto(form_->Difference, "1");
    ExpectNothingLeftBehind(
        [this] {
            QTest::keyClick(form_->Difference, Qt::Key_Space);
            QTest::mouseClick(form_->PortButton, Qt::LeftButton);
            QTest::keyClick(form_->Difference, Qt::Key_Backspace);
            QTest::mouseClick(form_->PortButton, Qt::LeftButton);
        },
        "'1 ' is not a valid integer value.");
    EXPECT_EQ(form_->CodeInput->text(), "1388 5"); // 5000 in hexadecimal
    EXPECT_EQ(form_->Difference->text(), "1");
}

class TessalySoak : public guitest::WindowTest<tessalyform::TForm1> {
protected:
    TessalySoak() : WindowTest("Tessaly") {}
};

// The integer text form reads "$ff"; as a bare hexadecimal word it fails.
TEST_F(TessalySoak, TenThousandCommandsLeaveNothingBehind) {
    guitest::TypeInto(form_->InputEdit, "$ff");
    ExpectNothingLeftBehind(
        [this] {
            QTest::mouseClick(form_->DecButton, Qt::LeftButton);
            QTest::mouseClick(form_->HexButton, Qt::LeftButton);
        },
        "'$$ff' is not a valid integer value.");
    EXPECT_EQ(form_->CurrLabel->text(), "Hex");
    EXPECT_EQ(form_->HexLabel->text(), "FF");
    EXPECT_EQ(form_->DecLabel->text(), "$ff");
}

} // namespace
