// The code shifter's window, loaded from its description, used as a user
// would: typing, Tab and arrow keys, clicks, closing the error box.

#include "guitest.h"
#include "shifter/brackwellform.h"
#include "windowtest.h"

#include <QFontInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using brackwellform::TForm1;
using guitest::PasteInto;
using guitest::TypeInto;

class BrackwellWindow : public guitest::WindowTest<TForm1> {
protected:
    BrackwellWindow() : WindowTest("Brackwell") {}

    // From a fresh window: Tab to the group, then the arrow key.
    void ChooseSubtractByKeyboard() {
        form_->Difference->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 3; ++i) Press(Qt::Key_Tab);
        ASSERT_EQ(Focused(), form_->RadioGroup1->Button(0));
        Press(Qt::Key_Down);
        ASSERT_EQ(form_->RadioGroup1->ItemIndex(), 1);
    }

    void ClickPortCode() { QTest::mouseClick(form_->PortButton, Qt::LeftButton); }

    QString CodeLine() const { return form_->CodeInput->text(); }
};

TEST_F(BrackwellWindow, StartsAsDescribed) {
    EXPECT_EQ(form_->objectName(), "Form1");
    EXPECT_STREQ(form_->metaObject()->className(), "brackwellform::TForm1");
    EXPECT_EQ(form_->windowTitle(), "Brackwell");
    EXPECT_EQ(form_->size(), QSize(243, 163));
    EXPECT_NE(form_->minimumSize(), form_->maximumSize()) << "the window must be sizeable";
    EXPECT_FALSE(form_->windowIcon().pixmap(32).isNull());
    EXPECT_EQ(form_->palette().color(QPalette::Window), form_->palette().color(QPalette::Button));
    EXPECT_TRUE(form_->autoFillBackground());

    EXPECT_EQ(Focused(), form_->Difference);
    EXPECT_EQ(form_->Difference->text(), "--");
    EXPECT_EQ(CodeLine(), "--");
    EXPECT_EQ(form_->RadioGroup1->Items(), QStringList({"Add", "Subtract"}));
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), 0);
    EXPECT_TRUE(form_->RadioGroup1->Button(0)->isChecked());
    EXPECT_TRUE(form_->RadioGroup1->title().isEmpty());
    EXPECT_EQ(form_->Label1->text(), "ARDS Code");
    EXPECT_EQ(form_->Label2->text(), "Decimal Difference to +/-");
    EXPECT_EQ(form_->PortButton->text(), "Port Code");
}

TEST_F(BrackwellWindow, ControlsSitWhereDescribed) {
    EXPECT_EQ(form_->Difference->geometry(), QRect(24, 56, 65, 21));
    EXPECT_EQ(form_->CodeInput->geometry(), QRect(24, 21, 138, 21));
    EXPECT_EQ(form_->PortButton->geometry(), QRect(112, 97, 105, 49));
    EXPECT_EQ(form_->RadioGroup1->geometry(), QRect(24, 83, 73, 63));
    // Labels keep their corner and take the size of their caption.
    for (const classlib::TLabel* label : {form_->Label1, form_->Label2}) {
        EXPECT_EQ(label->size(), label->sizeHint()) << label->objectName().toStdString();
        EXPECT_LE(label->geometry().right(), 243) << label->objectName().toStdString();
        EXPECT_FALSE(label->autoFillBackground());
    }
    EXPECT_EQ(form_->Label1->pos(), QPoint(180, 24));
    EXPECT_EQ(form_->Label2->pos(), QPoint(112, 59));
}

TEST_F(BrackwellWindow, EveryControlUsesTheDesignFont) {
    guitest::ExpectDesignFont(*form_);
    if (!application_.DesignFontLoaded()) GTEST_SKIP() << "the design font is not installed here";
    EXPECT_EQ(QFontInfo(form_->font()).family(), "Tahoma");
    EXPECT_EQ(form_->Label1->width(), 55);
}

struct PortRow {
    const char* name;
    QString codeLine;
    QString difference;
    bool subtract;
    QString expected;
};
void PrintTo(const PortRow& row, std::ostream* out) {
    *out << row.name;
}

class BrackwellPorts : public BrackwellWindow, public testing::WithParamInterface<PortRow> {};

