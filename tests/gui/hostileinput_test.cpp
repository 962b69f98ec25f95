// Hostile texts pasted into the real windows of both programs: a mebibyte,
// NUL, tabs and other control characters, line breaks, format directives,
// right-to-left and combining characters, unpaired surrogates. Each command
// gives its result or its one box; the box fits on the screen with its OK
// button in reach; the window then runs a normal command; nothing throws
// into the toolkit. The rows every back end runs are in tests/cases; the
// unpaired surrogates, which only a UTF-16 edit box can hold, are here.
//
// What reaches the number rules: the edit boxes hold UTF-16 (QString), and
// TEdit::Text() hands the commands bytes by the back ends' one conversion
// (classlib/utf16.h): valid text as UTF-8, an unpaired surrogate as its own
// three bytes, restored on the way back. So every text a user can paste
// comes back from a command unit for unit, and a box shows an unpaired
// surrogate as U+FFFD.

#include "converter/tessalyform.h"
#include "guitest.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/tessalycases.h"
#include "windowtest.h"

#include <QStringView>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using cases::Box;
using guitest::PasteInto;
using guitest::QText;
using guitest::ShownBox;
using guitest::WidgetOf;

QString Invalid(const QString& text) {
    return "'" + text + "' is not a valid integer value.";
}

QString Units(std::u16string_view units) {
    return QStringView(units.data(), static_cast<qsizetype>(units.size())).toString();
}

// The whole box is on the screen, its OK button visible inside it.
void ExpectOnScreen(const ShownBox& box) {
    EXPECT_FALSE(box.availableScreen.isEmpty());
    EXPECT_TRUE(box.availableScreen.contains(box.frame))
        << "box " << box.frame.width() << "x" << box.frame.height() << " on a screen of "
        << box.availableScreen.width() << "x" << box.availableScreen.height();
    EXPECT_TRUE(box.okVisible);
    EXPECT_TRUE(box.availableScreen.contains(box.okButton));
}

// The shown text is the report's start and end around an ellipsis, cut
// between characters (code points: a surrogate pair is one), at most 120 of
// them each side, and its length does not grow with the input, so that
// laying out the box is quick whatever was pasted.
void ExpectElisionOf(const QString& report, const QString& shown) {
    EXPECT_LE(shown.size(), 1000);
    const qsizetype ellipsis = shown.indexOf(QChar(0x2026));
    ASSERT_GT(ellipsis, 0) << "no ellipsis in a text of " << shown.size();
    const QString start = shown.left(ellipsis);
    const QString end = shown.mid(ellipsis + 1);
    EXPECT_TRUE(report.startsWith(start));
    EXPECT_TRUE(report.endsWith(end));
    EXPECT_FALSE(start.back().isHighSurrogate()) << "a pair cut before the ellipsis";
    EXPECT_FALSE(end.front().isLowSurrogate()) << "a pair cut after the ellipsis";
    EXPECT_LE(start.toUcs4().size(), 120);
    EXPECT_LE(end.toUcs4().size(), 120);
    EXPECT_TRUE(end.endsWith("' is not a valid integer value.")) << end.left(100).toStdString();
}

// After a command: no box where the row reports nothing, else the one box
// with the report, on the screen. It was shown and closed within the click.
void ExpectBoxIfReported(const guitest::MessageBoxCloser& closer, Box shown, const QString& report,
                         const QString& title, const QWidget* window) {
    if (shown == Box::None) {
        EXPECT_TRUE(closer.Boxes().empty());
        return;
    }
    ASSERT_EQ(closer.Boxes().size(), 1u);
    const ShownBox& box = closer.Boxes().front();
    guitest::ExpectFailureReport(box, title, shown == Box::Whole ? report : box.text, window);
    if (shown == Box::Elided) ExpectElisionOf(report, box.text);
    ExpectOnScreen(box);
}

// The code shifter.

