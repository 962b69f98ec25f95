// The text a failure report shows: a period after a message whose last byte
// sorts after ".", none otherwise.

#include "common/reporttext.h"

#include <gtest/gtest.h>

namespace {

// The views point at string literals, which last for the whole run, so rows can be copied into the
// parameter list without owning their text.
struct ReportTextCase {
    const char* name;
    std::string_view message;
    std::string_view shown;
};

class FailureReportText : public testing::TestWithParam<ReportTextCase> {};

TEST_P(FailureReportText, PeriodRule) {
    const auto& c = GetParam();
    EXPECT_EQ(common::FailureReportText(c.message), c.shown) << "message '" << c.message << "'";
}

// The codes of "-", "." and "/" are 0x2d, 0x2e and 0x2f, so three rows pin the boundary from
// below, at it and from above. The last byte of "caf\xc3\xa9" is 0xa9: it gets a period only if
// bytes compare as unsigned, since as a signed char it would be negative and sort below ".".
INSTANTIATE_TEST_SUITE_P(
    Messages, FailureReportText,
    testing::Values(ReportTextCase{"ConversionGetsPeriod", "'$--' is not a valid integer value",
                                   "'$--' is not a valid integer value."},
                    ReportTextCase{"ClosingParenthesisKeepsIt", "List index out of bounds (1)",
                                   "List index out of bounds (1)"},
                    ReportTextCase{"EmptyStaysEmpty", "", ""},
                    ReportTextCase{"PeriodItselfGetsNone", "done.", "done."},
                    ReportTextCase{"SlashJustAbovePeriod", "a/", "a/."},
                    ReportTextCase{"HyphenJustBelowPeriod", "a-", "a-"},
                    ReportTextCase{"NonAsciiLastByteCountsHigh", "caf\xc3\xa9", "caf\xc3\xa9."},
                    ReportTextCase{"ControlByteBelowPeriod", "tab\t", "tab\t"}),
    [](const testing::TestParamInfo<ReportTextCase>& info) { return info.param.name; });

} // namespace