TEST_P(BrackwellPorts, ClickRewritesTheCodeLine) {
    const PortRow& row = GetParam();
    if (row.subtract) ChooseSubtractByKeyboard();
    if (row.codeLine.contains('\t'))
        PasteInto(form_->CodeInput, row.codeLine);
    else
        TypeInto(form_->CodeInput, row.codeLine);
    TypeInto(form_->Difference, row.difference);
    guitest::MessageBoxCloser closer;
    ClickPortCode();
    EXPECT_EQ(CodeLine(), row.expected) << row.codeLine.toStdString();
    EXPECT_TRUE(closer.Boxes().empty());
    EXPECT_EQ(form_->Difference->text(), row.difference);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BrackwellPorts,
    testing::Values(PortRow{"LeadingZeroIsLost", "021BA4C8 0A", "100", false, "21BA52C 0A"},
                    PortRow{"SubtractWrapsBelowZero", "0 5", "1", true, "FFFFFFFF 5"},
                    PortRow{"AddWrapsAboveTop", "FFFFFFFF 5", "1", false, "0 5"},
                    PortRow{"LowerCaseWrittenUpper", "a1b2c3 x", "0", false, "A1B2C3 x"},
                    PortRow{"ZeroStillRewrites", "  0010   tail more", "0", false, "10 tail"},
                    PortRow{"HexDifference", "10 0A", "$10", false, "20 0A"},
                    PortRow{"NegativeAddSubtracts", "10 0A", "-5", false, "B 0A"},
                    PortRow{"SubtractNegativeAdds", "10 0A", "-5", true, "15 0A"},
                    PortRow{"DifferenceWithLeadingBlanks", "10 0A", "   1", false, "11 0A"},
                    PortRow{"TabDividesWords", "10\t0A", "1", false, "11 0A"},
                    PortRow{"QuotedTailLosesQuotes", "10 \"x y\"", "1", false, "11 x y"}),
    [](const testing::TestParamInfo<PortRow>& info) { return info.param.name; });

struct FailureRow {
    const char* name;
    QString codeLine; // null: left as the window starts
    QString difference;
    QString shownText;
};
void PrintTo(const FailureRow& row, std::ostream* out) {
    *out << row.name;
}

class BrackwellFailures : public BrackwellWindow, public testing::WithParamInterface<FailureRow> {};

TEST_P(BrackwellFailures, BoxReportsAndNothingChanges) {
    const FailureRow& row = GetParam();
    if (!row.codeLine.isNull()) TypeInto(form_->CodeInput, row.codeLine);
    if (!row.difference.isNull()) TypeInto(form_->Difference, row.difference);
    const QString codeBefore = CodeLine();
    const QString differenceBefore = form_->Difference->text();

    guitest::MessageBoxCloser closer;
    ClickPortCode();

    ASSERT_EQ(closer.Boxes().size(), 1u) << row.name;
    guitest::ExpectFailureReport(closer.Boxes().front(), "Brackwell", row.shownText, form_);

    EXPECT_EQ(CodeLine(), codeBefore);
    EXPECT_EQ(form_->Difference->text(), differenceBefore);
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Focused() == form_->PortButton; }, 2000))
        << "focus went to " << (Focused() ? Focused()->objectName().toStdString() : "nothing");
    EXPECT_EQ(QApplication::activeWindow(), form_);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BrackwellFailures,
    testing::Values(
        FailureRow{"StartingTexts", {}, {}, "'$--' is not a valid integer value."},
        FailureRow{"EmptyLine", "", "1", "List index out of bounds (0)"},
        FailureRow{"OneWordEvenWithBadDifference", "10", "x", "List index out of bounds (1)"},
        FailureRow{"CodeWordWithPrefix", "0x1F 0A", "1", "'$0x1F' is not a valid integer value."},
        FailureRow{"CommaInCodeWord", "1,2 0A", "1", "'$1,2' is not a valid integer value."},
        FailureRow{"TrailingBlankInDifference", "10 0A", "1 ",
                   "'1 ' is not a valid integer value."},
        FailureRow{"MarkupShownAsTyped", "10 0A", "<b>1</b>",
                   "'<b>1</b>' is not a valid integer value."}),
    [](const testing::TestParamInfo<FailureRow>& info) { return info.param.name; });

TEST_F(BrackwellWindow, SpaceOnTheButtonRunsTheCommandAndFocusComesBack) {
    form_->Difference->setFocus(Qt::MouseFocusReason);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), form_->PortButton);
    guitest::MessageBoxCloser closer;
    Press(Qt::Key_Space);
    ASSERT_EQ(closer.Boxes().size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Focused() == form_->PortButton; }, 2000));

    TypeInto(form_->CodeInput, "1 2");
    TypeInto(form_->Difference, "1");
    form_->PortButton->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    EXPECT_EQ(CodeLine(), "2 2");
}