// A row in the toolkit's own texts.
struct PortRow {
    const char* name;
    QString codeLine;
    QString difference;
    Box box;
    QString newCodeLine; // when there is no box; else the line stays
    QString report;      // when there is a box
    // When there is no box and this is given: what the window unit reads of
    // the new line.
    const char* newCodeLineText = nullptr;
    std::size_t newCodeLineTextSize = 0;
};
void PrintTo(const PortRow& row, std::ostream* out) {
    *out << row.name;
}

class HostileBrackwellWindow : public guitest::WindowTest<brackwellform::TForm1> {
protected:
    HostileBrackwellWindow() : WindowTest("Brackwell") {}

    void ClickPortCode() { QTest::mouseClick(WidgetOf(form_->PortButton), Qt::LeftButton); }

    void ResultOrBoxThenTheWindowGoesOn(const PortRow& row) {
        QLineEdit* codeInput = WidgetOf(form_->CodeInput);
        QLineEdit* difference = WidgetOf(form_->Difference);
        const int escapedBefore = guitest::TestApplication::EscapedExceptions();
        PasteInto(form_->CodeInput, row.codeLine);
        PasteInto(form_->Difference, row.difference);
        ASSERT_EQ(codeInput->text(), row.codeLine) << "the box did not take the paste whole";
        ASSERT_EQ(difference->text(), row.difference);

        guitest::MessageBoxCloser closer;
        ClickPortCode();

        ExpectBoxIfReported(closer, row.box, row.report, "Brackwell", Window());
        EXPECT_EQ(codeInput->text(), row.box == Box::None ? row.newCodeLine : row.codeLine);
        EXPECT_EQ(difference->text(), row.difference);
        if (row.box == Box::None && row.newCodeLineText != nullptr) {
            EXPECT_EQ(form_->CodeInput->Text(),
                      std::string(row.newCodeLineText, row.newCodeLineTextSize));
        }

        guitest::TypeInto(form_->CodeInput, "1 2");
        guitest::TypeInto(form_->Difference, "1");
        ClickPortCode();
        EXPECT_EQ(codeInput->text(), "2 2");
        EXPECT_EQ(closer.Boxes().size(), row.box == Box::None ? 0u : 1u);
        EXPECT_EQ(guitest::TestApplication::EscapedExceptions(), escapedBefore);
    }
};

class HostileBrackwell : public HostileBrackwellWindow,
                         public testing::WithParamInterface<cases::brackwell::HostileCase> {};

TEST_P(HostileBrackwell, ResultOrBoxThenTheWindowGoesOn) {
    const cases::brackwell::HostileCase& row = GetParam();
    ResultOrBoxThenTheWindowGoesOn({row.name, QText(row.codeLine), QText(row.difference), row.box,
                                    QText(row.newCodeLine), QText(row.report)});
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileBrackwell, testing::ValuesIn(cases::brackwell::kHostile),
                         [](const auto& info) { return info.param.name; });

class LoneSurrogatesBrackwell : public HostileBrackwellWindow,
                                public testing::WithParamInterface<PortRow> {};

TEST_P(LoneSurrogatesBrackwell, ResultOrBoxThenTheWindowGoesOn) {
    ResultOrBoxThenTheWindowGoesOn(GetParam());
}

PortRow UnitsRow(const cases::brackwell::LoneSurrogateCase& row) {
    return {row.name,
            Units(row.codeLine),
            Units(row.difference),
            row.box,
            Units(row.newCodeLine),
            Units(row.report),
            row.newCodeLineText.data(),
            row.newCodeLineText.size()};
}

INSTANTIATE_TEST_SUITE_P(Rows, LoneSurrogatesBrackwell, testing::ValuesIn([] {
                             std::vector<PortRow> rows;
                             for (const auto& row : cases::brackwell::kLoneSurrogates)
                                 rows.push_back(UnitsRow(row));
                             return rows;
                         }()),
                         [](const testing::TestParamInfo<PortRow>& info) {
                             return info.param.name;
                         });

// The base converter.

using cases::tessaly::Button;

