// Where the error box's own line breaks go in a run too long for a line:
// after kBoxLongestRun units, but never inside what shows as one character.

#include "win32driver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using wintest::kBoxLongestRun;

struct BreakCase {
    const char* name;
    std::wstring before; // units ahead of the run's end
    std::wstring end;    // where the run would be full
    std::wstring after;
    std::wstring shown; // of end and after
};

void PrintTo(const BreakCase& row, std::ostream* out) {
    *out << row.name;
}

std::wstring Letters(std::size_t count) {
    return std::wstring(count, L'a');
}

class BoxBreaks : public testing::TestWithParam<BreakCase> {};

TEST_P(BoxBreaks, NeverInsideOneCharacter) {
    const BreakCase& row = GetParam();
    EXPECT_EQ(wintest::BreakLongRuns(row.before + row.end + row.after), row.before + row.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BoxBreaks,
    testing::Values(BreakCase{"PlainRunBreaksWhenFull", Letters(kBoxLongestRun), L"", L"b", L"\nb"},
                    BreakCase{"MarkStaysOnItsBase", Letters(kBoxLongestRun - 1), L"e\u0301", L"b",
                              L"e\u0301\nb"},
                    BreakCase{"VariationSelectorStays", Letters(kBoxLongestRun - 1),
                              L"\u2764\uFE0F", L"b", L"\u2764\uFE0F\nb"},
                    BreakCase{"JoinedSequenceStaysWhole", Letters(kBoxLongestRun - 2),
                              L"\xD83D\xDC69\u200D\xD83D\xDCBB", L"b",
                              L"\xD83D\xDC69\u200D\xD83D\xDCBB\nb"},
                    BreakCase{"FlagPairStaysWhole", Letters(kBoxLongestRun - 2),
                              L"\xD83C\xDDE9\xD83C\xDDEA", L"b", L"\xD83C\xDDE9\xD83C\xDDEA\nb"},
                    BreakCase{"BreakGoesBeforeAFlag", Letters(kBoxLongestRun - 1), L"",
                              L"\xD83C\xDDE9\xD83C\xDDEA", L"\n\xD83C\xDDE9\xD83C\xDDEA"}),
    [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

} // namespace
