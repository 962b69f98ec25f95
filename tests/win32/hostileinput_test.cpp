// Hostile texts put into the real windows of both programs on the Win32
// back end: a mebibyte pasted through the clipboard, tabs, control
// characters, line breaks, format directives, right-to-left and combining
// characters (the shared rows of tests/cases). Each box takes the text whole
// (the back end lifts the EDIT limit of 32,767 characters); the command then
// gives its result or its one box, shortened by the BoxText rule so that it
// fits on the screen; the window then runs a normal command.
//
// What an EDIT can hold: its text ends at a NUL (WM_SETTEXT and the
// clipboard both take NUL-terminated text), so the rows with a NUL cannot be
// put in and are skipped. A single-line EDIT pastes only up to a line break,
// so texts with CR or LF go in through WM_SETTEXT, as the program's SetText
// would.

#include "converter/tessalyform.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/tessalycases.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using cases::Box;
using wintest::BoxCatcher;
using wintest::Desk;
using wintest::ShownBox;
using wintest::TextOf;
using wintest::Wide;

constexpr wchar_t kEllipsis = L'\u2026';

// A text of the tables given as UTF-16 units, as the system holds it.
std::wstring Units(std::u16string_view units) {
    return std::wstring(units.begin(), units.end());
}

bool IsHigh(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
std::size_t CodePoints(std::wstring_view text) {
    std::size_t count = 0;
    for (wchar_t unit : text) count += IsLow(unit) ? 0 : 1;
    return count;
}

// Puts `text` into the box as a user can, and checks that it holds it all.
void PutInto(HWND edit, const std::wstring& text) {
    if (text.find_first_of(L"\r\n") != std::wstring::npos)
        SetWindowTextW(edit, text.c_str());
    else
        wintest::PasteInto(edit, text);
    ASSERT_EQ(static_cast<std::size_t>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)), text.size())
        << "the box did not take the text whole";
    ASSERT_TRUE(TextOf(edit) == text) << "the box holds another text";
}

// The report's start and end around an ellipsis, cut between characters, at
// most 120 of them each side.
void ExpectElisionOf(std::wstring_view report, std::wstring_view shown) {
    EXPECT_LE(shown.size(), 1000u);
    const auto ellipsis = shown.find(kEllipsis);
    ASSERT_NE(ellipsis, std::wstring_view::npos) << "no ellipsis in a text of " << shown.size();
    const std::wstring_view start = shown.substr(0, ellipsis);
    const std::wstring_view end = shown.substr(ellipsis + 1);
    ASSERT_FALSE(start.empty());
    ASSERT_FALSE(end.empty());
    EXPECT_TRUE(report.starts_with(start));
    EXPECT_TRUE(report.ends_with(end));
    EXPECT_FALSE(IsHigh(start.back())) << "a pair cut before the ellipsis";
    EXPECT_FALSE(IsLow(end.front())) << "a pair cut after the ellipsis";
    EXPECT_LE(CodePoints(start), 120u);
    EXPECT_LE(CodePoints(end), 120u);
    EXPECT_TRUE(end.ends_with(Wide(cases::kNotValid)));
}

