// The code shifter's window, loaded from its description, used as a user
// would: typing, Tab and arrow keys, clicks, closing the error box. The
// cases are the shared tables of tests/cases/brackwellcases.h.

#include "guitest.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "windowtest.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace cases::brackwell;
using brackwellform::TForm1;
using guitest::PasteInto;
using guitest::QText;
using guitest::TypeInto;
using guitest::WidgetOf;

class BrackwellWindow : public guitest::WindowTest<TForm1> {
protected:
    BrackwellWindow() : WindowTest("Brackwell") {}

    classlib::qt::RadioGroup* Group() const { return WidgetOf(form_->RadioGroup1); }

    // Where Tab stops for a control of the tab order: the group stops at its
    // selected item.
    QWidget* TabStop(std::string_view name) const {
        if (name == form_->RadioGroup1->Name()) return Group()->Button(Group()->ItemIndex());
        return Named(name);
    }

    // From a fresh window: Tab to the group, then the arrow key.
    void ChooseSubtractByKeyboard() {
        WidgetOf(form_->Difference)->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 3; ++i) Press(Qt::Key_Tab);
        ASSERT_EQ(Focused(), Group()->Button(0));
        Press(Qt::Key_Down);
        ASSERT_EQ(form_->RadioGroup1->ItemIndex(), kSubtractIndex);
    }

    void ClickPortCode() { QTest::mouseClick(WidgetOf(form_->PortButton), Qt::LeftButton); }

    QString CodeLine() const { return WidgetOf(form_->CodeInput)->text(); }
    QString DifferenceText() const { return WidgetOf(form_->Difference)->text(); }
};

TEST_F(BrackwellWindow, StartsAsDescribed) {
    QWidget* window = Window();
    EXPECT_EQ(window->objectName(), QText(kWindow.name));
    EXPECT_EQ(form_->Name(), kWindow.name);
    // The window unit is no Qt class: its class is the description's.
    EXPECT_EQ(form_->Description().className, kWindow.className);
    EXPECT_EQ(window->windowTitle(), QText(kWindow.title));
    EXPECT_EQ(window->size(), QSize(kWindow.clientWidth, kWindow.clientHeight));
    EXPECT_NE(window->minimumSize(), window->maximumSize()) << "the window must be sizeable";
    EXPECT_FALSE(window->windowIcon().pixmap(32).isNull());
    EXPECT_EQ(window->palette().color(QPalette::Window), window->palette().color(QPalette::Button));
    EXPECT_TRUE(window->autoFillBackground());

    EXPECT_EQ(Focused(), Named(kWindow.focus));
    guitest::ExpectTextsAtStart(*window, kControls);
    QStringList items;
    for (std::string_view item : kDirectionItems) items << QText(item);
    EXPECT_EQ(Group()->Items(), items);
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), kStartItemIndex);
    EXPECT_TRUE(Group()->Button(kStartItemIndex)->isChecked());
    // The neutral side reads what the widgets show.
    EXPECT_EQ(form_->RadioGroup1->ItemCount(), 2);
    EXPECT_EQ(form_->RadioGroup1->Item(1), kDirectionItems[1]);
    EXPECT_EQ(form_->CodeInput->Text(), "--");
    EXPECT_EQ(form_->Label1->Caption(), "ARDS Code");
    EXPECT_EQ(form_->PortButton->Caption(), "Port Code");
}

TEST_F(BrackwellWindow, ControlsSitWhereDescribed) {
    guitest::ExpectControlsWhereDesigned(*Window(), kWindow, kControls);
}

TEST_F(BrackwellWindow, LabelsNameTheirBoxes) {
    for (const auto& [label, box] : kBuddies)
        EXPECT_EQ(qobject_cast<QLabel*>(Named(label))->buddy(), Named(box)) << label;
}

TEST_F(BrackwellWindow, EveryControlUsesTheDesignFont) {
    guitest::ExpectDesignFont(*Window());
    if (!application_.DesignFontLoaded()) GTEST_SKIP() << "the design font is not installed here";
    EXPECT_EQ(QFontInfo(Window()->font()).family(), "Tahoma");
    EXPECT_EQ(WidgetOf(form_->Label1)->width(), 55);
}

class BrackwellPorts : public BrackwellWindow, public testing::WithParamInterface<PortCase> {};

TEST_P(BrackwellPorts, ClickRewritesTheCodeLine) {
    const PortCase& row = GetParam();
    if (row.subtract) ChooseSubtractByKeyboard();
    if (row.codeLine.find('\t') != std::string_view::npos)
        PasteInto(form_->CodeInput, QText(row.codeLine));
    else
        TypeInto(form_->CodeInput, QText(row.codeLine));
    TypeInto(form_->Difference, QText(row.difference));
    guitest::MessageBoxCloser closer;
    ClickPortCode();
    EXPECT_EQ(CodeLine(), QText(row.expected)) << row.codeLine;
    EXPECT_TRUE(closer.Boxes().empty());
    EXPECT_EQ(DifferenceText(), QText(row.difference));
}

