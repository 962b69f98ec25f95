#pragma once
// The hostile-input test of both programs' windows, one body for every back
// end over its user driver (userdriver.h): texts pasted into the real
// window (a mebibyte, NUL, tabs and other control characters, line breaks,
// format directives, right-to-left and combining characters, unpaired
// surrogates), then the command. It gives its result or its one box, the box
// fits on the screen with its OK button in reach and the window takes no
// input while it is up; the window then runs a normal command; nothing
// throws into the toolkit.

#include "converter/tessalyform.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/cases.h"
#include "tests/cases/tessalycases.h"
#include "tests/cases/userdriver.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cases::hostile {

inline constexpr char16_t kEllipsis = u'\u2026';

inline bool IsHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool IsLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
inline std::size_t CodePoints(std::u16string_view text) {
    std::size_t count = 0;
    for (char16_t unit : text) count += IsLow(unit) ? 0 : 1;
    return count;
}

// The shown text is the report's start and end around an ellipsis, cut
// between characters (code points: a surrogate pair is one), at most 120 of
// them each side, and its length does not grow with the input, so that
// laying out the box is quick whatever was pasted.
inline void ExpectElisionOf(std::u16string_view report, std::u16string_view shown,
                            std::u16string_view notValid) {
    EXPECT_LE(shown.size(), 1000u);
    const auto ellipsis = shown.find(kEllipsis);
    ASSERT_NE(ellipsis, std::u16string_view::npos) << "no ellipsis in a text of " << shown.size();
    const std::u16string_view start = shown.substr(0, ellipsis);
    const std::u16string_view end = shown.substr(ellipsis + 1);
    ASSERT_FALSE(start.empty());
    ASSERT_FALSE(end.empty());
    EXPECT_TRUE(report.starts_with(start));
    EXPECT_TRUE(report.ends_with(end));
    EXPECT_FALSE(IsHigh(start.back())) << "a pair cut before the ellipsis";
    EXPECT_FALSE(IsLow(end.front())) << "a pair cut after the ellipsis";
    EXPECT_LE(CodePoints(start), 120u);
    EXPECT_LE(CodePoints(end), 120u);
    EXPECT_TRUE(end.ends_with(notValid)) << "the end does not close the report";
}

// After a command: no box where the row reports nothing, else the one box
// with the report, on the screen, while which the window took no input.
template <UserDriver Driver>
void ExpectBoxIfReported(const Driver& driver, const typename Driver::BoxWatch& boxes, Box shown,
                         std::u16string_view report, std::u16string_view title) {
    if (shown == Box::None) {
        EXPECT_EQ(boxes.Count(), 0u);
        return;
    }
    ASSERT_EQ(boxes.Count(), 1u);
    const auto& box = boxes.Boxes().front();
    const std::u16string text = Driver::TextShown(box, report);
    driver.ExpectFailureReport(box, title, shown == Box::Whole ? report : text);
    EXPECT_FALSE(Driver::OwnerTookInput(box)) << "the window took input while the box was up";
    if (shown == Box::Elided) ExpectElisionOf(report, text, Driver::Units(kNotValid));
    Driver::ExpectOnScreen(box);
}

inline bool HoldsNul(std::u16string_view text) {
    return text.find(u'\0') != std::u16string_view::npos;
}

// Puts the text into the box and checks that it holds it all.
template <UserDriver Driver>
void PutWhole(Driver& driver, classlib::TEdit& edit, std::u16string_view text) {
    ASSERT_NO_FATAL_FAILURE(driver.PutInto(edit, text));
    const std::u16string held = driver.TextOf(edit);
    ASSERT_EQ(held.size(), text.size()) << "the box did not take the text whole";
    ASSERT_TRUE(held == text) << "the box holds another text";
}

// The code shifter: a row in the back end's units.
struct PortRow {
    std::u16string codeLine;
    std::u16string difference;
    Box box;
    std::u16string newCodeLine; // when there is no box; else the line stays
    std::u16string report;      // when there is a box
    // When there is no box and this is given: what the window unit reads of
    // the new line.
    std::optional<std::string> newCodeLineText;
};

template <UserDriver Driver>
PortRow UnitsRow(const Driver& driver, const cases::brackwell::HostileCase& row) {
    const auto units = [&driver](const Text& text) {
        return Driver::Units(Expand(driver.Sized(text)));
    };
    return {units(row.codeLine),    units(row.difference), row.box,
            units(row.newCodeLine), units(row.report),     std::nullopt};
}

inline PortRow UnitsRow(const cases::brackwell::LoneSurrogateCase& row) {
    return {std::u16string(row.codeLine),
            std::u16string(row.difference),
            row.box,
            std::u16string(row.newCodeLine),
            std::u16string(row.report),
            row.box == Box::None ? std::optional<std::string>(row.newCodeLineText) : std::nullopt};
}

