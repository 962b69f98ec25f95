// Splitting a line into words, and asking the list for a word it lacks.

#include "classlib/stringlist.h"
#include "common/failure.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// Copies the words out by position, from 0 to Count() - 1, so that they outlive the list and one
// comparison covers their number, order and contents.
std::vector<std::string> WordsOf(std::string_view line) {
    classlib::TStringList list;
    list.SetDelimitedText(line);
    std::vector<std::string> words;
    for (int i = 0; i < list.Count(); ++i) words.push_back(list[i]);
    return words;
}

struct SplitCase {
    const char* name;
    std::string_view line;
    std::vector<std::string> words;
};

class WordSplitting : public testing::TestWithParam<SplitCase> {};

TEST_P(WordSplitting, Words) {
    const auto& c = GetParam();
    EXPECT_EQ(WordsOf(c.line), c.words) << "line: '" << c.line << "'";
}

// Some literals are cut after a hex escape because the escape takes every hex digit that follows:
// "\x01b" would be one character, not two. The NUL case needs the `sv` and `s` suffixes to keep
// what follows the NUL. A quote counts only at the start of a word, and inside a quoted word two
// quotes stand for one, so "say ""hi""" in quotes gives say "hi".
INSTANTIATE_TEST_SUITE_P(
    StringList, WordSplitting,
    testing::Values(SplitCase{"TwoWords", "021BA4C8 0A", {"021BA4C8", "0A"}},
                    SplitCase{"EmptyLine", "", {}}, SplitCase{"SeparatorsOnly", " \t \r\n", {}},
                    SplitCase{"LeadingAndRepeatedBlanksSkipped", "   a    b  ", {"a", "b"}},
                    SplitCase{"TabDivides", "a\tb", {"a", "b"}},
                    SplitCase{"EveryControlCodeDivides",
                              "a\x01"
                              "b\x1F"
                              "c",
                              {"a", "b", "c"}},
                    SplitCase{"NulIsAnOrdinaryCharacter", "a\0b c"sv, {"a\0b"s, "c"}},
                    SplitCase{
                        "DeleteAndHighBytesAreOrdinary", "a\x7F\xC3\xA9 b", {"a\x7F\xC3\xA9", "b"}},
                    SplitCase{"CommaColonHyphenAreOrdinary", "a,b:c-d e", {"a,b:c-d", "e"}},
                    SplitCase{"ThirdWordKept", "a b c", {"a", "b", "c"}},
                    SplitCase{"QuotedWordKeepsBlanks", "a \"x y\"", {"a", "x y"}},
                    SplitCase{"DoubledQuoteInsideQuotedWord", "\"say \"\"hi\"\"\"", {"say \"hi\""}},
                    SplitCase{"EmptyQuotedWord", "a \"\" b", {"a", "", "b"}},
                    SplitCase{"TextAfterClosingQuoteStartsNewWord", "\"ab\"cd", {"ab", "cd"}},
                    SplitCase{"QuoteInsidePlainWordIsOrdinary", "ab\"cd\" e", {"ab\"cd\"", "e"}},
                    SplitCase{"UnclosedQuoteTakesRestOfLine", "a \"b c", {"a", "b c"}},
                    SplitCase{"UnclosedQuoteStillCollapsesDoubles", "\"b \"\"c", {"b \"c"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The blank still divides beside the chosen delimiter, so "a,b c" gives three words. With no
// delimiter set, the comma is an ordinary character and the same line would give two.
TEST(StringList, SetDelimiterAlsoDivides) {
    classlib::TStringList list;
    list.SetDelimiter(',');
    list.SetDelimitedText("a,b c");
    // Stops the test on a wrong count, so that list[1] is not asked for when it may be missing.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1], "b");
}

TEST(StringList, MissingPositionFailsWithItsIndex) {
    classlib::TStringList list;
    list.SetDelimitedText("only");
    // The list holds one word, at position 0, so 1 is the first index past the end. The pairs must
    // all have the same type, an int and a const char*, for the braced list to be looped over.
    for (const auto& [index, message] : {std::pair{1, "List index out of bounds (1)"},
                                         std::pair{-1, "List index out of bounds (-1)"},
                                         std::pair{7, "List index out of bounds (7)"}}) {
        // The `try` is inside the loop so that each index is tried, whatever the one before it
        // did.
        try {
            (void)list[index];
            ADD_FAILURE() << "index " << index << " was given";
        } catch (const common::EStringListError& e) {
            EXPECT_EQ(e.Kind(), common::FailureKind::EStringListError);
            EXPECT_EQ(e.Message(), message);
        }
    }
}

} // namespace
