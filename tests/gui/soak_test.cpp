// Ten thousand commands in a row on one window of each program, successes
// and failures taking turns, every failure's box shown and closed. Nothing
// may pile up: the same widgets live afterwards as before, no box is left,
// and the sanitizer build's leak check (at exit) finds nothing lost. The
// cases are the shared ones of tests/cases.

#include "converter/tessalyform.h"
#include "guitest.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/tessalycases.h"
#include "windowtest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using guitest::QText;
using guitest::WidgetOf;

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

// Runs `twoCommands` (one that fails, one that succeeds) until `commands`
// commands have run, every box closed as it opens; then each box has shown
// `failureText`, the same widgets are alive as before, no box is left and
// nothing reached the toolkit.
void ExpectNothingLeftBehind(int commands, const std::function<void()>& twoCommands,
                             const QString& failureText) {
    const LiveWidgets before = CountLiveWidgets();
    const int escapedBefore = guitest::TestApplication::EscapedExceptions();
    {
        guitest::MessageBoxCloser closer;
        for (int command = 0; command < commands; command += 2) twoCommands();
        ASSERT_EQ(closer.Boxes().size(), static_cast<std::size_t>(commands / 2));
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
    const auto& soak = cases::brackwell::kSoak;
    guitest::TypeInto(form_->CodeInput, QText(soak.codeLine));
    guitest::TypeInto(form_->Difference, QText(soak.difference));
    QWidget* difference = WidgetOf(form_->Difference);
    QWidget* button = WidgetOf(form_->PortButton);
    ExpectNothingLeftBehind(
        soak.commands,
        [&] {
            QTest::keyClick(difference, Qt::Key_Space);
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::keyClick(difference, Qt::Key_Backspace);
            QTest::mouseClick(button, Qt::LeftButton);
        },
        QText(soak.failureText));
    EXPECT_EQ(WidgetOf(form_->CodeInput)->text(), QText(soak.finalCodeLine));
    EXPECT_EQ(WidgetOf(form_->Difference)->text(), QText(soak.difference));
}

class TessalySoak : public guitest::WindowTest<tessalyform::TForm1> {
protected:
    TessalySoak() : WindowTest("Tessaly") {}
};

// The integer text form reads "$ff"; as a bare hexadecimal word it fails.
TEST_F(TessalySoak, TenThousandCommandsLeaveNothingBehind) {
    const auto& soak = cases::tessaly::kSoak;
    guitest::TypeInto(form_->InputEdit, QText(soak.input));
    QWidget* decButton = WidgetOf(form_->DecButton);
    QWidget* hexButton = WidgetOf(form_->HexButton);
    ExpectNothingLeftBehind(
        soak.commands,
        [&] {
            QTest::mouseClick(decButton, Qt::LeftButton);
            QTest::mouseClick(hexButton, Qt::LeftButton);
        },
        QText(soak.failureText));
    EXPECT_EQ(WidgetOf(form_->CurrLabel)->text(), QText(soak.finalLabels[0]));
    EXPECT_EQ(WidgetOf(form_->HexLabel)->text(), QText(soak.finalLabels[1]));
    EXPECT_EQ(WidgetOf(form_->DecLabel)->text(), QText(soak.finalLabels[2]));
}

} // namespace
