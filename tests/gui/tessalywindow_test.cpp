// The base converter's window, loaded from its description, used as a user
// would: typing, clicks, Tab, closing the error box, selecting and copying a
// result.

#include "converter/tessalyform.h"
#include "guitest.h"
#include "windowtest.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using guitest::TypeInto;
using tessalyform::TForm1;

enum class Command { HexToDec, DecToHex };

class TessalyWindow : public guitest::WindowTest<TForm1> {
protected:
    TessalyWindow() : WindowTest("Tessaly") {}

    classlib::TButton* ButtonOf(Command command) const {
        return command == Command::HexToDec ? form_->HexButton : form_->DecButton;
    }

    void Convert(Command command, const QString& input) {
        TypeInto(form_->InputEdit, input);
        QTest::mouseClick(ButtonOf(command), Qt::LeftButton);
    }

    // The three result labels as they read: direction, hexadecimal, decimal.
    std::vector<QString> Results() const {
        return {form_->CurrLabel->text(), form_->HexLabel->text(), form_->DecLabel->text()};
    }

    // Drags the mouse across the whole text of a label.
    static void SelectByDragging(QWidget* label) {
        const int middle = label->height() / 2;
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(0, middle));
        QTest::mouseMove(label, QPoint(label->width() - 1, middle));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() - 1, middle));
    }
};

