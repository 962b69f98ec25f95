#pragma once
// The soak of both programs' windows, one body for every back end over its
// soak driver: ten thousand commands in a row, successes and failures taking
// turns, every failure's box shown and closed. Nothing may pile up: sampled
// every hundred commands, the back end's census stays where it was after
// the first two commands. And the census is shown to catch a leak: the same
// run with one object leaked by the test at each command fails at the first
// sample, naming what leaked. How the commands are sent quickly, what the
// census counts and what the test leaks are each back end's.

#include "tests/cases/soakcases.h"
#include "tests/cases/userdriver.h"

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

namespace cases::soak {

// A user driver that can also take stock of what the process holds.
template <class Driver>
concept SoakDriver = UserDriver<Driver> &&
    requires(const typename Driver::Census& census, typename Driver::BoxWatch& boxes,
             std::u16string_view text, std::ostream& out) {
    { Driver::TakeCensus() } -> std::same_as<typename Driver::Census>;
    { census == census } -> std::convertible_to<bool>;
    {out << census};
    // Only what differs, by name: "brushes 24 -> 1022".
    { Driver::Changes(census, census) } -> std::same_as<std::string>;
    // The watch only counts the boxes, and those whose text is not
    // `text` (when it is given).
    {Driver::CountOnly(boxes, text)};
    { Driver::Mismatches(boxes) } -> std::same_as<std::size_t>;
    // Records what this system lets the census count.
    {Driver::NoteWhatIsCounted()};
    // After the soak, against before it: what the back end can tell.
    {Driver::ExpectAsBefore(census, census)};
};

template <class Census> std::string Printed(const Census& census) {
    std::ostringstream out;
    out << census;
    return out.str();
}

// Runs `twoCommands` (one that fails, one that succeeds) until `commands`
// commands have run, each box closed as it opens; fails at the first sample
// whose census differs from the level, naming what changed. The census
// before the first command, the level and the last sample go into the
// test's record.
template <SoakDriver Driver>
testing::AssertionResult CensusStaysLevel(int commands, const std::function<void()>& twoCommands,
                                          const typename Driver::BoxWatch& boxes) {
    testing::Test::RecordProperty("census_before", Printed(Driver::TakeCensus()));
    twoCommands();
    const auto level = Driver::TakeCensus();
    testing::Test::RecordProperty("census_level", Printed(level));
    for (int command = 2; command < commands; command += 2) {
        twoCommands();
        const int done = command + 2;
        if (done % kSoakSampleEvery != 0) continue;
        const auto now = Driver::TakeCensus();
        if (!(now == level))
            return testing::AssertionFailure()
                   << "after " << done << " commands: " << Driver::Changes(level, now);
        if (boxes.Count() != static_cast<std::size_t>(done / 2))
            return testing::AssertionFailure()
                   << boxes.Count() << " boxes after " << done << " commands";
        if (done + 2 > commands) testing::Test::RecordProperty("census_end", Printed(now));
    }
    return testing::AssertionSuccess() << "level at " << level;
}

// The whole soak: every box showed `failureText`, the census stayed level,
// and nothing reached the toolkit.
template <SoakDriver Driver>
void ExpectNothingLeftBehind(int commands, const std::function<void()>& twoCommands,
                             std::u16string_view failureText) {
    Driver::NoteWhatIsCounted();
    const auto before = Driver::TakeCensus();
    const int escapedBefore = Driver::EscapedExceptions();
    {
        typename Driver::BoxWatch boxes;
        Driver::CountOnly(boxes, failureText);
        const testing::AssertionResult level =
            CensusStaysLevel<Driver>(commands, twoCommands, boxes);
        ASSERT_TRUE(level);
        std::printf("%s\n", level.message());
        EXPECT_EQ(boxes.Count(), static_cast<std::size_t>(commands / 2));
        EXPECT_EQ(Driver::Mismatches(boxes), 0u) << "boxes that showed another text";
    }
    Driver::ExpectAsBefore(before, Driver::TakeCensus());
    EXPECT_EQ(Driver::EscapedExceptions(), escapedBefore);
}

// A leak the test makes, never the programs: `make` leaks one object into
// a holder of the back end's, which frees it when the row is done so that
// the next row starts level. `counted` names the count that must change.
template <class Leak> struct InjectedLeak {
    const char* name;
    std::function<void(Leak&)> make;
    std::string_view counted;
};

// Each leak of the table, added to the soak's commands one object a command,
// fails the census at the first sample and names what leaked.
template <SoakDriver Driver, class Leak>
void ExpectEachLeakCaught(const std::function<void()>& twoCommands,
                          std::span<const InjectedLeak<Leak>> leaks,
                          const std::function<std::unique_ptr<Leak>()>& newLeak) {
    for (const InjectedLeak<Leak>& row : leaks) {
        SCOPED_TRACE(row.name);
        typename Driver::BoxWatch boxes;
        Driver::CountOnly(boxes, {});
        const std::unique_ptr<Leak> leak = newLeak();
        const testing::AssertionResult level = CensusStaysLevel<Driver>(
            kSoakSampleEvery,
            [&] {
                twoCommands();
                row.make(*leak);
                row.make(*leak);
            },
            boxes);
        ASSERT_FALSE(level) << "the census missed the leak";
        const std::string report = level.message();
        EXPECT_NE(report.find("after " + std::to_string(kSoakSampleEvery) + " commands"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find(row.counted), std::string::npos) << report;
        std::printf("%s: %s\n", row.name, report.c_str());
    }
}

} // namespace cases::soak