struct ConvertRow {
    const char* name;
    Button button;
    QString input;
    Box box;
    QString hexSide; // when there is no box; else the result labels stay
    QString decSide;
    QString report; // when there is a box
};
void PrintTo(const ConvertRow& row, std::ostream* out) {
    *out << row.name;
}

class HostileTessalyWindow : public guitest::WindowTest<tessalyform::TForm1> {
protected:
    HostileTessalyWindow() : WindowTest("Tessaly") {}

    void Click(Button button) {
        QTest::mouseClick(Named(cases::tessaly::ButtonName(button)), Qt::LeftButton);
    }

    void ResultOrBoxThenTheWindowGoesOn(const ConvertRow& row) {
        QLineEdit* input = WidgetOf(form_->InputEdit);
        const int escapedBefore = guitest::TestApplication::EscapedExceptions();
        PasteInto(form_->InputEdit, row.input);
        ASSERT_EQ(input->text(), row.input) << "the box did not take the paste whole";

        guitest::MessageBoxCloser closer;
        Click(row.button);

        EXPECT_EQ(WidgetOf(form_->CurrLabel)->text(), row.button == Button::Hex ? "Hex" : "Dec");
        ExpectBoxIfReported(closer, row.box, row.report, "Tessaly", Window());
        const bool succeeded = row.box == Box::None;
        EXPECT_EQ(WidgetOf(form_->HexLabel)->text(), succeeded ? row.hexSide : "--");
        EXPECT_EQ(WidgetOf(form_->DecLabel)->text(), succeeded ? row.decSide : "--");
        EXPECT_EQ(input->text(), row.input);

        guitest::TypeInto(form_->InputEdit, "255");
        Click(Button::Dec);
        EXPECT_EQ(WidgetOf(form_->HexLabel)->text(), "FF");
        EXPECT_EQ(WidgetOf(form_->DecLabel)->text(), "255");
        EXPECT_EQ(closer.Boxes().size(), succeeded ? 0u : 1u);
        EXPECT_EQ(guitest::TestApplication::EscapedExceptions(), escapedBefore);
    }
};

class HostileTessaly : public HostileTessalyWindow,
                       public testing::WithParamInterface<cases::tessaly::HostileCase> {};

TEST_P(HostileTessaly, ResultOrBoxThenTheWindowGoesOn) {
    const cases::tessaly::HostileCase& row = GetParam();
    ResultOrBoxThenTheWindowGoesOn({row.name, row.button, QText(row.input), row.box,
                                    QText(row.hexLabel), QText(row.decLabel), QText(row.report)});
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileTessaly, testing::ValuesIn(cases::tessaly::kHostile),
                         [](const auto& info) { return info.param.name; });

class LoneSurrogatesTessaly : public HostileTessalyWindow,
                              public testing::WithParamInterface<ConvertRow> {};

TEST_P(LoneSurrogatesTessaly, ResultOrBoxThenTheWindowGoesOn) {
    ResultOrBoxThenTheWindowGoesOn(GetParam());
}

std::vector<ConvertRow> TessalyUnitsRows() {
    std::vector<ConvertRow> rows;
    for (const auto& row : cases::tessaly::kLoneSurrogates)
        rows.push_back(
            {row.name, row.button, Units(row.input), Box::Whole, {}, {}, Units(row.report)});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, LoneSurrogatesTessaly, testing::ValuesIn(TessalyUnitsRows()),
                         [](const testing::TestParamInfo<ConvertRow>& info) {
                             return info.param.name;
                         });

// A pair cut by the box would leave one half unpaired.
class SurrogatePairsTessaly : public HostileTessalyWindow {};

TEST_F(SurrogatePairsTessaly, DecMebibyteOfPairsAfterOneUnitQuoted) {
    const QString pairs = QString(u"\U0001F600"_qs).repeated(cases::kMiB / 4);
    ResultOrBoxThenTheWindowGoesOn({"DecMebibyteOfPairsAfterOneUnitQuoted",
                                    Button::Dec,
                                    "7" + pairs,
                                    Box::Elided,
                                    {},
                                    {},
                                    Invalid("7" + pairs)});
}

} // namespace
