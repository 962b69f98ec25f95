// The integer text form: what reads, what fails and with which message, and
// what the two writers give.

#include "common/failure.h"
#include "common/integertext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

using common::EConvertError;
using common::Integer;

namespace {

constexpr Integer kMin = std::numeric_limits<Integer>::min();
constexpr Integer kMax = std::numeric_limits<Integer>::max();

// `name` becomes the last part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores. `text` is a view, which is fine here because the literals
// behind it live as long as the program.
struct ReadCase {
    const char* name;
    std::string_view text;
    Integer expected;
};

class TextToIntegerReads : public testing::TestWithParam<ReadCase> {};

TEST_P(TextToIntegerReads, Value) {
    const auto& c = GetParam();
    EXPECT_EQ(common::TextToInteger(c.text), c.expected) << "text: '" << c.text << "'";
}

// Hex digits give the 32-bit pattern, so $FFFFFFFF is -1, and a minus sign then negates that
// value: -$FFFFFFFF gives 1. Negating $80000000 wraps back to kMin, as its positive counterpart
// does not fit. Leading zeros do not count towards the eight hex digits: $0000000000FF has twelve
// digits and still reads as 255. The decimal cases stand on both sides of the last digit,
// 2147483640 and 2147483647.
INSTANTIATE_TEST_SUITE_P(
    IntegerTextForm, TextToIntegerReads,
    testing::Values(ReadCase{"PlainDecimal", "255", 255},
                    ReadCase{"LeadingBlanksSkipped", "   42", 42},
                    ReadCase{"LeadingZerosAreDigits", "007", 7}, ReadCase{"LoneZero", "0", 0},
                    ReadCase{"NegativeZero", "-0", 0}, ReadCase{"PlusSign", "+12", 12},
                    ReadCase{"MinusSign", "-12", -12}, ReadCase{"BlanksBeforeSign", "  -3", -3},
                    ReadCase{"DollarPrefix", "$1F", 31}, ReadCase{"LowerXPrefix", "x1f", 31},
                    ReadCase{"UpperXPrefix", "X1F", 31}, ReadCase{"ZeroLowerXPrefix", "0x1F", 31},
                    ReadCase{"ZeroUpperXPrefix", "0X1F", 31},
                    ReadCase{"MixedCaseHexDigits", "$aBcD", 0xABCD},
                    ReadCase{"NegatedHex", "-$10", -16}, ReadCase{"PlusHex", "+$10", 16},
                    ReadCase{"HexTopBitIsNegative", "$80000000", kMin},
                    ReadCase{"HexAllOnesIsMinusOne", "$FFFFFFFF", -1},
                    ReadCase{"HexLargestPositive", "$7FFFFFFF", kMax},
                    ReadCase{"NegatedHexPatternWraps", "-$FFFFFFFF", 1},
                    ReadCase{"NegatedTopBitStaysMin", "-$80000000", kMin},
                    ReadCase{"TenLeadingZerosBeforeHexDigits", "$0000000000FF", 255},
                    ReadCase{"EightDigitsAfterLimitCheck", "$0FFFFFFF", 0x0FFFFFFF},
                    ReadCase{"LargestDecimal", "2147483647", kMax},
                    ReadCase{"SmallestDecimal", "-2147483648", kMin},
                    ReadCase{"DecimalAtDigitLimit", "2147483640", 2147483640},
                    ReadCase{"ManyLeadingDecimalZeros", "000000000000012", 12}),
    [](const auto& info) { return std::string(info.param.name); });

// No message is kept per case, since the test builds the expected one from `text` itself.
struct FailCase {
    const char* name;
    std::string_view text;
};

class TextToIntegerFails : public testing::TestWithParam<FailCase> {};

// The quoted text must be the one passed in, with its blanks and control characters, not a trimmed
// or partly read piece of it.
TEST_P(TextToIntegerFails, QuotingTheWholeText) {
    const auto& c = GetParam();
    try {
        const Integer value = common::TextToInteger(c.text);
        // Reached only if nothing was thrown. It records the failure without throwing, so the
        // handler below is not entered for it.
        ADD_FAILURE() << "text '" << c.text << "' read as " << value;
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Kind(), common::FailureKind::EConvertError);
        // The string is built from the view with its full length, so for the text of "1" and a NUL
        // the expected message holds both characters between the quotes.
        EXPECT_EQ(e.Message(), "'" + std::string(c.text) + "' is not a valid integer value")
            << "text: '" << c.text << "'";
    }
}

using namespace std::string_view_literals;