template <UserDriver Driver>
void PortResultOrBoxThenTheWindowGoesOn(Driver& driver, brackwellform::TForm1& form,
                                        const PortRow& row) {
    if (Driver::kCannotHoldNul != nullptr && (HoldsNul(row.codeLine) || HoldsNul(row.difference)))
        GTEST_SKIP() << Driver::kCannotHoldNul;
    const int escapedBefore = Driver::EscapedExceptions();
    ASSERT_NO_FATAL_FAILURE(PutWhole(driver, *form.CodeInput, row.codeLine));
    ASSERT_NO_FATAL_FAILURE(PutWhole(driver, *form.Difference, row.difference));

    typename Driver::BoxWatch boxes;
    driver.Click(*form.PortButton);
    ExpectBoxIfReported(driver, boxes, row.box, row.report, Driver::Units("Brackwell"));
    EXPECT_TRUE(driver.TextOf(*form.CodeInput) ==
                (row.box == Box::None ? row.newCodeLine : row.codeLine))
        << "the code line";
    EXPECT_TRUE(driver.TextOf(*form.Difference) == row.difference) << "the difference";
    if (row.newCodeLineText) {
        EXPECT_EQ(form.CodeInput->Text(), *row.newCodeLineText);
    }

    driver.TypeInto(*form.CodeInput, u"1 2");
    driver.TypeInto(*form.Difference, u"1");
    driver.Click(*form.PortButton);
    EXPECT_EQ(driver.TextOf(*form.CodeInput), u"2 2");
    EXPECT_EQ(boxes.Count(), row.box == Box::None ? 0u : 1u);
    EXPECT_EQ(Driver::EscapedExceptions(), escapedBefore);
}

// The base converter: a row in the back end's units.
struct ConvertRow {
    cases::tessaly::Button button;
    std::u16string input;
    Box box;
    std::u16string hexSide; // when there is no box; else the result labels stay
    std::u16string decSide;
    std::u16string report; // when there is a box
};

template <UserDriver Driver>
ConvertRow UnitsRow(const Driver& driver, const cases::tessaly::HostileCase& row) {
    const auto units = [&driver](const Text& text) {
        return Driver::Units(Expand(driver.Sized(text)));
    };
    return {row.button,          units(row.input),    row.box,
            units(row.hexLabel), units(row.decLabel), units(row.report)};
}

inline ConvertRow UnitsRow(const cases::tessaly::LoneSurrogateCase& row) {
    return {row.button, std::u16string(row.input), Box::Whole, {}, {}, std::u16string(row.report)};
}

template <UserDriver Driver>
void ConvertResultOrBoxThenTheWindowGoesOn(Driver& driver, tessalyform::TForm1& form,
                                           const ConvertRow& row) {
    using cases::tessaly::Button;
    if (Driver::kCannotHoldNul != nullptr && HoldsNul(row.input))
        GTEST_SKIP() << Driver::kCannotHoldNul;
    const auto button = [&form](Button which) -> classlib::TButton& {
        return form.Control<classlib::TButton>(cases::tessaly::ButtonName(which));
    };
    const int escapedBefore = Driver::EscapedExceptions();
    ASSERT_NO_FATAL_FAILURE(PutWhole(driver, *form.InputEdit, row.input));

    typename Driver::BoxWatch boxes;
    driver.Click(button(row.button));
    EXPECT_EQ(driver.TextOf(*form.CurrLabel), row.button == Button::Hex ? u"Hex" : u"Dec");
    ExpectBoxIfReported(driver, boxes, row.box, row.report, Driver::Units("Tessaly"));
    const bool succeeded = row.box == Box::None;
    EXPECT_TRUE(driver.TextOf(*form.HexLabel) == (succeeded ? row.hexSide : u"--"))
        << "the hexadecimal side";
    EXPECT_TRUE(driver.TextOf(*form.DecLabel) == (succeeded ? row.decSide : u"--"))
        << "the decimal side";
    EXPECT_TRUE(driver.TextOf(*form.InputEdit) == row.input) << "the input";

    driver.TypeInto(*form.InputEdit, u"255");
    driver.Click(button(Button::Dec));
    EXPECT_EQ(driver.TextOf(*form.HexLabel), u"FF");
    EXPECT_EQ(driver.TextOf(*form.DecLabel), u"255");
    EXPECT_EQ(boxes.Count(), succeeded ? 0u : 1u);
    EXPECT_EQ(Driver::EscapedExceptions(), escapedBefore);
}

} // namespace cases::hostile
