#pragma once
// The cases of the class library's start-up and event dispatch, on the two
// fixture windows of tests/cases (misboundform.ui, throwingform.ui, built by
// fixtureforms.h), for the tests of every back end.

#include "cases.h"

#include <string_view>

namespace cases::dispatch {

using cases::PrintTo; // found by argument-dependent lookup from here

// The misbound window cannot be created: the start-up error names each
// binding it cannot resolve, and Run() returns at once with this status.
inline constexpr std::string_view kMisboundErrorParts[] = {"Button1.OnClick", "\"NoSuchHandler\"",
                                                           "Label1.OnClick is not an event"};
inline constexpr std::string_view kMisboundPrinted = "NoSuchHandler";
inline constexpr int kRunStatusAfterStartupError = 1;

// The unbuildable window cannot be created: its start-up error is printed
// and, when Run() is called, shown in a box captioned with the
// application's title (a program without a console has nowhere else to say
// it), the stop icon and one OK button; then Run() returns the status above.
inline constexpr std::string_view kStartupTitle = "Fixture";
inline constexpr std::string_view kUnbuildableError =
    "TrackBar1: unknown control class \"classlib::TTrackBar\"";

// A click on a throwing handler's button: one box captioned with the
// application's title, the text as below, focus back on the button; then
// a click on CountButton still runs its handler.
inline constexpr std::string_view kThrowingTitle = "Thrower";
inline constexpr std::string_view kCountButton = "CountButton";

struct ThrowCase {
    const char* name;
    std::string_view button;
    std::string_view shownText;
};

inline constexpr ThrowCase kThrows[] = {
    {"Failure", "FailureButton", "'%s<i>' is not a valid integer value."},
    {"StdException", "StdButton", "disk is full."},
    {"AnythingElse", "OtherButton", "Unknown failure."},
};

} // namespace cases::dispatch
