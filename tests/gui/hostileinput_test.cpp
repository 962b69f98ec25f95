// Hostile texts pasted into the real windows of both programs: a mebibyte,
// NUL, tabs and other control characters, line breaks, format directives,
// right-to-left and combining characters, unpaired surrogates. Each command
// gives its result or its one box; the box fits on the screen with its OK
// button in reach; the window then runs a normal command; nothing throws
// into the toolkit.
//
// What reaches the number rules: the edit boxes hold UTF-16 (QString), and
// TEdit::Text() hands the commands UTF-8 through QString::toStdString(). So
// invalid UTF-8 cannot be typed or pasted at all; the nearest a user gets is
// an unpaired surrogate, which the conversion writes as '?' (0x3F). NUL,
// tabs, line breaks, every other control character and every valid character
// (right-to-left marks, combining marks, noncharacters) pass through byte for
// byte, and the box shows them converted back the same way.

#include "converter/tessalyform.h"
#include "guitest.h"
#include "shifter/brackwellform.h"
#include "windowtest.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using guitest::PasteInto;
using guitest::ShownBox;

constexpr qsizetype kMiB = qsizetype{1} << 20;

QString Times(qsizetype count, const QString& piece) {
    return piece.repeated(count);
}

QString Invalid(const QString& text) {
    return "'" + text + "' is not a valid integer value.";
}

// Texts with characters that a C++ literal of QString would mangle or end.
const QString kNul(QChar(0));
const QString kHighSurrogate(QChar(0xD800));
const QString kLowSurrogate(QChar(0xDC00));

// Whether the box shows the report whole, or its start and end around an
// ellipsis (when the whole would not fit on a screen).
enum class Shown { Whole, Elided };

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
// between characters, and its length does not grow with the input, so that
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
    EXPECT_TRUE(end.endsWith("' is not a valid integer value.")) << end.left(100).toStdString();
}

// After a command: no box where the row reports nothing, else the one box
// with the report, on the screen. It was shown and closed within the click.
void ExpectBoxIfReported(const guitest::MessageBoxCloser& closer, const QString& report,
                         Shown shown, const QString& title, const QWidget* window) {
    if (report.isNull()) {
        EXPECT_TRUE(closer.Boxes().empty());
        return;
    }
    ASSERT_EQ(closer.Boxes().size(), 1u);
    const ShownBox& box = closer.Boxes().front();
    guitest::ExpectFailureReport(box, title, shown == Shown::Whole ? report : box.text, window);
    if (shown == Shown::Elided) ExpectElisionOf(report, box.text);
    ExpectOnScreen(box);
}

// The code shifter.

struct PortRow {
    const char* name;
    QString codeLine;
    QString difference;
    QString newCodeLine; // null: the command fails and leaves the line
    QString report;      // null: the command succeeds without a box
    Shown shown = Shown::Whole;
};
void PrintTo(const PortRow& row, std::ostream* out) {
    *out << row.name;
}

class HostileBrackwell : public guitest::WindowTest<brackwellform::TForm1>,
                         public testing::WithParamInterface<PortRow> {
protected:
    HostileBrackwell() : WindowTest("Brackwell") {}

    void ClickPortCode() { QTest::mouseClick(form_->PortButton, Qt::LeftButton); }
};

