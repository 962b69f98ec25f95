// The base converter's window, loaded from its description, used as a user
// would: typing, clicks, Tab, closing the error box, selecting and copying a
// result. The suites every back end runs are tests/cases/windowsuites.h,
// over the tables of tessalycases.h; what only Qt shows stays here, and
// what both programs' windows share is programwindow_test.cpp's.

#include "converter/tessalyform.h"
#include "guitest.h"
#include "tests/cases/tessalycases.h"
#include "tests/cases/windowsuites.h"
#include "userdriver.h"
#include "windowtest.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace cases::tessaly;
using guitest::QText;
using guitest::TypeInto;
using guitest::WidgetOf;
using tessalyform::TForm1;

class TessalyWindow : public guitest::WindowTest<TForm1> {
protected:
    TessalyWindow() : WindowTest("Tessaly") {}

    QWidget* ButtonOf(Button button) const { return Named(ButtonName(button)); }
    QLabel* LabelNamed(std::string_view name) const { return qobject_cast<QLabel*>(Named(name)); }

    void Convert(Button button, const QString& input) {
        TypeInto(form_->InputEdit, input);
        QTest::mouseClick(ButtonOf(button), Qt::LeftButton);
    }

    // The three result labels as they read: direction, hexadecimal, decimal.
    std::vector<QString> Results() const {
        return {WidgetOf(form_->CurrLabel)->text(), WidgetOf(form_->HexLabel)->text(),
                WidgetOf(form_->DecLabel)->text()};
    }
    static std::vector<QString> Results(std::string_view curr, std::string_view hex,
                                        std::string_view dec) {
        return {QText(curr), QText(hex), QText(dec)};
    }

    // Drags the mouse across the whole text of a label.
    static void SelectByDragging(QWidget* label) {
        const int middle = label->height() / 2;
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(0, middle));
        QTest::mouseMove(label, QPoint(label->width() - 1, middle));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() - 1, middle));
    }
};

// Every back end's suites of this window (tests/cases/windowsuites.h).
[[maybe_unused]] const bool kSharedSuites =
    (cases::RegisterTessalySuites<guitest::UserDriver, TessalyWindow>(), true);

// The rest of the start is programwindow_test.cpp's.
TEST_F(TessalyWindow, StartsWithNoResult) {
    EXPECT_EQ(Results(), Results(kNoResult, kNoResult, kNoResult));
    EXPECT_EQ(WidgetOf(form_->InputEdit)->accessibleName(), QText(kInputAccessibleName));
    for (std::string_view name : kSelectableLabels)
        EXPECT_TRUE(LabelNamed(name)->textInteractionFlags() & Qt::TextSelectableByMouse) << name;
    // The neutral side reads what the widgets show.
    EXPECT_EQ(form_->InputEdit->Text(), "0");
    EXPECT_EQ(form_->Label4->Caption(), "Hexadecimal");
    EXPECT_EQ(form_->DecButton->Caption(), "Dec -- Hex");
}

TEST_F(TessalyWindow, LongInputWidensItsLabelAndMovesNoOther) {
    QLabel* hexLabel = WidgetOf(form_->HexLabel);
    QLabel* decLabel = WidgetOf(form_->DecLabel);
    const QWidget* label2 = WidgetOf(form_->Label2);
    const QWidget* label4 = WidgetOf(form_->Label4);
    const QWidget* label6 = WidgetOf(form_->Label6);
    std::vector<std::pair<QWidget*, QPoint>> corners;
    for (QLabel* label : Window()->findChildren<QLabel*>())
        corners.emplace_back(label, label->pos());
    const std::vector<QRect> wordsBefore = {label2->geometry(), label4->geometry(),
                                            label6->geometry()};
    const QString longDec = QString(30, '0') + "42";
    const QString longHex = QString(30, '0') + "fF";

    Convert(Button::Dec, longDec);
    EXPECT_EQ(decLabel->text(), longDec);
    EXPECT_GT(decLabel->width(), label6->x() - decLabel->x());
    Convert(Button::Hex, longHex);
    EXPECT_EQ(hexLabel->text(), longHex);
    EXPECT_GT(hexLabel->width(), label4->x() - hexLabel->x());

    for (const auto& [label, corner] : corners)
        EXPECT_EQ(label->pos(), corner) << label->objectName().toStdString();
    for (QLabel* label : {hexLabel, decLabel})
        EXPECT_EQ(label->size(), label->sizeHint()) << label->objectName().toStdString();
    EXPECT_EQ((std::vector<QRect>{label2->geometry(), label4->geometry(), label6->geometry()}),
              wordsBefore);
}

// Setting a caption from the program sizes the label as typing does.
TEST_F(TessalyWindow, CaptionSetByTheProgramSizesTheLabel) {
    QLabel* label = WidgetOf(form_->HexLabel);
    const QPoint corner = label->pos();
    form_->HexLabel->SetCaption("FFFFFFFFFFFFFFFF");
    EXPECT_EQ(label->text(), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(form_->HexLabel->Caption(), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_EQ(label->pos(), corner);
}

// Results can be taken elsewhere: a mouse selection copies with Ctrl+C, and
// the labels still show the same text and stay out of the Tab order (the Tab
// test above goes round without them).
TEST_F(TessalyWindow, SelectedResultCopiesWithCtrlC) {
    Convert(Button::Dec, "-1");
    for (const auto& [label, shown] : std::vector<std::pair<QLabel*, QString>>{
             {WidgetOf(form_->HexLabel), "FFFFFFFF"}, {WidgetOf(form_->DecLabel), "-1"}}) {
        const std::string name = label->objectName().toStdString();
        QGuiApplication::clipboard()->clear();
        SelectByDragging(label);
        EXPECT_EQ(label->selectedText(), shown) << name;
        Press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), shown) << name;
        EXPECT_EQ(label->text(), shown) << name;
    }
}

// Waits for the class library's labels to offer a menu: Qt's own label
// builds none for plain text here.
TEST_F(TessalyWindow, SelectedResultCopiesFromTheContextMenu) {
    Convert(Button::Hex, "ffffffff");
    QLabel* decLabel = WidgetOf(form_->DecLabel);
    QGuiApplication::clipboard()->clear();
    decLabel->setSelection(0, 2);
    const QPoint at(2, decLabel->height() / 2);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, decLabel->mapToGlobal(at));
    QApplication::sendEvent(decLabel, &request);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
    })) << "the label offers no menu";
    QString offered;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == "edit-copy" && action->isEnabled()) {
            offered = action->text();
            action->trigger();
        }
    }
    menu->close();

    EXPECT_FALSE(offered.isEmpty()) << "no enabled Copy in the label's menu";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "-1");
    EXPECT_EQ(decLabel->text(), "-1");
}

} // namespace
