#pragma once
// When a started program's window counts as painted, from the frames of the
// screen seen while it started: a pure function of the frames, so that the
// rule can be checked without an X server.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace paintwatch {

// One picture of the whole screen, as first seen: when (milliseconds since
// the program was started) and a hash of its pixels.
struct Frame {
    double at;
    std::uint64_t pixels;
};

// A settled window still blinks its caret, so it alternates between two
// frames (caret on and off): the screen counts as settled once the frames
// shown over the last settleMs are one, or two that have alternated (one of
// them came back), none of them the screen as it was before the start
// (blank), and at least settleMs have passed since the first frame that was
// not blank.
bool Settled(std::span<const Frame> frames, std::uint64_t blank, double now, double settleMs);

// The first full paint: the first frame from which on the screen shows only
// final frames (those of the last settleMs before now), so a frame that
// matched early but was painted over by something else does not count.
// Nothing if the frames have not settled by now.
std::optional<std::size_t> FirstFullPaint(std::span<const Frame> frames, std::uint64_t blank,
                                          double now, double settleMs);

} // namespace paintwatch
