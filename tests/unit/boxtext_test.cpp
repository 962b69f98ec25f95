// What an error box shows of a text (classlib::BoxText): the text whole, or
// its first and last 120 characters (code points of UTF-8), each with at
// most 3 line breaks, around "…"; never a character cut in two.

#include "classlib/messagebox.h"
#include "tests/cases/cases.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using cases::Expand;
using cases::kMiB;
using cases::Text;

// Three bytes in UTF-8 but one character. It comes on top of the 120 characters kept at each end.
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

struct BoxTextCase {
    const char* name;
    Text text;
    Text shownStart; // empty with an empty end: the text is shown whole
    Text shownEnd = {};
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// bytes of the struct.
void PrintTo(const BoxTextCase& row, std::ostream* out) {
    *out << row.name;
}

class BoxText : public testing::TestWithParam<BoxTextCase> {};

TEST_P(BoxText, ShowsTheTextOrItsEnds) {
    const BoxTextCase& row = GetParam();
    const std::string text = Expand(row.text);
    const std::string shownStart = Expand(row.shownStart);
    const std::string shownEnd = Expand(row.shownEnd);
    // Two empty ends stand for "shown whole", so a row whose text is not cut need not repeat it.
    const std::string expected = shownStart.empty() && shownEnd.empty()
                                     ? text
                                     : shownStart + std::string(kEllipsis) + shownEnd;
    const std::string shown = classlib::BoxText(text);
    // Sizes are compared first, as two numbers are easy to read in a failure.
    EXPECT_EQ(shown.size(), expected.size());
    // EXPECT_TRUE keeps a failure from printing two texts of up to a mebibyte; the message shows
    // at most the first 300 bytes.
    EXPECT_TRUE(shown == expected) << "shown: " << shown.substr(0, 300);
}

// The rows sit on both sides of each limit. 240 letters are exactly 120 + 120 and stay whole; 241
// lose the middle one. In the mebibyte row the "x" is one of the first 120 characters, which
// leaves 119 for "y". "1" to "8" on separate lines have seven breaks: three stay at each end, and
// the ellipsis takes the place of the fourth. The row of mixed breaks also has seven, each of
// another kind, so a kind that did not count would move the cut.
INSTANTIATE_TEST_SUITE_P(
    Rows, BoxText,
    testing::Values(
        BoxTextCase{"EmptyStaysEmpty", {""}, {}},
        BoxTextCase{"ShortTextWhole", {"'12 ' is not a valid integer value."}, {}},
        BoxTextCase{"EndsThatMeetShowTheWhole", {"", "a", 240}, {}},
        BoxTextCase{"OneCharacterMoreIsCut", {"", "a", 241}, {"", "a", 120}, {"", "a", 120}},
        BoxTextCase{
            "MebibyteKeepsBothEnds", {"x", "y", kMiB, "z"}, {"x", "y", 119}, {"", "y", 119, "z"}},
        BoxTextCase{"FourthLineBreakStopsAShortText",
                    {"1\n2\n3\n4\n5\n6\n7\n8"},
                    {"1\n2\n3\n4"},
                    {"5\n6\n7\n8"}},
        BoxTextCase{"EveryKindOfLineBreakCounts",
                    {"a\vb\fc\xC2\x85"
                     "d\ne\xE2\x80\xA8"
                     "f\xE2\x80\xA9"
                     "g\rh"},
                    {"a\vb\fc\xC2\x85"
                     "d"},
                    {"e\xE2\x80\xA8"
                     "f\xE2\x80\xA9"
                     "g\rh"}},
        BoxTextCase{"LineBreaksAndLengthTogether",
                    {"'1", "\n", 20000, "' is not a valid integer value."},
                    {"'1\n\n\n"},
                    {"\n\n\n' is not a valid integer value."}},
        BoxTextCase{"TwoByteCharactersCountOnce",
                    {"", "\xC3\xA9", 300},
                    {"", "\xC3\xA9", 120},
                    {"", "\xC3\xA9", 120}},
        BoxTextCase{"ThreeByteCharacterAtTheCutStaysWhole",
                    {"a", "\xE2\x82\xAC", 300},
                    {"a", "\xE2\x82\xAC", 119},
                    {"", "\xE2\x82\xAC", 120}},
        BoxTextCase{"FourByteCharactersCountOnce",
                    {"'", "\xF0\x9F\x98\x80", kMiB / 4, "'"},
                    {"'", "\xF0\x9F\x98\x80", 119},
                    {"", "\xF0\x9F\x98\x80", 119, "'"}},
        BoxTextCase{"NulIsAnOrdinaryCharacter",
                    {"", std::string_view("\0", 1), 500},
                    {"", std::string_view("\0", 1), 120},
                    {"", std::string_view("\0", 1), 120}}),
    [](const testing::TestParamInfo<BoxTextCase>& info) { return info.param.name; });

// Text that is not UTF-8 (no back end hands over such text, but the rule
// takes any bytes): the box still shows a bounded part of it.
struct InvalidCase {
    const char* name;
    Text text;
};

// Names the row in a failure instead of dumping its bytes.
void PrintTo(const InvalidCase& row, std::ostream* out) {
    *out << row.name;
}

class BoxTextOfInvalidUtf8 : public testing::TestWithParam<InvalidCase> {};

TEST_P(BoxTextOfInvalidUtf8, StaysBounded) {
    const std::string text = Expand(GetParam().text);
    const std::string shown = classlib::BoxText(text);
    // The limit is in bytes, as characters cannot be counted here: two ends of 120 characters with
    // at most 4 bytes each, and the ellipsis, make 963.
    EXPECT_LE(shown.size(), 2 * 120 * 4 + kEllipsis.size());
    // The last bytes must arrive unchanged, even where they form no character. Both texts need at
    // least 5 bytes, or the start of the substring would wrap around and substr would throw.
    EXPECT_EQ(shown.substr(shown.size() - 5), text.substr(text.size() - 5));
}

// Each text is longer than the 963 bytes allowed, so each has to be cut; the shortest has 2 + 1000
// + 1 = 1003 bytes.
INSTANTIATE_TEST_SUITE_P(
    Rows, BoxTextOfInvalidUtf8,
    testing::Values(InvalidCase{"ContinuationBytesOnly", {"", "\x80", 100000}},
                    InvalidCase{"LeadByteThenContinuations", {"\xC3", "\xBF", 100000}},
                    InvalidCase{"LeadBytesOnly", {"", "\xE2", 100000}},
                    InvalidCase{"TruncatedSequencesAtBothEnds", {"\xF0\x9F", "a", 1000, "\xF0"}}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return info.param.name; });

} // namespace
