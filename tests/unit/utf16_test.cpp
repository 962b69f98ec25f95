// The toolkits' UTF-16 and our texts: valid text is UTF-8, a lone surrogate
// survives the round trip, and what is shown of a text is valid UTF-8.

#include "classlib/utf16.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// `units` and `text` are the same content in the two forms, and each serves both as input and as
// expected result.
struct RoundTripCase {
    const char* name;
    std::u16string units;
    std::string text;
};

// GoogleTest finds this through the namespace of the row's type, so it must stay beside it.
// Reports then show the row's name instead of a dump of its members.
void PrintTo(const RoundTripCase& row, std::ostream* out) {
    *out << row.name;
}

class Utf16RoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Each direction is compared with the table and not with the other's result, so two errors that
// cancel out are still seen.
TEST_P(Utf16RoundTrip, ConvertsBothWaysUnchanged) {
    const RoundTripCase& row = GetParam();
    EXPECT_EQ(classlib::Utf16ToText(row.units), row.text);
    EXPECT_EQ(classlib::TextToUtf16(row.text), row.units);
}

// A lone surrogate is written as the three bytes its value would take, D800 as ED A0 80, while a
// proper pair becomes one character of four bytes. In the last row the first D800 is followed by
// another high surrogate, so it stays alone and the second one forms the pair. The NUL row gives
// its length, 3, because the literal would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16RoundTrip,
    testing::Values(
        RoundTripCase{"Empty", u"", ""}, RoundTripCase{"Ascii", u"021BA4C8 0A", "021BA4C8 0A"},
        RoundTripCase{"EmbeddedNul", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        RoundTripCase{"TwoAndThreeBytes", u"\u00E9\u20AC", "\xC3\xA9\xE2\x82\xAC"},
        RoundTripCase{"SurrogatePairIsFourBytes", u"\U0001F600", "\xF0\x9F\x98\x80"},
        RoundTripCase{"LoneHighSurrogateInTail",
                      u"10 a\xD800"
                      u"b",
                      "10 a\xED\xA0\x80"
                      "b"},
        RoundTripCase{"LoneLowSurrogateAtEnd", u"x\xDFFF", "x\xED\xBF\xBF"},
        RoundTripCase{"LowBeforeHighIsTwoLoneOnes", u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
        RoundTripCase{"HighSurrogateThenPair", u"\xD800\U00010000",
                      "\xED\xA0\x80\xF0\x90\x80\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

// Checked in one direction only: once bytes have become U+FFFD, the original bytes cannot be got
// back.
struct DecodeCase {
    const char* name;
    std::string text;
    std::u16string units;
};

void PrintTo(const DecodeCase& row, std::ostream* out) {
    *out << row.name;
}

class Utf16FromBytes : public testing::TestWithParam<DecodeCase> {};

// Bytes no conversion made still come out as something a control can show.
TEST_P(Utf16FromBytes, ReplacesWhatIsNoCharacter) {
    EXPECT_EQ(classlib::TextToUtf16(GetParam().text), GetParam().units);
}

// Each byte that belongs to no character gives its own U+FFFD, so the cut E2 82 gives two and F4
// 90 80 80 gives four. A bad lead byte does not swallow what follows: after C3 the A is kept.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf16FromBytes,
    testing::Values(DecodeCase{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
                    DecodeCase{"CutShortAtEnd", "a\xE2\x82", u"a\uFFFD\uFFFD"},
                    DecodeCase{"OverlongSlash", "\xC0\xAF", u"\uFFFD\uFFFD"},
                    DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                    DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    DecodeCase{"LeadThenAscii",
                               "\xC3"
                               "A",
                               u"\uFFFD"
                               "A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownText, ShowsLoneSurrogatesAsReplacementAndKeepsTheRest) {
    // The three bytes of the surrogate become one U+FFFD, EF BF BD in UTF-8, where TextToUtf16
    // would have kept the surrogate. The text around it is unchanged.
    EXPECT_EQ(classlib::ShownText("'10 a\xED\xA0\x80"
                                  "b' is"),
              "'10 a\xEF\xBF\xBD"
              "b' is");
    EXPECT_EQ(classlib::ShownText("\xF0\x9F\x98\x80 \xC3\xA9"), "\xF0\x9F\x98\x80 \xC3\xA9");
    EXPECT_EQ(classlib::ShownText("a\x80"), "a\xEF\xBF\xBD");
}

} // namespace
