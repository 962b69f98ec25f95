// The first full paint: which frame of a start-up counts, by the rule of
// framematch.h, on screens made up of a few frames.

#include "framematch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using paintwatch::Frame;

constexpr std::uint64_t kBlank = 0;
constexpr double kSettle = 1000;

struct Case {
    std::string name;
    std::vector<Frame> frames;
    double now;
    std::optional<std::size_t> first; // nothing: not settled yet
};

// Frames 1, 2, ... are pictures of the window; 7 and 8 a caret on and off.
const Case kCases[] = {
    {"one_frame_after_blank", {{0, kBlank}, {100, 1}}, 1200, 1},
    {"drawn_in_steps_counts_the_last", {{0, kBlank}, {100, 1}, {120, 2}, {150, 7}}, 1200, 3},
    {"caret_blink_counts_its_first_phase",
     {{0, kBlank}, {100, 1}, {150, 7}, {650, 8}, {1150, 7}, {1650, 8}},
     2000,
     2},
    {"caret_off_seen_first_counts_too",
     {{0, kBlank}, {100, 1}, {150, 8}, {650, 7}, {1150, 8}, {1650, 7}},
     1700,
     2},
    {"a_match_painted_over_later_does_not_count",
     {{0, kBlank}, {100, 7}, {200, 3}, {300, 7}, {800, 8}, {1300, 7}},
     1400,
     3},
    {"three_frames_within_the_settle_time_are_not_settled",
     {{0, kBlank}, {100, 1}, {600, 7}, {900, 8}},
     1500,
     std::nullopt},
    {"a_step_is_not_taken_for_a_caret_blink", {{0, kBlank}, {46, 1}, {96, 2}}, 1060, std::nullopt},
    {"the_second_step_counts_once_still", {{0, kBlank}, {46, 1}, {96, 2}}, 1100, 2},
    {"too_soon_after_the_first_paint", {{0, kBlank}, {500, 1}}, 1400, std::nullopt},
    {"the_blank_screen_never_settles", {{0, kBlank}}, 5000, std::nullopt},
    {"blank_again_is_not_settled", {{0, kBlank}, {100, 1}, {200, kBlank}}, 1500, std::nullopt},
};

class FirstFullPaint : public testing::TestWithParam<Case> {};

TEST_P(FirstFullPaint, CountsTheFirstOfTheFinalFrames) {
    const Case& c = GetParam();
    EXPECT_EQ(paintwatch::FirstFullPaint(c.frames, kBlank, c.now, kSettle), c.first);
    EXPECT_EQ(paintwatch::Settled(c.frames, kBlank, c.now, kSettle), c.first.has_value());
}

INSTANTIATE_TEST_SUITE_P(Frames, FirstFullPaint, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