// The decimal cases pass the limit in different places: 2147483648 only by its last digit,
// 2147483650 already by its first nine (214748365 against 214748364), and 21474836470 by its
// length. In hex, $00123456789 still has nine digits once its zeros are dropped. The NUL case
// needs the `sv` suffix: a view made from the plain literal would end at the NUL and hold "1",
// which reads well. The case with percent signs would come out changed if the text were ever used
// as a format.
INSTANTIATE_TEST_SUITE_P(
    IntegerTextForm, TextToIntegerFails,
    testing::Values(FailCase{"Empty", ""}, FailCase{"BlanksOnly", "   "},
                    FailCase{"TrailingBlank", "42 "}, FailCase{"BlankInside", "4 2"},
                    FailCase{"LeadingTab", "\t42"}, FailCase{"LeadingControlCharacter", "\n42"},
                    FailCase{"SignOnly", "-"}, FailCase{"BlankAfterSign", "- 5"},
                    FailCase{"BlankBetweenSignAndHex", "- $10"}, FailCase{"TwoSigns", "+-5"},
                    FailCase{"DollarAlone", "$"}, FailCase{"ZeroXAlone", "0x"},
                    FailCase{"XAlone", "x"}, FailCase{"TwoZerosBeforeX", "00x1F"},
                    FailCase{"BlankAfterPrefix", "$ 1F"}, FailCase{"DoubleDollar", "$$1"},
                    FailCase{"SignAfterPrefix", "$-1"}, FailCase{"LetterBeyondF", "$1G"},
                    FailCase{"HexLetterInDecimal", "1F"}, FailCase{"DecimalPoint", "1.5"},
                    FailCase{"Comma", "1,000"}, FailCase{"NineSignificantHexDigits", "$100000000"},
                    FailCase{"NineHexDigitsAfterZeros", "$00123456789"},
                    FailCase{"DecimalJustAboveLargest", "2147483648"},
                    FailCase{"DecimalJustBelowSmallest", "-2147483649"},
                    FailCase{"DecimalTenDigitsPastLimit", "2147483650"},
                    FailCase{"DecimalElevenDigits", "21474836470"},
                    FailCase{"EmbeddedNul", "1\0"sv},
                    FailCase{"NonAsciiDigitLookalike", "\xEF\xBC\x91"},
                    FailCase{"FormatDirectivesQuotedLiterally", "%s%n%d"}),
    [](const auto& info) { return std::string(info.param.name); });

// The word carries no prefix and follows the same 32-bit rule as prefixed hex, so eight f's give
// -1, in lower case too.
TEST(HexWordToInteger, ReadsBareHexDigits) {
    EXPECT_EQ(common::HexWordToInteger("1F"), 31);
    EXPECT_EQ(common::HexWordToInteger("ffffffff"), -1);
    EXPECT_EQ(common::HexWordToInteger("021BA4C8"), 0x021BA4C8);
}

// The message shows a dollar before the word, so the failure is that of the prefixed text: "-5"
// fails as "$-5", a sign after the prefix, and the empty word as a lone "$". A word that brings
// its own prefix fails as well, "$1F" becoming "$$1F".
TEST(HexWordToInteger, FailureQuotesTheWordWithTheAddedDollar) {
    for (std::string_view word : {"-5", "0x1F", "", " 1F", "1F ", "$1F", "--", "123456789"}) {
        try {
            common::HexWordToInteger(word);
            ADD_FAILURE() << "word '" << word << "' was read";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'$" + std::string(word) + "' is not a valid integer value")
                << "word: '" << word << "'";
        }
    }
}

struct WriteCase {
    Integer value;
    std::string_view hex;
    std::string_view decimal;
};

TEST(Writers, HexAndDecimalTexts) {
    // Hex is written in upper case without prefix or leading zeros, so 0x021BA52C loses its first
    // 0. Negative values appear as their 32-bit pattern: -10 is 2^32 - 10, which is FFFFFFF6.
    // Decimal keeps the sign instead.
    const WriteCase cases[] = {
        {0, "0", "0"},
        {255, "FF", "255"},
        {-1, "FFFFFFFF", "-1"},
        {kMin, "80000000", "-2147483648"},
        {kMax, "7FFFFFFF", "2147483647"},
        {0x021BA52C, "21BA52C", "35366188"},
        {10, "A", "10"},
        {-10, "FFFFFFF6", "-10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::IntegerToHexText(c.value), c.hex) << "value " << c.value;
        EXPECT_EQ(common::IntegerToDecimalText(c.value), c.decimal) << "value " << c.value;
    }
}

// Each writer is paired with the reader that takes its form. The hex text has no prefix, so it
// goes to HexWordToInteger; TextToInteger would refuse "FF" and would take "10" as ten.
void ExpectRoundTrips(Integer v) {
    EXPECT_EQ(common::TextToInteger(common::IntegerToDecimalText(v)), v) << "value " << v;
    EXPECT_EQ(common::HexWordToInteger(common::IntegerToHexText(v)), v) << "value " << v;
}

TEST(RoundTrip, AroundEveryBoundary) {
    // The centres and `v` are 64 bits wide because kMin - 300 and kMax + 300 do not fit in an
    // Integer; a narrower counter would overflow before the loop ended. The product 214748364 * 10
    // is 2147483640, where a tenth digit can first pass the limit.
    for (const std::int64_t centre :
         {std::int64_t{kMin}, std::int64_t{-65536}, std::int64_t{-1}, std::int64_t{0},
          std::int64_t{0x0FFFFFFF}, std::int64_t{214748364} * 10, std::int64_t{kMax}}) {
        for (std::int64_t v = centre - 300; v <= centre + 300; ++v) {
            // Drops the part of a range outside Integer: around kMax only the 301 values from kMax
            // - 300 to kMax itself are tried.
            if (v >= kMin && v <= kMax) ExpectRoundTrips(static_cast<Integer>(v));
        }
    }
}

TEST(RoundTrip, LargeRandomSample) {
    // The fixed seed gives the same generator sequence on each run, so a failing value turns up
    // again.
    std::mt19937 generator(20261215);
    std::uniform_int_distribution<Integer> any(kMin, kMax);
    for (int i = 0; i < 200000; ++i) ExpectRoundTrips(any(generator));
}

} // namespace
