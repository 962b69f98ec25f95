#pragma once
// The cases of the base converter's window, for the window tests of every
// back end. Expected values follow the rules in docs/using.md and
// common/integertext.h.

#include "cases.h"

#include <utility>

namespace cases::tessaly {

using cases::PrintTo; // found by argument-dependent lookup from here

inline constexpr WindowAtStart kWindow{.name = "Form1",
                                       .className = "tessalyform::TForm1",
                                       .title = "Tessaly",
                                       .clientWidth = 387,
                                       .clientHeight = 130,
                                       .colour = Colour::White,
                                       .fontFamily = "Tahoma",
                                       .fontPixelHeight = 11,
                                       .focus = "InputEdit"};

inline constexpr ControlAtStart kControls[] = {
    {"CurrLabel", Kind::Label, {144, 8, 8, 13}, "--"},
    {"Label2", Kind::Label, {216, 8, 31, 13}, "Equals"},
    {"HexLabel", Kind::Label, {224, 51, 8, 13}, "--"},
    {"Label4", Kind::Label, {305, 51, 60, 13}, "Hexadecimal"},
    {"DecLabel", Kind::Label, {224, 92, 8, 13}, "--"},
    {"Label6", Kind::Label, {305, 92, 36, 13}, "Decimal"},
    {"InputEdit", Kind::Edit, {24, 8, 97, 21}, "0"},
    {"HexButton", Kind::Button, {24, 48, 97, 22}, "Hex -- Dec"},
    {"DecButton", Kind::Button, {24, 89, 97, 22}, "Dec -- Hex"},
};

inline constexpr std::string_view kTabOrder[] = {"InputEdit", "HexButton", "DecButton"};

inline constexpr StartTypingCase kStartTyping{"-1", "-1"};

inline constexpr ButtonArrowCase kButtonArrows[] = {
    {"DownOnHexGoesOnToDec", "HexButton", Arrow::Down, "DecButton"},
    {"UpOnHexGoesBackToTheInput", "HexButton", Arrow::Up, "InputEdit"},
    {"DownOnDecWrapsToTheInput", "DecButton", Arrow::Down, "InputEdit"},
    {"UpOnDecGoesBackToHex", "DecButton", Arrow::Up, "HexButton"},
    {"RightOnDecWrapsToTheInput", "DecButton", Arrow::Right, "InputEdit"},
    {"LeftOnHexGoesBackToTheInput", "HexButton", Arrow::Left, "InputEdit"},
};

// The result labels, selectable by mouse so that a result can be copied.
inline constexpr std::string_view kSelectableLabels[] = {"HexLabel", "DecLabel"};

// The input box has no label before it: it carries its own name.
inline constexpr std::string_view kInputAccessibleName = "Number";

// Each row of the window reads left to right without overlap.
inline constexpr std::pair<std::string_view, std::string_view> kRowNeighbours[] = {
    {"InputEdit", "CurrLabel"}, {"CurrLabel", "Label2"},   {"HexButton", "HexLabel"},
    {"HexLabel", "Label4"},     {"DecButton", "DecLabel"}, {"DecLabel", "Label6"}};

// Which button is clicked: "Hex -- Dec" or "Dec -- Hex".
enum class Button { Hex, Dec };

inline constexpr std::string_view ButtonName(Button button) {
    return button == Button::Hex ? "HexButton" : "DecButton";
}

// The result labels at start, and after a failure that came first.
inline constexpr std::string_view kNoResult = "--";

// A conversion: the three result labels afterwards, no box.
struct ConversionCase {
    const char* name;
    Button button;
    std::string_view input;
    std::string_view currLabel;
    std::string_view hexLabel;
    std::string_view decLabel;
};

inline constexpr ConversionCase kConversions[] = {
    {"HexPlain", Button::Hex, "FF", "Hex", "FF", "255"},
    {"HexKeepsLowerCase", Button::Hex, "ffffffff", "Hex", "ffffffff", "-1"},
    {"HexTopBitIsNegative", Button::Hex, "80000000", "Hex", "80000000", "-2147483648"},
    {"HexLargestPositive", Button::Hex, "7FFFFFFF", "Hex", "7FFFFFFF", "2147483647"},
    {"HexKeepsLeadingZerosBeyondEight", Button::Hex, "0000000000fF", "Hex", "0000000000fF", "255"},
    {"DecPlain", Button::Dec, "255", "Dec", "FF", "255"},
    {"DecMinusOne", Button::Dec, "-1", "Dec", "FFFFFFFF", "-1"},
    {"DecZero", Button::Dec, "0", "Dec", "0", "0"},
    {"DecKeepsLeadingZeros", Button::Dec, "007", "Dec", "7", "007"},
    {"DecReadsDollar", Button::Dec, "$ff", "Dec", "FF", "$ff"},
    {"DecReadsZeroX", Button::Dec, "0X1f", "Dec", "1F", "0X1f"},
    {"DecReadsX", Button::Dec, "x10", "Dec", "10", "x10"},
    {"DecReadsNegativeHex", Button::Dec, "-$10", "Dec", "FFFFFFF0", "-$10"},
    {"DecKeepsLeadingBlanks", Button::Dec, "   42", "Dec", "2A", "   42"},
    {"DecLargest", Button::Dec, "2147483647", "Dec", "7FFFFFFF", "2147483647"},
    {"DecSmallest", Button::Dec, "-2147483648", "Dec", "80000000", "-2147483648"},
};

// A failed conversion on a fresh window: one box, only the direction label
// changes (to currLabel), focus back on the clicked button.
struct FailureCase {
    const char* name;
    Button button;
    std::string_view input;
    std::string_view currLabel;
    std::string_view shownText;
};

inline constexpr FailureCase kFailures[] = {
    {"HexEmpty", Button::Hex, "", "Hex", "'$' is not a valid integer value."},
    {"HexLeadingBlank", Button::Hex, " FF", "Hex", "'$ FF' is not a valid integer value."},
    {"HexTrailingBlank", Button::Hex, "FF ", "Hex", "'$FF ' is not a valid integer value."},
    {"HexSign", Button::Hex, "-5", "Hex", "'$-5' is not a valid integer value."},
    {"HexZeroXPrefix", Button::Hex, "0x1F", "Hex", "'$0x1F' is not a valid integer value."},
    {"HexDollarPrefix", Button::Hex, "$1F", "Hex", "'$$1F' is not a valid integer value."},
    {"HexNineSignificantDigits", Button::Hex, "100000000", "Hex",
     "'$100000000' is not a valid integer value."},
    {"DecEmpty", Button::Dec, "", "Dec", "'' is not a valid integer value."},
    {"DecTrailingBlank", Button::Dec, "42 ", "Dec", "'42 ' is not a valid integer value."},
    {"DecBlankAfterSign", Button::Dec, "- 1", "Dec", "'- 1' is not a valid integer value."},
    {"DecAboveLargest", Button::Dec, "2147483648", "Dec",
     "'2147483648' is not a valid integer value."},
    {"DecBelowSmallest", Button::Dec, "-2147483649", "Dec",
     "'-2147483649' is not a valid integer value."},
    {"DecMarkupShownAsTyped", Button::Dec, "<b>1</b>", "Dec",
     "'<b>1</b>' is not a valid integer value."},
};

// A failure after a success keeps the last result in view; only the
// direction changes.
struct KeepsResultCase {
    Button first;
    std::string_view input;
    std::string_view afterFirst[3]; // currLabel, hexLabel, decLabel
    Button second;
    std::string_view shownText;
    std::string_view afterSecond[3];
};
inline constexpr KeepsResultCase kFailedHexKeepsTheLastDecResult{
    Button::Dec,
    "$ff",
    {"Dec", "FF", "$ff"},
    Button::Hex,
    "'$$ff' is not a valid integer value.",
    {"Hex", "FF", "$ff"}};

// Hostile texts pasted into the input box, then a click: the result or one
// box. The window then converts "255" with Dec -- Hex to "FF" as usual.
struct HostileCase {
    const char* name;
    Button button;
    Text input;
    Box box;
    Text hexLabel = {}; // when there is no box; else both stay "--"
    Text decLabel = {};
    Text report = {}; // when there is a box
};

inline constexpr HostileCase kHostile[] = {
    {"HexMebibyteOfZerosShownAsTyped",
     Button::Hex,
     {"", "0", kMiB, "fF"},
     Box::None,
     {"", "0", kMiB, "fF"},
     {"255"}},
    {"DecMebibyteOfBlanksShownAsTyped",
     Button::Dec,
     {"", " ", kMiB, "42"},
     Box::None,
     {"2A"},
     {"", " ", kMiB, "42"}},
    {"HexMebibyteQuoted",
     Button::Hex,
     {"", "F", kMiB},
     Box::Elided,
     {},
     {},
     {"'$", "F", kMiB, kNotValid}},
    {"DecMebibyteQuoted",
     Button::Dec,
     {"", "7", kMiB},
     Box::Elided,
     {},
     {},
     {"'", "7", kMiB, kNotValid}},
    // Four bytes of UTF-8 each, a surrogate pair in UTF-16: never cut.
    {"DecMebibyteOfSurrogatePairsQuoted",
     Button::Dec,
     {"", "\U0001F600", kMiB / 4},
     Box::Elided,
     {},
     {},
     {"'", "\U0001F600", kMiB / 4, kNotValid}},
    {"DecThousandsOfLineBreaksQuoted",
     Button::Dec,
     {"", "\r\n", 20000},
     Box::Elided,
     {},
     {},
     {"'", "\r\n", 20000, kNotValid}},
    {"HexNulQuoted", Button::Hex, {"F\0"sv}, Box::Whole, {}, {}, {"'$F\0"sv, {}, 0, kNotValid}},
    {"DecTabQuoted", Button::Dec, {"\t1"}, Box::Whole, {}, {}, {"'\t1", {}, 0, kNotValid}},
    {"DecControlCharactersQuoted",
     Button::Dec,
     {"\x1b[2J\x07"},
     Box::Whole,
     {},
     {},
     {"'\x1b[2J\x07", {}, 0, kNotValid}},
    {"HexFormatDirectivesQuoted",
     Button::Hex,
     {"%s%n%x"},
     Box::Whole,
     {},
     {},
     {"'$%s%n%x", {}, 0, kNotValid}},
    {"DecFormatDirectivesQuoted",
     Button::Dec,
     {"%d%p"},
     Box::Whole,
     {},
     {},
     {"'%d%p", {}, 0, kNotValid}},
    {"DecRightToLeftMarkQuoted",
     Button::Dec,
     {"\u200F42"},
     Box::Whole,
     {},
     {},
     {"'\u200F42", {}, 0, kNotValid}},
    {"DecFullwidthDigitsQuoted",
     Button::Dec,
     {"\uFF14\uFF12"},
     Box::Whole,
     {},
     {},
     {"'\uFF14\uFF12", {}, 0, kNotValid}},
    {"HexCombiningMarkQuoted",
     Button::Hex,
     {"F\u0301"},
     Box::Whole,
     {},
     {},
     {"'$F\u0301", {}, 0, kNotValid}},
    {"HexNoncharacterQuoted",
     Button::Hex,
     {"\uFFFF"},
     Box::Whole,
     {},
     {},
     {"'$\uFFFF", {}, 0, kNotValid}},
};

// Lone surrogates pasted into the input box, as its UTF-16 units (UTF-8
// cannot hold them): no number reads, the box shows each lone one as
// U+FFFD, the result labels stay "--" and the input box keeps its units.
struct LoneSurrogateCase {
    const char* name;
    Button button;
    std::u16string_view input;
    std::u16string_view report;
};

inline constexpr LoneSurrogateCase kLoneSurrogates[] = {
    {"HexHighSurrogateShownAsReplacement", Button::Hex, u"F\xD800",
     u"'$F\xFFFD' is not a valid integer value."},
    {"DecLowSurrogateShownAsReplacement", Button::Dec,
     u"\xDC00"
     u"1",
     u"'\xFFFD"
     u"1' is not a valid integer value."},
    {"DecPairKeptLoneLowReplaced", Button::Dec, u"\xD83D\xDE00\xDE00",
     u"'\xD83D\xDE00\xFFFD' is not a valid integer value."},
};

// Ten thousand commands in a row: Dec -- Hex reads "$ff", Hex -- Dec fails
// on it, taking turns.
struct SoakCase {
    std::string_view input;
    int commands;
    std::string_view failureText;
    std::string_view finalLabels[3]; // currLabel, hexLabel, decLabel
};
inline constexpr SoakCase kSoak{
    "$ff", 10000, "'$$ff' is not a valid integer value.", {"Hex", "FF", "$ff"}};

} // namespace cases::tessaly
