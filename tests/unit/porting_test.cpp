// The porting computation: the new code line, or the first failure in the
// order the command takes its steps.

#include "common/failure.h"
#include "shifter/porting.h"

#include <gtest/gtest.h>

namespace {

using shifter::Direction;

// The two input texts are passed as typed: the line is not yet split and the difference not yet
// read as a number.
struct PortCase {
    const char* name;
    std::string_view line;
    std::string_view difference;
    Direction direction;
    std::string_view expected;
};

class PortingMoves : public testing::TestWithParam<PortCase> {};

TEST_P(PortingMoves, NewCodeLine) {
    const auto& c = GetParam();
    EXPECT_EQ(shifter::PortCodeLine(c.line, c.difference, c.direction), c.expected)
        << "line '" << c.line << "', difference '" << c.difference << "'";
}

// The code word is hex but the difference is decimal unless it has a prefix: 021BA4C8 plus 100
// adds 0x64 and gives 21BA52C. Sums wrap at 32 bits both ways, so 0 - 1 is FFFFFFFF and FFFFFFFF +
// 1 is 0. The new line is the rewritten code word, one blank and the second word; further words
// are dropped. Only the code word is normalised, so a tail such as aB%s keeps its case.
INSTANTIATE_TEST_SUITE_P(
    Porting, PortingMoves,
    testing::Values(
        PortCase{"AddDropsLeadingZero", "021BA4C8 0A", "100", Direction::Add, "21BA52C 0A"},
        PortCase{"SubtractBelowZeroWraps", "0 5", "1", Direction::Subtract, "FFFFFFFF 5"},
        PortCase{"AddAboveAllOnesWraps", "FFFFFFFF 5", "1", Direction::Add, "0 5"},
        PortCase{"LowerCaseCodeWrittenUpper", "a1b2c3 0A", "0", Direction::Add, "A1B2C3 0A"},
        PortCase{"ZeroDifferenceNormalisesLine", "  0000ff   zz  extra words", "0", Direction::Add,
                 "FF zz"},
        PortCase{"HexDifference", "10 0A", "$10", Direction::Add, "20 0A"},
        PortCase{"NegativeDifferenceWithAdd", "10 0A", "-5", Direction::Add, "B 0A"},
        PortCase{"NegativeDifferenceWithSubtract", "10 0A", "-5", Direction::Subtract, "15 0A"},
        PortCase{"BlanksBeforeDifference", "10 0A", "  1", Direction::Add, "11 0A"},
        PortCase{"TabDividesWords", "10\t0A", "1", Direction::Add, "11 0A"},
        PortCase{"TailKeptCharacterForCharacter", "10 aB%s", "1", Direction::Add, "11 aB%s"},
        PortCase{"QuotedTailArrivesWithoutQuotes", "10 \"x y\"", "1", Direction::Add, "11 x y"},
        PortCase{"SignedOverflowWraps", "7FFFFFFF 0", "1", Direction::Add, "80000000 0"},
        PortCase{"SubtractMostNegative", "0 0", "-2147483648", Direction::Subtract, "80000000 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both the kind and the message are compared, since a missing word and an unreadable number fail
// with different kinds.
struct FailCase {
    const char* name;
    std::string_view line;
    std::string_view difference;
    common::FailureKind kind;
    std::string_view message;
};

class PortingFails : public testing::TestWithParam<FailCase> {};

TEST_P(PortingFails, FirstFailingStepDecides) {
    const auto& c = GetParam();
    try {
        // Add serves for all the cases, as they turn on the texts and not on the direction.
        const auto line = shifter::PortCodeLine(c.line, c.difference, Direction::Add);
        ADD_FAILURE() << "line '" << c.line << "' ported to '" << line << "'";
    } catch (const common::Failure& e) {
        EXPECT_EQ(e.Kind(), c.kind) << "line '" << c.line << "'";
        EXPECT_EQ(e.Message(), c.message) << "line '" << c.line << "'";
    }
}

constexpr auto kConvert = common::FailureKind::EConvertError;
constexpr auto kList = common::FailureKind::EStringListError;

// Cases with two faults fix the order of steps. Word 0 is fetched first, so a blank line with
// difference "x" fails for index 0. It is converted next: "zz" fails as a number although word 1
// is missing too. Then word 1 is fetched, so "10" with "bad" fails for index 1, and the difference
// is read last. Changing that order changes which message the user sees. The code word is quoted
// with the added dollar, the difference as it was typed.
INSTANTIATE_TEST_SUITE_P(
    Porting, PortingFails,
    testing::Values(
        FailCase{"EmptyLineLacksWord0", "", "1", kList, "List index out of bounds (0)"},
        FailCase{"BlankLineLacksWord0", "   ", "x", kList, "List index out of bounds (0)"},
        FailCase{"StartingTextsFailOnCodeWord", "--", "--", kConvert,
                 "'$--' is not a valid integer value"},
        FailCase{"BadCodeWordBeforeMissingTail", "zz", "1", kConvert,
                 "'$zz' is not a valid integer value"},
        FailCase{"OneWordFailsForPosition1EvenWithBadDifference", "10", "bad", kList,
                 "List index out of bounds (1)"},
        FailCase{"NineSignificantDigits", "123456789 0A", "1", kConvert,
                 "'$123456789' is not a valid integer value"},
        FailCase{"CommaInsideCodeWord", "1,2 0A", "1", kConvert,
                 "'$1,2' is not a valid integer value"},
        FailCase{"ZeroXPrefixedCodeWord", "0x10 0A", "1", kConvert,
                 "'$0x10' is not a valid integer value"},
        FailCase{"DollarPrefixedCodeWord", "$10 0A", "1", kConvert,
                 "'$$10' is not a valid integer value"},
        FailCase{"SignedCodeWord", "-10 0A", "1", kConvert, "'$-10' is not a valid integer value"},
        FailCase{"DifferenceWithTrailingBlankQuotedAsTyped", "10 0A", "100 ", kConvert,
                 "'100 ' is not a valid integer value"},
        FailCase{"EmptyDifference", "10 0A", "", kConvert, "'' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