TEST_F(TessalyWindow, StartsAsDescribed) {
    EXPECT_EQ(form_->objectName(), "Form1");
    EXPECT_STREQ(form_->metaObject()->className(), "tessalyform::TForm1");
    EXPECT_EQ(form_->windowTitle(), "Tessaly");
    EXPECT_EQ(form_->size(), QSize(387, 130));
    EXPECT_NE(form_->minimumSize(), form_->maximumSize()) << "the window must be sizeable";
    EXPECT_FALSE(form_->windowIcon().pixmap(32).isNull());
    EXPECT_EQ(form_->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(form_->autoFillBackground());

    EXPECT_EQ(Focused(), form_->InputEdit);
    EXPECT_EQ(form_->InputEdit->text(), "0");
    EXPECT_EQ(Results(), (std::vector<QString>{"--", "--", "--"}));
    EXPECT_EQ(form_->Label2->text(), "Equals");
    EXPECT_EQ(form_->Label4->text(), "Hexadecimal");
    EXPECT_EQ(form_->Label6->text(), "Decimal");
    EXPECT_EQ(form_->HexButton->text(), "Hex -- Dec");
    EXPECT_EQ(form_->DecButton->text(), "Dec -- Hex");
}

TEST_F(TessalyWindow, ControlsSitWhereDescribed) {
    EXPECT_EQ(form_->InputEdit->geometry(), QRect(24, 8, 97, 21));
    EXPECT_EQ(form_->HexButton->geometry(), QRect(24, 48, 97, 22));
    EXPECT_EQ(form_->DecButton->geometry(), QRect(24, 89, 97, 22));
    // Labels keep their corner and take the size of their caption.
    const std::vector<std::pair<classlib::TLabel*, QPoint>> labels = {
        {form_->CurrLabel, {144, 8}}, {form_->Label2, {216, 8}},    {form_->HexLabel, {224, 51}},
        {form_->Label4, {305, 51}},   {form_->DecLabel, {224, 92}}, {form_->Label6, {305, 92}}};
    for (const auto& [label, corner] : labels) {
        const std::string name = label->objectName().toStdString();
        EXPECT_EQ(label->pos(), corner) << name;
        EXPECT_EQ(label->size(), label->sizeHint()) << name;
        EXPECT_FALSE(label->autoFillBackground()) << name;
    }
    // Each row reads left to right without overlap, inside the window.
    for (const auto& [left, right] :
         std::vector<std::pair<QWidget*, QWidget*>>{{form_->InputEdit, form_->CurrLabel},
                                                    {form_->CurrLabel, form_->Label2},
                                                    {form_->HexButton, form_->HexLabel},
                                                    {form_->HexLabel, form_->Label4},
                                                    {form_->DecButton, form_->DecLabel},
                                                    {form_->DecLabel, form_->Label6}}) {
        EXPECT_LT(left->geometry().right(), right->x()) << right->objectName().toStdString();
        EXPECT_LE(right->geometry().right(), 387) << right->objectName().toStdString();
    }
}

TEST_F(TessalyWindow, EveryControlUsesTheDesignFont) {
    guitest::ExpectDesignFont(*form_);
}

struct ConversionRow {
    const char* name;
    Command command;
    QString input;
    QString hexSide;
    QString decSide;
};
void PrintTo(const ConversionRow& row, std::ostream* out) {
    *out << row.name;
}

class TessalyConversions : public TessalyWindow,
                           public testing::WithParamInterface<ConversionRow> {};

TEST_P(TessalyConversions, OneSideAsTypedTheOtherComputed) {
    const ConversionRow& row = GetParam();
    guitest::MessageBoxCloser closer;
    Convert(row.command, row.input);
    const QString direction = row.command == Command::HexToDec ? "Hex" : "Dec";
    EXPECT_EQ(Results(), (std::vector<QString>{direction, row.hexSide, row.decSide}))
        << row.input.toStdString();
    EXPECT_TRUE(closer.Boxes().empty());
    EXPECT_EQ(form_->InputEdit->text(), row.input);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TessalyConversions,
    testing::Values(
        ConversionRow{"HexPlain", Command::HexToDec, "FF", "FF", "255"},
        ConversionRow{"HexKeepsLowerCase", Command::HexToDec, "ffffffff", "ffffffff", "-1"},
        ConversionRow{"HexTopBitIsNegative", Command::HexToDec, "80000000", "80000000",
                      "-2147483648"},
        ConversionRow{"HexLargestPositive", Command::HexToDec, "7FFFFFFF", "7FFFFFFF",
                      "2147483647"},
        ConversionRow{"HexKeepsLeadingZerosBeyondEight", Command::HexToDec, "0000000000fF",
                      "0000000000fF", "255"},
        ConversionRow{"DecPlain", Command::DecToHex, "255", "FF", "255"},
        ConversionRow{"DecMinusOne", Command::DecToHex, "-1", "FFFFFFFF", "-1"},
        ConversionRow{"DecZero", Command::DecToHex, "0", "0", "0"},
        ConversionRow{"DecKeepsLeadingZeros", Command::DecToHex, "007", "7", "007"},
        ConversionRow{"DecReadsDollar", Command::DecToHex, "$ff", "FF", "$ff"},
        ConversionRow{"DecReadsZeroX", Command::DecToHex, "0X1f", "1F", "0X1f"},
        ConversionRow{"DecReadsX", Command::DecToHex, "x10", "10", "x10"},
        ConversionRow{"DecReadsNegativeHex", Command::DecToHex, "-$10", "FFFFFFF0", "-$10"},
        ConversionRow{"DecKeepsLeadingBlanks", Command::DecToHex, "   42", "2A", "   42"},
        ConversionRow{"DecLargest", Command::DecToHex, "2147483647", "7FFFFFFF", "2147483647"},
        ConversionRow{"DecSmallest", Command::DecToHex, "-2147483648", "80000000", "-2147483648"}),
    [](const testing::TestParamInfo<ConversionRow>& info) { return info.param.name; });

struct FailureRow {
    const char* name;
    Command command;
    QString input;
    QString shownText;
};
void PrintTo(const FailureRow& row, std::ostream* out) {
    *out << row.name;
}

class TessalyFailures : public TessalyWindow, public testing::WithParamInterface<FailureRow> {};

TEST_P(TessalyFailures, BoxReportsAndOnlyTheDirectionChanges) {
    const FailureRow& row = GetParam();
    guitest::MessageBoxCloser closer;
    Convert(row.command, row.input);

    ASSERT_EQ(closer.Boxes().size(), 1u) << row.name;
    guitest::ExpectFailureReport(closer.Boxes().front(), "Tessaly", row.shownText, form_);
    const QString direction = row.command == Command::HexToDec ? "Hex" : "Dec";
    EXPECT_EQ(Results(), (std::vector<QString>{direction, "--", "--"}));
    EXPECT_EQ(form_->InputEdit->text(), row.input);
    QWidget* clicked = ButtonOf(row.command);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Focused() == clicked; }, 2000))
        << "focus went to " << (Focused() ? Focused()->objectName().toStdString() : "nothing");
    EXPECT_EQ(QApplication::activeWindow(), form_);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TessalyFailures,
    testing::Values(
        FailureRow{"HexEmpty", Command::HexToDec, "", "'$' is not a valid integer value."},
        FailureRow{"HexLeadingBlank", Command::HexToDec, " FF",
                   "'$ FF' is not a valid integer value."},
        FailureRow{"HexTrailingBlank", Command::HexToDec, "FF ",
                   "'$FF ' is not a valid integer value."},
        FailureRow{"HexSign", Command::HexToDec, "-5", "'$-5' is not a valid integer value."},
        FailureRow{"HexZeroXPrefix", Command::HexToDec, "0x1F",
                   "'$0x1F' is not a valid integer value."},
        FailureRow{"HexDollarPrefix", Command::HexToDec, "$1F",
                   "'$$1F' is not a valid integer value."},
        FailureRow{"HexNineSignificantDigits", Command::HexToDec, "100000000",
                   "'$100000000' is not a valid integer value."},
        FailureRow{"DecEmpty", Command::DecToHex, "", "'' is not a valid integer value."},
        FailureRow{"DecTrailingBlank", Command::DecToHex, "42 ",
                   "'42 ' is not a valid integer value."},
        FailureRow{"DecBlankAfterSign", Command::DecToHex, "- 1",
                   "'- 1' is not a valid integer value."},
        FailureRow{"DecAboveLargest", Command::DecToHex, "2147483648",
                   "'2147483648' is not a valid integer value."},
        FailureRow{"DecBelowSmallest", Command::DecToHex, "-2147483649",
                   "'-2147483649' is not a valid integer value."},
        FailureRow{"DecMarkupShownAsTyped", Command::DecToHex, "<b>1</b>",
                   "'<b>1</b>' is not a valid integer value."}),
    [](const testing::TestParamInfo<FailureRow>& info) { return info.param.name; });