void ExpectBoxIfReported(const BoxCatcher& boxes, Box shown, const std::wstring& report,
                         const std::wstring& title, HWND window) {
    if (shown == Box::None) {
        EXPECT_TRUE(boxes.Boxes().empty());
        return;
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const ShownBox& box = boxes.Boxes().front();
    // Long runs come with line breaks in the box (Wine's does not break a
    // long word by itself): the box must still lie on the screen.
    const std::wstring text = wintest::WithoutInsertedBreaks(box.text, report);
    wintest::ExpectFailureReport(box, title, shown == Box::Whole ? report : text, window);
    if (shown == Box::Elided) ExpectElisionOf(report, text);
    wintest::ExpectOnScreen(box);
}

// Wine's EDIT (user32's and that of the common controls 6 alike) lays out
// a run of digits, or of characters beyond the BMP, in time growing with the
// square of its length: WM_SETTEXT of 32 Ki '0' or '9' takes about 2 s, of
// 64 Ki 6 to 9 s, of 256 Ki over two minutes (256 Ki surrogate pairs: 150
// s), where a mebibyte of 'w', 'F' or blanks takes about 1.5 s. There the
// mebibyte rows of such runs run with 36 Ki UTF-16 units of them instead:
// still beyond the EDIT's default limit of 32,767, which the back end must
// lift.
constexpr std::size_t kWineSlowRunUnits = 36 * 1024;

// The UTF-16 units of a piece that Wine's EDIT is slow with, else 0.
std::size_t SlowUnits(std::string_view piece) {
    if (piece.size() == 1 && piece[0] >= '0' && piece[0] <= '9') return 1;
    if (piece.size() == 4 && (static_cast<unsigned char>(piece[0]) & 0xF8) == 0xF0) return 2;
    return 0;
}

cases::Text SizedForThisSystem(cases::Text text) {
    const std::size_t units = SlowUnits(text.piece);
    if (units != 0 && text.piece.size() * text.times == cases::kMiB && wintest::UnderWine()) {
        text.times = kWineSlowRunUnits / units;
        testing::Test::RecordProperty("run", "36 Ki UTF-16 units under Wine, not a mebibyte");
    }
    return text;
}

cases::brackwell::HostileCase SizedForThisSystem(cases::brackwell::HostileCase row) {
    for (cases::Text* text : {&row.codeLine, &row.difference, &row.newCodeLine, &row.report})
        *text = SizedForThisSystem(*text);
    return row;
}

cases::tessaly::HostileCase SizedForThisSystem(cases::tessaly::HostileCase row) {
    for (cases::Text* text : {&row.input, &row.hexLabel, &row.decLabel, &row.report})
        *text = SizedForThisSystem(*text);
    return row;
}

bool HoldsNul(const cases::Text& text) {
    return cases::Expand(text).find('\0') != std::string::npos;
}

class HostileBrackwell : public wintest::WindowTest<brackwellform::TForm1>,
                         public testing::WithParamInterface<cases::brackwell::HostileCase> {
protected:
    HostileBrackwell() : WindowTest("Brackwell") {}
};

TEST_P(HostileBrackwell, ResultOrBoxThenTheWindowGoesOn) {
    const auto row = SizedForThisSystem(GetParam());
    if (HoldsNul(row.codeLine) || HoldsNul(row.difference))
        GTEST_SKIP() << "an EDIT's text ends at a NUL";
    HWND codeInput = Of(form_->CodeInput);
    HWND difference = Of(form_->Difference);
    const std::wstring codeLine = Wide(cases::Expand(row.codeLine));
    const std::wstring differenceText = Wide(cases::Expand(row.difference));
    PutInto(codeInput, codeLine);
    PutInto(difference, differenceText);

    BoxCatcher boxes;
    Desk::Click(Of(form_->PortButton));
    ExpectBoxIfReported(boxes, row.box, Wide(cases::Expand(row.report)), Title(), Window());
    EXPECT_TRUE(TextOf(codeInput) ==
                (row.box == Box::None ? Wide(cases::Expand(row.newCodeLine)) : codeLine));
    EXPECT_TRUE(TextOf(difference) == differenceText);

    wintest::TypeInto(codeInput, L"1 2");
    wintest::TypeInto(difference, L"1");
    Desk::Click(Of(form_->PortButton));
    EXPECT_EQ(TextOf(codeInput), L"2 2");
    EXPECT_EQ(boxes.Boxes().size(), row.box == Box::None ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileBrackwell, testing::ValuesIn(cases::brackwell::kHostile),
                         [](const auto& info) { return info.param.name; });

class LoneSurrogatesBrackwell
    : public wintest::WindowTest<brackwellform::TForm1>,
      public testing::WithParamInterface<cases::brackwell::LoneSurrogateCase> {
protected:
    LoneSurrogatesBrackwell() : WindowTest("Brackwell") {}
};

TEST_P(LoneSurrogatesBrackwell, KeptUnitForUnitAndShownAsReplacement) {
    const auto& row = GetParam();
    HWND codeInput = Of(form_->CodeInput);
    HWND difference = Of(form_->Difference);
    PutInto(codeInput, Units(row.codeLine));
    PutInto(difference, Units(row.difference));

    BoxCatcher boxes;
    Desk::Click(Of(form_->PortButton));
    ExpectBoxIfReported(boxes, row.box, Units(row.report), Title(), Window());
    EXPECT_EQ(TextOf(codeInput), Units(row.box == Box::None ? row.newCodeLine : row.codeLine));
    if (row.box == Box::None) {
        EXPECT_EQ(form_->CodeInput->Text(), row.newCodeLineText);
    }
    EXPECT_EQ(TextOf(difference), Units(row.difference));

    wintest::TypeInto(codeInput, L"1 2");
    wintest::TypeInto(difference, L"1");
    Desk::Click(Of(form_->PortButton));
    EXPECT_EQ(TextOf(codeInput), L"2 2");
}

INSTANTIATE_TEST_SUITE_P(Rows, LoneSurrogatesBrackwell,
                         testing::ValuesIn(cases::brackwell::kLoneSurrogates),
                         [](const auto& info) { return info.param.name; });

using cases::tessaly::Button;

class HostileTessaly : public wintest::WindowTest<tessalyform::TForm1>,
                       public testing::WithParamInterface<cases::tessaly::HostileCase> {
protected:
    HostileTessaly() : WindowTest("Tessaly") {}
};

TEST_P(HostileTessaly, ResultOrBoxThenTheWindowGoesOn) {
    const auto row = SizedForThisSystem(GetParam());
    if (HoldsNul(row.input)) GTEST_SKIP() << "an EDIT's text ends at a NUL";
    HWND input = Of(form_->InputEdit);
    const std::wstring text = Wide(cases::Expand(row.input));
    PutInto(input, text);

    BoxCatcher boxes;
    Desk::Click(Named(cases::tessaly::ButtonName(row.button)));
    EXPECT_EQ(TextOf(Of(form_->CurrLabel)), row.button == Button::Hex ? L"Hex" : L"Dec");
    ExpectBoxIfReported(boxes, row.box, Wide(cases::Expand(row.report)), Title(), Window());
    const bool succeeded = row.box == Box::None;
    EXPECT_TRUE(TextOf(Of(form_->HexLabel)) ==
                (succeeded ? Wide(cases::Expand(row.hexLabel)) : L"--"));
    EXPECT_TRUE(TextOf(Of(form_->DecLabel)) ==
                (succeeded ? Wide(cases::Expand(row.decLabel)) : L"--"));
    EXPECT_TRUE(TextOf(input) == text);

    wintest::TypeInto(input, L"255");
    Desk::Click(Of(form_->DecButton));
    EXPECT_EQ(TextOf(Of(form_->HexLabel)), L"FF");
    EXPECT_EQ(TextOf(Of(form_->DecLabel)), L"255");
    EXPECT_EQ(boxes.Boxes().size(), succeeded ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileTessaly, testing::ValuesIn(cases::tessaly::kHostile),
                         [](const auto& info) { return info.param.name; });

class LoneSurrogatesTessaly
    : public wintest::WindowTest<tessalyform::TForm1>,
      public testing::WithParamInterface<cases::tessaly::LoneSurrogateCase> {
protected:
    LoneSurrogatesTessaly() : WindowTest("Tessaly") {}
};

TEST_P(LoneSurrogatesTessaly, InputKeptAndShownAsReplacement) {
    const auto& row = GetParam();
    HWND input = Of(form_->InputEdit);
    PutInto(input, Units(row.input));

    BoxCatcher boxes;
    Desk::Click(Named(cases::tessaly::ButtonName(row.button)));
    ExpectBoxIfReported(boxes, Box::Whole, Units(row.report), Title(), Window());
    EXPECT_EQ(TextOf(Of(form_->HexLabel)), L"--");
    EXPECT_EQ(TextOf(Of(form_->DecLabel)), L"--");
    EXPECT_EQ(TextOf(input), Units(row.input));
}

INSTANTIATE_TEST_SUITE_P(Rows, LoneSurrogatesTessaly,
                         testing::ValuesIn(cases::tessaly::kLoneSurrogates),
                         [](const auto& info) { return info.param.name; });

} // namespace