INSTANTIATE_TEST_SUITE_P(Rows, BrackwellPorts, testing::ValuesIn(kPorts),
                         [](const testing::TestParamInfo<PortCase>& info) {
                             return info.param.name;
                         });

class BrackwellFailures : public BrackwellWindow,
                          public testing::WithParamInterface<FailureCase> {};

TEST_P(BrackwellFailures, BoxReportsAndNothingChanges) {
    const FailureCase& row = GetParam();
    if (row.codeLine != nullptr) TypeInto(form_->CodeInput, QString::fromUtf8(row.codeLine));
    if (row.difference != nullptr) TypeInto(form_->Difference, QString::fromUtf8(row.difference));
    const QString codeBefore = CodeLine();
    const QString differenceBefore = DifferenceText();

    guitest::MessageBoxCloser closer;
    ClickPortCode();

    ASSERT_EQ(closer.Boxes().size(), 1u) << row.name;
    guitest::ExpectFailureReport(closer.Boxes().front(), QText(kWindow.title), QText(row.shownText),
                                 Window());

    EXPECT_EQ(CodeLine(), codeBefore);
    EXPECT_EQ(DifferenceText(), differenceBefore);
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), kStartItemIndex);
    QWidget* button = WidgetOf(form_->PortButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Focused() == button; }, 2000))
        << "focus went to " << (Focused() ? Focused()->objectName().toStdString() : "nothing");
    EXPECT_EQ(QApplication::activeWindow(), Window());
}

INSTANTIATE_TEST_SUITE_P(Rows, BrackwellFailures, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return info.param.name;
                         });

TEST_F(BrackwellWindow, SpaceOnTheButtonRunsTheCommandAndFocusComesBack) {
    QWidget* button = WidgetOf(form_->PortButton);
    WidgetOf(form_->Difference)->setFocus(Qt::MouseFocusReason);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), button);
    guitest::MessageBoxCloser closer;
    Press(Qt::Key_Space);
    ASSERT_EQ(closer.Boxes().size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Focused() == button; }, 2000));

    TypeInto(form_->CodeInput, "1 2");
    TypeInto(form_->Difference, "1");
    button->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    EXPECT_EQ(CodeLine(), "2 2");
}

TEST_F(BrackwellWindow, SeveralClicksMoveTheLineEachTime) {
    TypeInto(form_->CodeInput, QText(kRepeatedClicks.codeLine));
    TypeInto(form_->Difference, QText(kRepeatedClicks.difference));
    for (std::string_view expected : kRepeatedClicks.afterEachClick) {
        ClickPortCode();
        EXPECT_EQ(CodeLine(), QText(expected));
    }
}

TEST_F(BrackwellWindow, TabVisitsTheFourStopsAndBack) {
    const std::size_t stops = std::size(kTabOrder);
    ASSERT_EQ(Focused(), TabStop(kTabOrder[0]));
    for (std::size_t i = 1; i <= stops; ++i) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), TabStop(kTabOrder[i % stops])) << "expected " << kTabOrder[i % stops];
    }
    Press(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), Group()->Button(0));

    // The group's stop is its selected item.
    QTest::mouseClick(Group()->Button(1), Qt::LeftButton);
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), 1);
    WidgetOf(form_->PortButton)->setFocus(Qt::MouseFocusReason);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), Group()->Button(1));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), WidgetOf(form_->Difference));
}

TEST_F(BrackwellWindow, ArrowKeysMoveTheSelectionAroundTheGroup) {
    classlib::qt::RadioGroup* group = Group();
    group->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focused(), group->Button(0));
    const std::vector<std::pair<Qt::Key, int>> steps = {{Qt::Key_Down, 1},
                                                        {Qt::Key_Down, 0},
                                                        {Qt::Key_Up, 1},
                                                        {Qt::Key_Left, 0},
                                                        {Qt::Key_Right, 1}};
    for (const auto& [key, index] : steps) {
        Press(key);
        EXPECT_EQ(form_->RadioGroup1->ItemIndex(), index);
        EXPECT_TRUE(group->Button(index)->isChecked());
        EXPECT_EQ(Focused(), group->Button(index));
    }
    // Clicking the selected item again keeps it selected.
    QTest::mouseClick(group->Button(1), Qt::LeftButton);
    EXPECT_TRUE(group->Button(1)->isChecked());
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), 1);
}