TEST_F(BrackwellWindow, SeveralClicksMoveTheLineEachTime) {
    TypeInto(form_->CodeInput, "0 5");
    TypeInto(form_->Difference, "10");
    for (const char* expected : {"A 5", "14 5", "1E 5"}) {
        ClickPortCode();
        EXPECT_EQ(CodeLine(), expected);
    }
}

TEST_F(BrackwellWindow, TabVisitsTheFourStopsAndBack) {
    classlib::TRadioGroup* group = form_->RadioGroup1;
    const std::vector<QWidget*> forward = {form_->CodeInput, form_->PortButton, group->Button(0),
                                           form_->Difference};
    for (QWidget* expected : forward) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), expected) << "expected " << expected->objectName().toStdString();
    }
    Press(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), group->Button(0));

    // The group's stop is its selected item.
    QTest::mouseClick(group->Button(1), Qt::LeftButton);
    EXPECT_EQ(group->ItemIndex(), 1);
    form_->PortButton->setFocus(Qt::MouseFocusReason);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), group->Button(1));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), form_->Difference);
}

TEST_F(BrackwellWindow, ArrowKeysMoveTheSelectionAroundTheGroup) {
    classlib::TRadioGroup* group = form_->RadioGroup1;
    group->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focused(), group->Button(0));
    const std::vector<std::pair<Qt::Key, int>> steps = {{Qt::Key_Down, 1},
                                                        {Qt::Key_Down, 0},
                                                        {Qt::Key_Up, 1},
                                                        {Qt::Key_Left, 0},
                                                        {Qt::Key_Right, 1}};
    for (const auto& [key, index] : steps) {
        Press(key);
        EXPECT_EQ(group->ItemIndex(), index);
        EXPECT_TRUE(group->Button(index)->isChecked());
        EXPECT_EQ(Focused(), group->Button(index));
    }
    // Clicking the selected item again keeps it selected.
    QTest::mouseClick(group->Button(1), Qt::LeftButton);
    EXPECT_TRUE(group->Button(1)->isChecked());
    EXPECT_EQ(group->ItemIndex(), 1);
}

TEST_F(BrackwellWindow, EnterAndEscapeRunNothing) {
    TypeInto(form_->CodeInput, "0 5");
    TypeInto(form_->Difference, "1");
    guitest::MessageBoxCloser closer;
    for (QWidget* control :
         std::vector<QWidget*>{form_->Difference, form_->CodeInput, form_->PortButton}) {
        control->setFocus(Qt::MouseFocusReason);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) Press(key);
        EXPECT_EQ(CodeLine(), "0 5") << control->objectName().toStdString();
    }
    EXPECT_TRUE(closer.Boxes().empty());
    EXPECT_TRUE(form_->isVisible());
}

TEST_F(BrackwellWindow, EditBoxesSelectAllOnlyWhenTabbedInto) {
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), form_->CodeInput);
    EXPECT_EQ(form_->CodeInput->selectedText(), "--");
    QTest::mouseClick(form_->Difference, Qt::LeftButton);
    ASSERT_EQ(Focused(), form_->Difference);
    EXPECT_FALSE(form_->Difference->hasSelectedText());
}

TEST_F(BrackwellWindow, EditBoxesHaveNoLengthLimit) {
    const QString longText(40000, QLatin1Char('7'));
    PasteInto(form_->CodeInput, longText);
    EXPECT_EQ(CodeLine().size(), longText.size());
}

TEST_F(BrackwellWindow, EnlargingTheWindowMovesNothing) {
    std::vector<std::pair<QWidget*, QRect>> before;
    for (QWidget* control : form_->findChildren<QWidget*>())
        before.emplace_back(control, control->geometry());
    form_->resize(640, 480);
    QTest::qWait(20);
    ASSERT_EQ(form_->size(), QSize(640, 480));
    for (const auto& [control, geometry] : before)
        EXPECT_EQ(control->geometry(), geometry) << control->objectName().toStdString();
}

// A failing command inside a running event loop: the failure is reported and
// the loop goes on to run the next click.
TEST_F(BrackwellWindow, FailureNeverReachesTheEventLoop) {
    const int escapedBefore = guitest::TestApplication::EscapedExceptions();
    guitest::MessageBoxCloser closer;
    QEventLoop loop;
    QTimer::singleShot(0, form_, [&] {
        ClickPortCode();
        TypeInto(form_->CodeInput, "1 2");
        TypeInto(form_->Difference, "1");
        QTimer::singleShot(0, form_, [&] {
            ClickPortCode();
            loop.quit();
        });
    });
    QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_EQ(closer.Boxes().size(), 1u);
    EXPECT_EQ(CodeLine(), "2 2");
    EXPECT_EQ(guitest::TestApplication::EscapedExceptions(), escapedBefore);
}

} // namespace
