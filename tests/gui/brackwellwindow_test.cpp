// The code shifter's window, loaded from its description, used as a user
// would: typing, Tab and arrow keys, clicks, closing the error box. The
// suites every back end runs are tests/cases/windowsuites.h, over the
// tables of brackwellcases.h; what only Qt shows stays here, and what both
// programs' windows share is programwindow_test.cpp's.

#include "classlib/formmodel.h"
#include "guitest.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/windowsuites.h"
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

    void ClickPortCode() { QTest::mouseClick(WidgetOf(form_->PortButton), Qt::LeftButton); }

    QString CodeLine() const { return WidgetOf(form_->CodeInput)->text(); }
};

// Every back end's suites of this window (tests/cases/windowsuites.h).
[[maybe_unused]] const bool kSharedSuites =
    (cases::RegisterBrackwellSuites<guitest::UserDriver, BrackwellWindow>(), true);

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
    // The names in the label column must belong to QLabel objects, since the cast gives null for
    // anything else. The buddy is the widget that a label's shortcut key moves the focus to.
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
    // With a substitute font the text would have another width, so the 55 pixels below mean
    // something only when the design font is loaded.
    if (!application_.DesignFontLoaded()) GTEST_SKIP() << "the design font is not installed here";
    EXPECT_EQ(QFontInfo(Window()->font()).family(), "Tahoma");
    EXPECT_EQ(WidgetOf(form_->Label1)->width(), 55);
}

TEST_F(BrackwellWindow, SettingTheItemIndexSelectsOnlyItemsThatExist) {
    classlib::TRadioGroup* group = form_->RadioGroup1;
    group->SetItemIndex(1);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_TRUE(Item(1)->isChecked());
    // These are the nearest indexes outside the valid 0 and 1. Both are ignored, so -1 does not
    // clear the selection either.
    for (int missing : {-1, 2}) {
        group->SetItemIndex(missing);
        EXPECT_EQ(group->ItemIndex(), 1) << missing;
    }
    EXPECT_TRUE(Item(1)->isChecked());
}

TEST_F(BrackwellWindow, EditBoxesHaveNoLengthLimit) {
    // A QLineEdit holds 32767 characters unless told otherwise, so 40000 would come back shortened
    // if the default limit were still in force.
    const QString longText(40000, QLatin1Char('7'));
    PasteInto(form_->CodeInput, longText);
    EXPECT_EQ(CodeLine().size(), longText.size());
}

TEST_F(BrackwellWindow, EnlargingTheWindowMovesNothing) {
    // findChildren goes down the whole tree, so controls nested in the group are recorded as well,
    // each relative to its own parent.
    std::vector<std::pair<QWidget*, QRect>> before;
    for (QWidget* control : Window()->findChildren<QWidget*>())
        before.emplace_back(control, control->geometry());
    Window()->resize(640, 480);
    // Gives the resize events time to arrive, as a layout would move its controls only then.
    QTest::qWait(20);
    // Had the window refused the new size, unchanged positions would prove nothing.
    ASSERT_EQ(Window()->size(), QSize(640, 480));
    for (const auto& [control, geometry] : before)
        EXPECT_EQ(control->geometry(), geometry) << control->objectName().toStdString();
}

// A failing command inside a running event loop: the failure is reported and
// the loop goes on to run the next click.
TEST_F(BrackwellWindow, FailureNeverReachesTheEventLoop) {
    // The counter is static and may already have been raised by earlier tests, so only its growth
    // counts.
    const int escapedBefore = guitest::TestApplication::EscapedExceptions();
    guitest::MessageBoxCloser closer;
    QEventLoop loop;
    // Zero-delay timers put the clicks inside loop.exec(). The first click fails on the starting
    // texts; the second is queued separately, so it runs only if the loop is still turning after
    // the failure.
    QTimer::singleShot(0, Window(), [&] {
        ClickPortCode();
        TypeInto(form_->CodeInput, "1 2");
        TypeInto(form_->Difference, "1");
        QTimer::singleShot(0, Window(), [&] {
            ClickPortCode();
            loop.quit();
        });
    });
    // Should the second click never come, the loop ends with 1 after five seconds; quit() makes
    // exec() return 0.
    QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_EQ(closer.Boxes().size(), 1u);
    EXPECT_EQ(CodeLine(), "2 2");
    EXPECT_EQ(guitest::TestApplication::EscapedExceptions(), escapedBefore);
}

} // namespace