TEST_P(HostileBrackwell, ResultOrBoxThenTheWindowGoesOn) {
    const PortRow& row = GetParam();
    const int escapedBefore = guitest::TestApplication::EscapedExceptions();
    PasteInto(form_->CodeInput, row.codeLine);
    PasteInto(form_->Difference, row.difference);
    ASSERT_EQ(form_->CodeInput->text(), row.codeLine) << "the box did not take the paste whole";
    ASSERT_EQ(form_->Difference->text(), row.difference);

    guitest::MessageBoxCloser closer;
    ClickPortCode();

    ExpectBoxIfReported(closer, row.report, row.shown, "Brackwell", form_);
    EXPECT_EQ(form_->CodeInput->text(), row.report.isNull() ? row.newCodeLine : row.codeLine);
    EXPECT_EQ(form_->Difference->text(), row.difference);

    guitest::TypeInto(form_->CodeInput, "1 2");
    guitest::TypeInto(form_->Difference, "1");
    ClickPortCode();
    EXPECT_EQ(form_->CodeInput->text(), "2 2");
    EXPECT_EQ(closer.Boxes().size(), row.report.isNull() ? 0u : 1u);
    EXPECT_EQ(guitest::TestApplication::EscapedExceptions(), escapedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HostileBrackwell,
    testing::Values(
        PortRow{"MebibyteTailWordCarriedOver",
                "10 " + Times(kMiB, "w"),
                "1",
                "11 " + Times(kMiB, "w"),
                {}},
        PortRow{"MebibyteOfZerosInCodeWordReads", Times(kMiB, "0") + "1 0A", "1", "2 0A", {}},
        PortRow{
            "MebibyteOfBlanksBeforeDifferenceReads", "10 0A", Times(kMiB, " ") + "5", "15 0A", {}},
        PortRow{"MebibyteDifferenceQuoted",
                "10 0A",
                Times(kMiB, "9"),
                {},
                Invalid(Times(kMiB, "9")),
                Shown::Elided},
        PortRow{"MebibyteCodeWordQuoted",
                Times(kMiB, "F") + " 0A",
                "1",
                {},
                Invalid("$" + Times(kMiB, "F")),
                Shown::Elided},
        PortRow{"MebibyteOfSeparatorsHasNoWord",
                Times(kMiB, "\t"),
                "1",
                {},
                "List index out of bounds (0)"},
        PortRow{"ThousandsOfLineBreaksInDifference",
                "10 0A",
                "1" + Times(20000, "\n"),
                {},
                Invalid("1" + Times(20000, "\n")),
                Shown::Elided},
        PortRow{"NulIsNoSeparator", "10 a" + kNul + "b", "1", "11 a" + kNul + "b", {}},
        PortRow{"NulInDifferenceQuoted", "10 0A", "1" + kNul, {}, Invalid("1" + kNul)},
        PortRow{"ControlCharactersDivideWords",
                "\x01"
                "10\x1f\t\r\n0A\x7f",
                "1",
                "11 0A\x7f",
                {}},
        PortRow{"TabBeforeDifferenceQuoted", "10 0A", "\t1", {}, Invalid("\t1")},
        PortRow{"LineBreakAfterDifferenceQuoted", "10 0A", "1\n", {}, Invalid("1\n")},
        PortRow{"FormatDirectivesInTailWord", "10 %s%n%x%d%%", "1", "11 %s%n%x%d%%", {}},
        PortRow{"FormatDirectivesInCodeWordQuoted", "%x%n 0A", "1", {}, Invalid("$%x%n")},
        PortRow{"FormatDirectivesInDifferenceQuoted", "10 0A", "%s%n%x", {}, Invalid("%s%n%x")},
        PortRow{"RightToLeftTailWord",
                u"10 \u05E9\u05DC\u05D5\u05DD\u202Eab"_qs,
                "1",
                u"11 \u05E9\u05DC\u05D5\u05DD\u202Eab"_qs,
                {}},
        PortRow{"ArabicIndicDigitsQuoted",
                "10 0A",
                u"\u0661\u0662"_qs,
                {},
                Invalid(u"\u0661\u0662"_qs)},
        PortRow{"OverrideMarkBeforeDifferenceQuoted",
                "10 0A",
                u"\u202E12"_qs,
                {},
                Invalid(u"\u202E12"_qs)},
        PortRow{
            "CombiningMarksInTailWord", u"10 e\u0301\u0308"_qs, "1", u"11 e\u0301\u0308"_qs, {}},
        PortRow{
            "CombiningMarkOnCodeWordQuoted", u"A\u0301 0A"_qs, "1", {}, Invalid(u"$A\u0301"_qs)},
        PortRow{"UnpairedSurrogateInTailWordBecomesQuestionMark",
                "10 a" + kHighSurrogate + "b",
                "1",
                "11 a?b",
                {}},
        PortRow{"UnpairedSurrogateInDifferenceQuotedAsQuestionMark",
                "10 0A",
                kLowSurrogate + "1",
                {},
                Invalid("?1")}),
    [](const testing::TestParamInfo<PortRow>& info) { return info.param.name; });

// The base converter.

enum class Command { HexToDec, DecToHex };

struct ConvertRow {
    const char* name;
    Command command;
    QString input;
    QString hexSide; // null: the command fails and the result labels stay
    QString decSide;
    QString report; // null: the command succeeds without a box
    Shown shown = Shown::Whole;
};
void PrintTo(const ConvertRow& row, std::ostream* out) {
    *out << row.name;
}

class HostileTessaly : public guitest::WindowTest<tessalyform::TForm1>,
                       public testing::WithParamInterface<ConvertRow> {
protected:
    HostileTessaly() : WindowTest("Tessaly") {}

    void Click(Command command) {
        QTest::mouseClick(command == Command::HexToDec ? form_->HexButton : form_->DecButton,
                          Qt::LeftButton);
    }
};

TEST_P(HostileTessaly, ResultOrBoxThenTheWindowGoesOn) {
    const ConvertRow& row = GetParam();
    const int escapedBefore = guitest::TestApplication::EscapedExceptions();
    PasteInto(form_->InputEdit, row.input);
    ASSERT_EQ(form_->InputEdit->text(), row.input) << "the box did not take the paste whole";

    guitest::MessageBoxCloser closer;
    Click(row.command);

    const QString direction = row.command == Command::HexToDec ? "Hex" : "Dec";
    EXPECT_EQ(form_->CurrLabel->text(), direction);
    ExpectBoxIfReported(closer, row.report, row.shown, "Tessaly", form_);
    const bool succeeded = row.report.isNull();
    EXPECT_EQ(form_->HexLabel->text(), succeeded ? row.hexSide : "--");
    EXPECT_EQ(form_->DecLabel->text(), succeeded ? row.decSide : "--");
    EXPECT_EQ(form_->InputEdit->text(), row.input);

    guitest::TypeInto(form_->InputEdit, "255");
    Click(Command::DecToHex);
    EXPECT_EQ(form_->HexLabel->text(), "FF");
    EXPECT_EQ(form_->DecLabel->text(), "255");
    EXPECT_EQ(closer.Boxes().size(), row.report.isNull() ? 0u : 1u);
    EXPECT_EQ(guitest::TestApplication::EscapedExceptions(), escapedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HostileTessaly,
    testing::Values(
        ConvertRow{"HexMebibyteOfZerosShownAsTyped",
                   Command::HexToDec,
                   Times(kMiB, "0") + "fF",
                   Times(kMiB, "0") + "fF",
                   "255",
                   {}},
        ConvertRow{"DecMebibyteOfBlanksShownAsTyped",
                   Command::DecToHex,
                   Times(kMiB, " ") + "42",
                   "2A",
                   Times(kMiB, " ") + "42",
                   {}},
        ConvertRow{"HexMebibyteQuoted",
                   Command::HexToDec,
                   Times(kMiB, "F"),
                   {},
                   {},
                   Invalid("$" + Times(kMiB, "F")),
                   Shown::Elided},
        ConvertRow{"DecMebibyteQuoted",
                   Command::DecToHex,
                   Times(kMiB, "7"),
                   {},
                   {},
                   Invalid(Times(kMiB, "7")),
                   Shown::Elided},
        ConvertRow{"DecMebibyteOfSurrogatePairsQuoted",
                   Command::DecToHex,
                   Times(kMiB / 4, u"\U0001F600"_qs),
                   {},
                   {},
                   Invalid(Times(kMiB / 4, u"\U0001F600"_qs)),
                   Shown::Elided},
        ConvertRow{"DecThousandsOfLineBreaksQuoted",
                   Command::DecToHex,
                   Times(20000, "\r\n"),
                   {},
                   {},
                   Invalid(Times(20000, "\r\n")),
                   Shown::Elided},
        ConvertRow{"HexNulQuoted", Command::HexToDec, "F" + kNul, {}, {}, Invalid("$F" + kNul)},
        ConvertRow{"DecTabQuoted", Command::DecToHex, "\t1", {}, {}, Invalid("\t1")},
        ConvertRow{"DecControlCharactersQuoted",
                   Command::DecToHex,
                   "\x1b[2J\x07",
                   {},
                   {},
                   Invalid("\x1b[2J\x07")},
        ConvertRow{
            "HexFormatDirectivesQuoted", Command::HexToDec, "%s%n%x", {}, {}, Invalid("$%s%n%x")},
        ConvertRow{"DecFormatDirectivesQuoted", Command::DecToHex, "%d%p", {}, {}, Invalid("%d%p")},
        ConvertRow{"DecRightToLeftMarkQuoted",
                   Command::DecToHex,
                   u"\u200F42"_qs,
                   {},
                   {},
                   Invalid(u"\u200F42"_qs)},
        ConvertRow{"DecFullwidthDigitsQuoted",
                   Command::DecToHex,
                   u"\uFF14\uFF12"_qs,
                   {},
                   {},
                   Invalid(u"\uFF14\uFF12"_qs)},
        ConvertRow{"HexCombiningMarkQuoted",
                   Command::HexToDec,
                   u"F\u0301"_qs,
                   {},
                   {},
                   Invalid(u"$F\u0301"_qs)},
        ConvertRow{"HexNoncharacterQuoted",
                   Command::HexToDec,
                   u"\uFFFF"_qs,
                   {},
                   {},
                   Invalid(u"$\uFFFF"_qs)},
        ConvertRow{"HexUnpairedSurrogateQuotedAsQuestionMark",
                   Command::HexToDec,
                   kHighSurrogate,
                   {},
                   {},
                   Invalid("$?")}),
    [](const testing::TestParamInfo<ConvertRow>& info) { return info.param.name; });

} // namespace
