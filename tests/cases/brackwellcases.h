#pragma once
// The cases of the code shifter's window, for the window tests of every back
// end. Expected values follow the rules in docs/using.md and shifter/porting.h.

#include "cases.h"

#include <utility>

namespace cases::brackwell {

using cases::PrintTo; // found by argument-dependent lookup from here

inline constexpr WindowAtStart kWindow{.name = "Form1",
                                       .className = "brackwellform::TForm1",
                                       .title = "Brackwell",
                                       .clientWidth = 243,
                                       .clientHeight = 163,
                                       .colour = Colour::BtnFace,
                                       .fontFamily = "Tahoma",
                                       .fontPixelHeight = 11,
                                       .focus = "Difference"};

inline constexpr ControlAtStart kControls[] = {
    {"Label1", Kind::Label, {180, 24, 55, 13}, "ARDS Code"},
    {"Label2", Kind::Label, {112, 59, 123, 13}, "Decimal Difference to +/-"},
    {"Difference", Kind::Edit, {24, 56, 65, 21}, "--"},
    {"CodeInput", Kind::Edit, {24, 21, 138, 21}, "--"},
    {"PortButton", Kind::Button, {112, 97, 105, 49}, "Port Code"},
    {"RadioGroup1", Kind::RadioGroup, {24, 83, 73, 63}, ""},
};

// Tab stops from the first; the group's stop is its selected item.
inline constexpr std::string_view kTabOrder[] = {"Difference", "CodeInput", "PortButton",
                                                 "RadioGroup1"};

// Each label names the edit box it stands for (screen readers announce the
// box by it).
inline constexpr std::pair<std::string_view, std::string_view> kBuddies[] = {
    {"Label1", "CodeInput"}, {"Label2", "Difference"}};

inline constexpr StartTypingCase kStartTyping{"5", "5"};

inline constexpr ButtonArrowCase kButtonArrows[] = {
    {"DownGoesOnToTheGroup", "PortButton", Arrow::Down, "RadioGroup1"},
    {"RightGoesOnToTheGroup", "PortButton", Arrow::Right, "RadioGroup1"},
    {"UpGoesBackToTheCodeLine", "PortButton", Arrow::Up, "CodeInput"},
    {"LeftGoesBackToTheCodeLine", "PortButton", Arrow::Left, "CodeInput"},
};

inline constexpr std::string_view kDirectionItems[] = {"Add", "Subtract"};
inline constexpr int kStartItemIndex = 0;
inline constexpr int kSubtractIndex = 1;

// Port Code on a code line and a difference: the line is rewritten.
struct PortCase {
    const char* name;
    std::string_view codeLine; // a tab in it cannot be typed: paste it
    std::string_view difference;
    bool subtract;
    std::string_view expected;
};

inline constexpr PortCase kPorts[] = {
    {"LeadingZeroIsLost", "021BA4C8 0A", "100", false, "21BA52C 0A"},
    {"SubtractWrapsBelowZero", "0 5", "1", true, "FFFFFFFF 5"},
    {"AddWrapsAboveTop", "FFFFFFFF 5", "1", false, "0 5"},
    {"LowerCaseWrittenUpper", "a1b2c3 x", "0", false, "A1B2C3 x"},
    {"ZeroStillRewrites", "  0010   tail more", "0", false, "10 tail"},
    {"HexDifference", "10 0A", "$10", false, "20 0A"},
    {"NegativeAddSubtracts", "10 0A", "-5", false, "B 0A"},
    {"SubtractNegativeAdds", "10 0A", "-5", true, "15 0A"},
    {"DifferenceWithLeadingBlanks", "10 0A", "   1", false, "11 0A"},
    {"TabDividesWords", "10\t0A", "1", false, "11 0A"},
    {"QuotedTailLosesQuotes", "10 \"x y\"", "1", false, "11 x y"},
};

// Port Code that fails: one box with the report, nothing else changes, focus
// back on the button.
struct FailureCase {
    const char* name;
    const char* codeLine; // null: left as the window starts
    const char* difference;
    std::string_view shownText;
};

inline constexpr FailureCase kFailures[] = {
    {"StartingTexts", nullptr, nullptr, "'$--' is not a valid integer value."},
    {"EmptyLine", "", "1", "List index out of bounds (0)"},
    {"OneWordEvenWithBadDifference", "10", "x", "List index out of bounds (1)"},
    {"CodeWordWithPrefix", "0x1F 0A", "1", "'$0x1F' is not a valid integer value."},
    {"CommaInCodeWord", "1,2 0A", "1", "'$1,2' is not a valid integer value."},
    {"TrailingBlankInDifference", "10 0A", "1 ", "'1 ' is not a valid integer value."},
    {"MarkupShownAsTyped", "10 0A", "<b>1</b>", "'<b>1</b>' is not a valid integer value."},
};

// Several clicks on one line: each moves it again.
struct RepeatCase {
    std::string_view codeLine;
    std::string_view difference;
    std::string_view afterEachClick[3];
};
inline constexpr RepeatCase kRepeatedClicks{"0 5", "10", {"A 5", "14 5", "1E 5"}};

// Hostile texts pasted into both boxes, then Port Code: a new line or one
// box. The window then ports "1 2" by "1" to "2 2" as usual.
struct HostileCase {
    const char* name;
    Text codeLine;
    Text difference;
    Box box;
    Text newCodeLine; // when there is no box; else the line stays
    Text report = {}; // when there is a box
};

inline constexpr HostileCase kHostile[] = {
    {"MebibyteTailWordCarriedOver", {"10 ", "w", kMiB}, {"1"}, Box::None, {"11 ", "w", kMiB}},
    {"MebibyteOfZerosInCodeWordReads", {"", "0", kMiB, "1 0A"}, {"1"}, Box::None, {"2 0A"}},
    {"MebibyteOfBlanksBeforeDifferenceReads",
     {"10 0A"},
     {"", " ", kMiB, "5"},
     Box::None,
     {"15 0A"}},
    {"MebibyteDifferenceQuoted",
     {"10 0A"},
     {"", "9", kMiB},
     Box::Elided,
     {},
     {"'", "9", kMiB, kNotValid}},
    {"MebibyteCodeWordQuoted",
     {"", "F", kMiB, " 0A"},
     {"1"},
     Box::Elided,
     {},
     {"'$", "F", kMiB, kNotValid}},
    {"MebibyteOfSeparatorsHasNoWord",
     {"", "\t", kMiB},
     {"1"},
     Box::Whole,
     {},
     {"List index out of bounds (0)"}},
    {"ThousandsOfLineBreaksInDifference",
     {"10 0A"},
     {"1", "\n", 20000},
     Box::Elided,
     {},
     {"'1", "\n", 20000, kNotValid}},
    {"NulIsNoSeparator", {"10 a\0b"sv}, {"1"}, Box::None, {"11 a\0b"sv}},
    {"NulInDifferenceQuoted", {"10 0A"}, {"1\0"sv}, Box::Whole, {}, {"'1\0"sv, {}, 0, kNotValid}},
    {"ControlCharactersDivideWords",
     {"\x01"
      "10\x1f\t\r\n0A\x7f"},
     {"1"},
     Box::None,
     {"11 0A\x7f"}},
    {"TabBeforeDifferenceQuoted", {"10 0A"}, {"\t1"}, Box::Whole, {}, {"'\t1", {}, 0, kNotValid}},
    {"LineBreakAfterDifferenceQuoted",
     {"10 0A"},
     {"1\n"},
     Box::Whole,
     {},
     {"'1\n", {}, 0, kNotValid}},
    {"FormatDirectivesInTailWord", {"10 %s%n%x%d%%"}, {"1"}, Box::None, {"11 %s%n%x%d%%"}},
    {"FormatDirectivesInCodeWordQuoted",
     {"%x%n 0A"},
     {"1"},
     Box::Whole,
     {},
     {"'$%x%n", {}, 0, kNotValid}},
    {"FormatDirectivesInDifferenceQuoted",
     {"10 0A"},
     {"%s%n%x"},
     Box::Whole,
     {},
     {"'%s%n%x", {}, 0, kNotValid}},
    {"RightToLeftTailWord",
     {"10 \u05E9\u05DC\u05D5\u05DD\u202Eab"},
     {"1"},
     Box::None,
     {"11 \u05E9\u05DC\u05D5\u05DD\u202Eab"}},
    {"ArabicIndicDigitsQuoted",
     {"10 0A"},
     {"\u0661\u0662"},
     Box::Whole,
     {},
     {"'\u0661\u0662", {}, 0, kNotValid}},
    {"OverrideMarkBeforeDifferenceQuoted",
     {"10 0A"},
     {"\u202E12"},
     Box::Whole,
     {},
     {"'\u202E12", {}, 0, kNotValid}},
    {"CombiningMarksInTailWord", {"10 e\u0301\u0308"}, {"1"}, Box::None, {"11 e\u0301\u0308"}},
    {"CombiningMarkOnCodeWordQuoted",
     {"A\u0301 0A"},
     {"1"},
     Box::Whole,
     {},
     {"'$A\u0301", {}, 0, kNotValid}},
};

// Lone surrogates, which a UTF-16 edit box takes as pasted, and which UTF-8
// cannot hold: so these texts are the box's UTF-16 units. The tail word
// comes back unit for unit; the window unit reads it as the surrogate's own
// three bytes (`newCodeLineText`); a box shows each lone one as U+FFFD.
// Then the window ports "1 2" by "1" to "2 2" as usual.
struct LoneSurrogateCase {
    const char* name;
    std::u16string_view codeLine;
    std::u16string_view difference;
    Box box;                          // None or Whole
    std::u16string_view newCodeLine;  // when there is no box; else the line stays
    std::string_view newCodeLineText; // the same, as TEdit::Text() gives it
    std::u16string_view report = {};  // when there is a box
};

inline constexpr LoneSurrogateCase kLoneSurrogates[] = {
    {"HighSurrogateInTailKept",
     u"10 a\xD800"
     u"b",
     u"1", Box::None,
     u"11 a\xD800"
     u"b",
     "11 a\xED\xA0\x80"
     "b"},
    {"LowSurrogateEndingTailKept", u"10 b\xDFFF", u"1", Box::None, u"11 b\xDFFF",
     "11 b\xED\xBF\xBF"},
    {"LowThenHighStayTwoLoneOnes", u"10 \xDC00\xD800", u"1", Box::None, u"11 \xDC00\xD800",
     "11 \xED\xB0\x80\xED\xA0\x80"},
    {"PairThenLoneHighKept", u"10 \xD83D\xDE00\xD83D", u"1", Box::None, u"11 \xD83D\xDE00\xD83D",
     "11 \xF0\x9F\x98\x80\xED\xA0\xBD"},
    {"InDifferenceShownAsReplacement",
     u"10 0A",
     u"1\xD800",
     Box::Whole,
     {},
     {},
     u"'1\xFFFD' is not a valid integer value."},
    {"InCodeWordShownAsReplacement",
     u"\xDBFF"
     u"1 0A",
     u"1",
     Box::Whole,
     {},
     {},
     u"'$\xFFFD"
     u"1' is not a valid integer value."},
};

// Ten thousand commands in a row: a blank typed after the difference makes
// the next click fail, taking it back makes the one after succeed.
struct SoakCase {
    std::string_view codeLine;
    std::string_view difference;
    int commands;
    std::string_view failureText;
    std::string_view finalCodeLine; // 5000 moves by one, in hexadecimal
};
inline constexpr SoakCase kSoak{"0 5", "1", 10000, "'1 ' is not a valid integer value.", "1388 5"};

} // namespace cases::brackwell