TEST_F(BrackwellWindow, SettingTheItemIndexSelectsOnlyItemsThatExist) {
    classlib::TRadioGroup* group = form_->RadioGroup1;
    group->SetItemIndex(1);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_TRUE(Group()->Button(1)->isChecked());
    for (int missing : {-1, 2}) {
        group->SetItemIndex(missing);
        EXPECT_EQ(group->ItemIndex(), 1) << missing;
    }
    EXPECT_TRUE(Group()->Button(1)->isChecked());
}

TEST_F(BrackwellWindow, EnterAndEscapeRunNothing) {
    TypeInto(form_->CodeInput, "0 5");
    TypeInto(form_->Difference, "1");
    guitest::MessageBoxCloser closer;
    for (QWidget* control :
         std::vector<QWidget*>{WidgetOf(form_->Difference), WidgetOf(form_->CodeInput),
                               WidgetOf(form_->PortButton)}) {
        control->setFocus(Qt::MouseFocusReason);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) Press(key);
        EXPECT_EQ(CodeLine(), "0 5") << control->objectName().toStdString();
    }
    EXPECT_TRUE(closer.Boxes().empty());
    EXPECT_TRUE(Window()->isVisible());
}

TEST_F(BrackwellWindow, EditBoxesSelectAllOnlyWhenTabbedInto) {
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), WidgetOf(form_->CodeInput));
    EXPECT_EQ(WidgetOf(form_->CodeInput)->selectedText(), "--");
    QTest::mouseClick(WidgetOf(form_->Difference), Qt::LeftButton);
    ASSERT_EQ(Focused(), WidgetOf(form_->Difference));
    EXPECT_FALSE(WidgetOf(form_->Difference)->hasSelectedText());
}

TEST_F(BrackwellWindow, EditBoxesHaveNoLengthLimit) {
    const QString longText(40000, QLatin1Char('7'));
    PasteInto(form_->CodeInput, longText);
    EXPECT_EQ(CodeLine().size(), longText.size());
}

TEST_F(BrackwellWindow, EnlargingTheWindowMovesNothing) {
    std::vector<std::pair<QWidget*, QRect>> before;
    for (QWidget* control : Window()->findChildren<QWidget*>())
        before.emplace_back(control, control->geometry());
    Window()->resize(640, 480);
    QTest::qWait(20);
    ASSERT_EQ(Window()->size(), QSize(640, 480));
    for (const auto& [control, geometry] : before)
        EXPECT_EQ(control->geometry(), geometry) << control->objectName().toStdString();
}

// A failing command inside a running event loop: the failure is reported and
// the loop goes on to run the next click.
TEST_F(BrackwellWindow, FailureNeverReachesTheEventLoop) {
    const int escapedBefore = guitest::TestApplication::EscapedExceptions();
    guitest::MessageBoxCloser closer;
    QEventLoop loop;
    QTimer::singleShot(0, Window(), [&] {
        ClickPortCode();
        TypeInto(form_->CodeInput, "1 2");
        TypeInto(form_->Difference, "1");
        QTimer::singleShot(0, Window(), [&] {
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

// Focus from start-up selects all of the first box: typing replaces it.
TEST_F(BrackwellWindow, TypingAtStartReplacesTheFirstBox) {
    ASSERT_EQ(Focused(), Named(kWindow.focus));
    QTest::keyClicks(Focused(), QText(kStartTyping.typed));
    EXPECT_EQ(qobject_cast<QLineEdit*>(Named(kWindow.focus))->text(), QText(kStartTyping.shown));
}

class BrackwellButtonArrows : public BrackwellWindow,
                              public testing::WithParamInterface<cases::ButtonArrowCase> {};

TEST_P(BrackwellButtonArrows, MoveTheFocusAsTabDoes) {
    const cases::ButtonArrowCase& row = GetParam();
    const auto stop = std::find(std::begin(kTabOrder), std::end(kTabOrder), row.from);
    ASSERT_NE(stop, std::end(kTabOrder));
    for (auto i = std::begin(kTabOrder); i != stop; ++i) Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), TabStop(row.from));
    Press(guitest::KeyOf(row.key));
    EXPECT_EQ(Focused(), TabStop(row.to))
        << "focus on " << (Focused() ? Focused()->objectName().toStdString() : "nothing");
    if (auto* edit = qobject_cast<QLineEdit*>(Focused())) {
        EXPECT_EQ(edit->selectedText(), edit->text());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BrackwellButtonArrows, testing::ValuesIn(kButtonArrows),
                         [](const auto& info) { return std::string(info.param.name); });

class BrackwellWindowScheme : public BrackwellWindow,
                              public testing::WithParamInterface<cases::SchemeCase> {};

TEST_P(BrackwellWindowScheme, BackgroundAndLabelsFollowAChange) {
    guitest::ExpectInScheme(*Window(), kWindow, kControls, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, BrackwellWindowScheme, testing::ValuesIn(cases::kSchemes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
