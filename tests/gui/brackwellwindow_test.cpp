// The code shifter's window, loaded from its description, used as a user
// would: typing, Tab and arrow keys, clicks, closing the error box. The
// cases are the shared tables of tests/cases/brackwellcases.h, and the
// bodies of tests/cases/brackwellchecks.h where the Win32 tests run the
// same; what both programs' windows share is tested in
// programwindow_test.cpp.

#include "classlib/formmodel.h"
#include "guitest.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/brackwellchecks.h"
#include "userdriver.h"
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

    QWidget* Group() const { return WidgetOf(form_->RadioGroup1); }
    QRadioButton* Item(int index) const { return guitest::ItemOf(form_->RadioGroup1, index); }

    // From a fresh window: Tab to the group, then the arrow key.
    void ChooseSubtractByKeyboard() {
        WidgetOf(form_->Difference)->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 3; ++i) Press(Qt::Key_Tab);
        ASSERT_EQ(Focused(), Item(0));
        Press(Qt::Key_Down);
        ASSERT_EQ(form_->RadioGroup1->ItemIndex(), kSubtractIndex);
    }

    void ClickPortCode() { QTest::mouseClick(WidgetOf(form_->PortButton), Qt::LeftButton); }

    QString CodeLine() const { return WidgetOf(form_->CodeInput)->text(); }
};

// The rest of the start is programwindow_test.cpp's.
TEST_F(BrackwellWindow, StartsWithTheFirstDirection) {
    QStringList items;
    for (std::string_view item : kDirectionItems) items << QText(item);
    EXPECT_EQ(guitest::ItemsOf(form_->RadioGroup1), items);
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), kStartItemIndex);
    EXPECT_TRUE(Item(kStartItemIndex)->isChecked());
    // The neutral side reads what the widgets show.
    EXPECT_EQ(form_->RadioGroup1->ItemCount(), 2);
    EXPECT_EQ(form_->RadioGroup1->Item(1), kDirectionItems[1]);
    EXPECT_EQ(form_->CodeInput->Text(), "--");
    EXPECT_EQ(form_->Label1->Caption(), "ARDS Code");
    EXPECT_EQ(form_->PortButton->Caption(), "Port Code");
}

TEST_F(BrackwellWindow, LabelsNameTheirBoxes) {
    for (const auto& [label, box] : kBuddies)
        EXPECT_EQ(qobject_cast<QLabel*>(Named(label))->buddy(), Named(box)) << label;
}

// Each item where the model's one item layout puts it, in the designed line
// height, whatever the toolkit's font measures; the toolkit scales it to
// the screen.
TEST_F(BrackwellWindow, PlacesItsItemsWhereTheModelDoes) {
    const QRect frame = Group()->geometry();
    const int count = form_->RadioGroup1->ItemCount();
    for (int i = 0; i < count; ++i) {
        const classlib::Rect place =
            classlib::RadioItemPlace({frame.x(), frame.y(), frame.width(), frame.height()},
                                     classlib::kDesignedLineHeight, i, count);
        EXPECT_EQ(Item(i)->geometry(),
                  QRect(place.left - frame.x(), place.top - frame.y(), place.width, place.height))
            << i;
    }
}

// The window's children in the model's z-order, which screen readers read
// in: each label just before the box it names, as on Win32 and the page.
TEST_F(BrackwellWindow, EachLabelStandsJustBeforeItsBox) {
    const QObjectList children = Window()->children();
    for (const auto& [label, box] : kBuddies) {
        const qsizetype at = children.indexOf(Named(label));
        ASSERT_GE(at, 0) << label;
        ASSERT_LT(at + 1, children.size()) << label;
        EXPECT_EQ(children[at + 1], Named(box)) << label;
    }
}

// Every control's face and height are programwindow_test.cpp's.
TEST_F(BrackwellWindow, DesignFontMeasuresAsDesigned) {
    if (!application_.DesignFontLoaded()) GTEST_SKIP() << "the design font is not installed here";
    EXPECT_EQ(QFontInfo(Window()->font()).family(), "Tahoma");
    EXPECT_EQ(WidgetOf(form_->Label1)->width(), 55);
}

class BrackwellPorts : public BrackwellWindow, public testing::WithParamInterface<PortCase> {};

TEST_P(BrackwellPorts, ClickRewritesTheCodeLine) {
    guitest::UserDriver driver(*form_);
    ExpectClickRewritesTheCodeLine(driver, *form_, GetParam(),
                                   [this] { ChooseSubtractByKeyboard(); });
}

INSTANTIATE_TEST_SUITE_P(Rows, BrackwellPorts, testing::ValuesIn(kPorts),
                         [](const testing::TestParamInfo<PortCase>& info) {
                             return info.param.name;
                         });

class BrackwellFailures : public BrackwellWindow,
                          public testing::WithParamInterface<FailureCase> {};

TEST_P(BrackwellFailures, BoxReportsAndNothingChanges) {
    guitest::UserDriver driver(*form_);
    ExpectBoxReportsAndNothingChanges(driver, *form_, GetParam());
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
    guitest::UserDriver driver(*form_);
    ExpectSeveralClicksMoveTheLineEachTime(driver, *form_);
}

// The way round the stops is programwindow_test.cpp's.
TEST_F(BrackwellWindow, TabStopsAtTheGroupsSelectedItem) {
    QTest::mouseClick(Item(1), Qt::LeftButton);
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), 1);
    WidgetOf(form_->PortButton)->setFocus(Qt::MouseFocusReason);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), Item(1));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), WidgetOf(form_->Difference));
}

TEST_F(BrackwellWindow, ArrowKeysMoveTheSelectionAroundTheGroup) {
    QWidget* group = Group();
    group->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focused(), Item(0));
    const std::vector<std::pair<Qt::Key, int>> steps = {{Qt::Key_Down, 1},
                                                        {Qt::Key_Down, 0},
                                                        {Qt::Key_Up, 1},
                                                        {Qt::Key_Left, 0},
                                                        {Qt::Key_Right, 1}};
    for (const auto& [key, index] : steps) {
        Press(key);
        EXPECT_EQ(form_->RadioGroup1->ItemIndex(), index);
        EXPECT_TRUE(Item(index)->isChecked());
        EXPECT_EQ(Focused(), Item(index));
    }
    // Clicking the selected item again keeps it selected.
    QTest::mouseClick(Item(1), Qt::LeftButton);
    EXPECT_TRUE(Item(1)->isChecked());
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), 1);
}

TEST_F(BrackwellWindow, SettingTheItemIndexSelectsOnlyItemsThatExist) {
    classlib::TRadioGroup* group = form_->RadioGroup1;
    group->SetItemIndex(1);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_TRUE(Item(1)->isChecked());
    for (int missing : {-1, 2}) {
        group->SetItemIndex(missing);
        EXPECT_EQ(group->ItemIndex(), 1) << missing;
    }
    EXPECT_TRUE(Item(1)->isChecked());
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

} // namespace