TEST_F(TessalyWindow, FailedHexKeepsTheLastDecResult) {
    Convert(Command::DecToHex, "$ff");
    ASSERT_EQ(Results(), (std::vector<QString>{"Dec", "FF", "$ff"}));
    guitest::MessageBoxCloser closer;
    QTest::mouseClick(form_->HexButton, Qt::LeftButton);
    ASSERT_EQ(closer.Boxes().size(), 1u);
    EXPECT_EQ(closer.Boxes().front().text, "'$$ff' is not a valid integer value.");
    EXPECT_EQ(Results(), (std::vector<QString>{"Hex", "FF", "$ff"}));
}

TEST_F(TessalyWindow, TabVisitsInputAndButtonsAndSpaceClicks) {
    ASSERT_EQ(Focused(), form_->InputEdit);
    for (QWidget* expected :
         std::vector<QWidget*>{form_->HexButton, form_->DecButton, form_->InputEdit}) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), expected) << "expected " << expected->objectName().toStdString();
    }
    Press(Qt::Key_Backtab);
    ASSERT_EQ(Focused(), form_->DecButton);
    Press(Qt::Key_Space);
    EXPECT_EQ(Results(), (std::vector<QString>{"Dec", "0", "0"}));
    Press(Qt::Key_Backtab);
    ASSERT_EQ(Focused(), form_->HexButton);
    Press(Qt::Key_Space);
    EXPECT_EQ(form_->CurrLabel->text(), "Hex");
}

TEST_F(TessalyWindow, EnterAndEscapeRunNothing) {
    TypeInto(form_->InputEdit, "FF");
    guitest::MessageBoxCloser closer;
    for (QWidget* control :
         std::vector<QWidget*>{form_->InputEdit, form_->HexButton, form_->DecButton}) {
        control->setFocus(Qt::MouseFocusReason);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) Press(key);
        EXPECT_EQ(Results(), (std::vector<QString>{"--", "--", "--"}))
            << control->objectName().toStdString();
    }
    EXPECT_TRUE(closer.Boxes().empty());
    EXPECT_TRUE(form_->isVisible());
}

TEST_F(TessalyWindow, LongInputWidensItsLabelAndMovesNoOther) {
    std::vector<std::pair<QWidget*, QPoint>> corners;
    for (QWidget* label : form_->findChildren<classlib::TLabel*>())
        corners.emplace_back(label, label->pos());
    const std::vector<QRect> wordsBefore = {form_->Label2->geometry(), form_->Label4->geometry(),
                                            form_->Label6->geometry()};
    const QString longDec = QString(30, '0') + "42";
    const QString longHex = QString(30, '0') + "fF";

    Convert(Command::DecToHex, longDec);
    EXPECT_EQ(form_->DecLabel->text(), longDec);
    EXPECT_GT(form_->DecLabel->width(), form_->Label6->x() - form_->DecLabel->x());
    Convert(Command::HexToDec, longHex);
    EXPECT_EQ(form_->HexLabel->text(), longHex);
    EXPECT_GT(form_->HexLabel->width(), form_->Label4->x() - form_->HexLabel->x());

    for (const auto& [label, corner] : corners)
        EXPECT_EQ(label->pos(), corner) << label->objectName().toStdString();
    for (classlib::TLabel* label : {form_->HexLabel, form_->DecLabel})
        EXPECT_EQ(label->size(), label->sizeHint()) << label->objectName().toStdString();
    EXPECT_EQ((std::vector<QRect>{form_->Label2->geometry(), form_->Label4->geometry(),
                                  form_->Label6->geometry()}),
              wordsBefore);
}

// Results can be taken elsewhere: a mouse selection copies with Ctrl+C, and
// the labels still show the same text and stay out of the Tab order (the Tab
// test above goes round without them).
TEST_F(TessalyWindow, SelectedResultCopiesWithCtrlC) {
    Convert(Command::DecToHex, "-1");
    for (const auto& [label, shown] : std::vector<std::pair<classlib::TLabel*, QString>>{
             {form_->HexLabel, "FFFFFFFF"}, {form_->DecLabel, "-1"}}) {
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
    Convert(Command::HexToDec, "ffffffff");
    QGuiApplication::clipboard()->clear();
    form_->DecLabel->setSelection(0, 2);
    const QPoint at(2, form_->DecLabel->height() / 2);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, form_->DecLabel->mapToGlobal(at));
    QApplication::sendEvent(form_->DecLabel, &request);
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
    EXPECT_EQ(form_->DecLabel->text(), "-1");
}

} // namespace
